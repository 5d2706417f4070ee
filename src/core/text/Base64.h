// Standard Base64 (RFC 4648 alphabet, '=' padding) for the registration table carried
// in a history's SETF/DATA.
#pragma once

#include <string>
#include <string_view>

#include "core/text/Bytes.h"

namespace vonnet {

// Decodes Base64 text. Blanks (space, tab, CR, LF) anywhere are skipped; a text that
// does not decode as a whole gives an empty block, never a part of one.
Bytes DecodeBase64(std::string_view text);

// Encodes bytes as one line of Base64 with padding.
std::string EncodeBase64(ByteView bytes);

}  // namespace vonnet
