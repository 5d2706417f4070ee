#include "UnitTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/protocol/Frame.h"

namespace vonnet::emu::test {

std::string Text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

std::uint32_t SerialOf(Model model) {
    switch (model) {
        case Model::LX900NW:
            return kNwSerial;
        case Model::LX900AW:
            return kAwSerial;
        case Model::LX900DC:
            return kDcSerial;
        case Model::LX900MBS:
            return kMbsSerial;
        case Model::LX900C:
            return kCSerial;
        case Model::LX900GSM:
            return kGsmSerial;
    }
    return 0;
}

Reply Exchange(EmulatedUnit& unit, std::string_view name, const ParamMap& entries) {
    // Runs on every call, so opening a unit that is already open must also return 0. The checks
    // here are EXPECT because the fatal ASSERT forms need a function returning void.
    EXPECT_EQ(unit.Open(), 0);
    EXPECT_EQ(unit.Send(EncodeFrame(name, entries)), 0);
    Reply reply;
    Bytes frame;
    reply.received = unit.Receive(frame);
    // A receive error is handed back without failing the test; status and detail stay 0, so code()
    // is 0 and the caller must look at received.
    if (reply.received < 0) {
        return reply;
    }
    EXPECT_EQ(static_cast<std::size_t>(reply.received), frame.size());
    Bytes payload;
    DecodedPayload decoded;
    EXPECT_EQ(ExtractPayload(frame, payload), 0);
    EXPECT_EQ(DecodePayload(payload, decoded), 0);
    reply.name = decoded.name;
    reply.entries = decoded.entries;
    const auto status = decoded.entries.find("STATUS");
    EXPECT_NE(status, decoded.entries.end());
    if (status != decoded.entries.end()) {
        EXPECT_EQ(status->second.size(), 9u);
        EXPECT_EQ(DecodeStatus(status->second, reply.status, reply.detail), 0);
    }
    return reply;
}

bool UnitLink::Listed(UnitSelector family) const {
    const UnitSelector own = ModelSelector(unit_.model());
    // A unit that is gone matches no family, so it vanishes from both the count and the serial
    // list.
    return !unit_.Gone() && own.selector == family.selector && own.flag == family.flag;
}

std::int32_t UnitLink::GetConnectNum(UnitSelector family) {
    return Listed(family) ? 1 : 0;
}

std::int32_t UnitLink::GetSerial(std::span<std::uint32_t> serials, UnitSelector family) {
    if (!Listed(family) || serials.empty()) {
        return 0;
    }
    serials[0] = unit_.serial();
    return 1;
}

std::int32_t UnitLink::OpenUSBComm(std::uint32_t serial) {
    // A foreign serial is refused without touching the unit; the calls below ignore theirs.
    return serial == unit_.serial() ? unit_.Open() : kCommUsbOpenError;
}

std::int32_t UnitLink::CloseComm(std::uint32_t /*serial*/) {
    unit_.Close();
    return 0;
}

std::int32_t UnitLink::ClearCommBuf(std::uint32_t /*serial*/, std::int32_t direction) {
    unit_.ClearBuffers(direction);
    return 0;
}

std::int32_t UnitLink::SendComm(std::uint32_t /*serial*/, ByteView frame) {
    Bytes payload;
    DecodedPayload decoded;
    if (ExtractPayload(frame, payload) == 0 && DecodePayload(payload, decoded) == 0) {
        // The command name shares the map with the entries, under ":name". Recording comes before
        // sending, so a frame the unit rejects is still listed, while one that does not decode is
        // sent but not listed.
        decoded.entries.emplace(":name", decoded.name);
        sent_.push_back(decoded.entries);
    }
    return unit_.Send(frame);
}

std::int32_t UnitLink::RecvComm(std::uint32_t /*serial*/, std::span<std::uint8_t> buffer,
                                std::int32_t /*timeout*/) {
    Bytes reply;
    const std::int32_t result = unit_.Receive(reply);
    if (result < 0) {
        return result;
    }
    // A reply larger than the buffer is an error and nothing is copied, so the caller never sees a
    // cut frame.
    if (reply.size() > buffer.size()) {
        return kCommReceivedSizeInvalid;
    }
    std::copy(reply.begin(), reply.end(), buffer.begin());
    return result;
}

}  // namespace vonnet::emu::test
