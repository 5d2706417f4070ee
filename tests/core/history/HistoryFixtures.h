// Small history files for the history tests: plain documents, registration tables and
// enciphered containers.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/history/DecoderSettings.h"
#include "core/text/Base64.h"
#include "core/text/Bytes.h"
#include "decoder/HistoryContainer.h"

namespace vonnet::test {

inline std::string AsText(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

inline Bytes AsBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// A registration table: the header (one group, the base unit's serial) and one group
// block without repeaters or remote units, on the given frequency channel.
inline Bytes SampleRegistration(std::uint32_t baseSerial, std::uint8_t channel) {
    Bytes table = {8, 0, 0xFB, 1};
    for (int i = 0; i < 4; ++i) {
        table.push_back(static_cast<std::uint8_t>(baseSerial >> (8 * i)));
    }
    Bytes group(22, 0);
    group[0] = 22;
    group[2] = 0xFC;
    group[5] = channel;
    table.insert(table.end(), group.begin(), group.end());
    return table;
}

inline std::string SampleData(std::uint32_t baseSerial, std::uint8_t channel) {
    return EncodeBase64(SampleRegistration(baseSerial, channel));
}

// A plain history: UINF with SER, DTIM, the extra sections, then SETF with the DATA text.
inline std::string HistoryXml(std::string_view serial, std::string_view data,
                              std::string_view extraSections = "") {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<HISTORY>\n";
    xml += "  <UINF><SER>" + std::string(serial) + "</SER><NAME>base</NAME></UINF>\n";
    xml += "  <DTIM><TZ>9</TZ></DTIM>\n";
    xml += extraSections;
    xml += "  <SETF><DATA>" + std::string(data) + "</DATA></SETF>\n</HISTORY>\n";
    return xml;
}

inline std::string Enciphered(std::string_view xml,
                              std::string_view applicationId = kDefaultApplicationId) {
    return AsText(container::Encode(AsBytes(xml), applicationId));
}

// A container of any plain length, even one the encoder refuses: the header declaring the
// XML's length, then the XML as a zlib stream.
inline std::string EncipheredUnchecked(std::string_view xml) {
    std::string file(container::kMagic);
    file += kDefaultApplicationId;
    for (std::size_t i = 0; i < 4; ++i) {
        file += static_cast<char>(static_cast<std::uint32_t>(xml.size()) >> (8 * i));
    }
    uLongf packed = compressBound(static_cast<uLong>(xml.size()));
    std::string stream(packed, '\0');
    compress2(reinterpret_cast<Bytef*>(stream.data()), &packed,
              reinterpret_cast<const Bytef*>(xml.data()), static_cast<uLong>(xml.size()),
              Z_BEST_COMPRESSION);
    stream.resize(packed);
    return file + stream;
}

}  // namespace vonnet::test
