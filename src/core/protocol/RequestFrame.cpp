// The request frame of a command that sends parameters.
#include "core/protocol/RequestFrame.h"

#include "core/protocol/Frame.h"

namespace vonnet {

int EncodeRequest(std::string_view name, const ParamMap& map, Bytes& frame) {
    // EncodeFrame gives no frame at all rather than one whose length fields were cut.
    frame = EncodeFrame(name, map);
    return frame.empty() ? kRequestTooLong : 0;
}

}  // namespace vonnet
