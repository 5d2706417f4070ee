/*
 * Answers the frames sent to fake base units, so that the code under test finds a reply waiting in
 * the fake library. The library's call hook passes each send on an open link to Respond, which
 * finds the unit by serial, decodes the frame, logs the request and queues either a scripted
 * answer or one computed from the unit's area and remote block. Tests change a unit's fields
 * between calls, and the next request sees the change. Link counts are not kept here but taken
 * from the library's call record.
 */
#include "FakeRadioUnits.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "core/identity/DeviceType.h"
#include "core/protocol/Frame.h"

namespace vonnet::dialogtest {

namespace {

constexpr std::size_t kAreaSize = 8192;

// Gives 0 for a missing key, for text that does not start with a digit and for overflow, since
// from_chars leaves value untouched when it fails. Trailing characters are ignored: "12x" gives
// 12.
std::size_t NumberOf(const ParamMap& entries, const std::string& key) {
    const auto found = entries.find(key);
    std::size_t value = 0;
    if (found != entries.end()) {
        std::from_chars(found->second.data(), found->second.data() + found->second.size(), value);
    }
    return value;
}

// Copies by iterators, so zero bytes inside the block are kept.
std::string TextOf(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::vector<std::string> FakeBaseUnit::Names() const {
    std::vector<std::string> names;
    for (const Request& request : requests) {
        names.push_back(request.name);
    }
    return names;
}

std::vector<Request> FakeBaseUnit::Of(const std::string& name) const {
    std::vector<Request> found;
    for (const Request& request : requests) {
        if (request.name == name) {
            found.push_back(request);
        }
    }
    return found;
}

Bytes AreaWith(const Bytes& table) {
    Bytes area(kAreaSize, 0);
    // The min cuts a table longer than the area instead of writing past its end.
    std::copy_n(table.begin(), std::min(table.size(), area.size()), area.begin());
    return area;
}

Bytes RemoteDataBlock(const Bytes& identity, const std::string& nameBytes, std::uint8_t number,
                      std::size_t size) {
    Bytes block(size);
    for (std::size_t i = 0; i < size; ++i) {
        block[i] = static_cast<std::uint8_t>(0xA0 + i);
    }
    // Drops writes beyond the block, which lets short blocks be built: with size 46 just identity
    // bytes 44 and 45 are set.
    const auto put = [&block](std::size_t at, std::uint8_t value) {
        if (at < block.size()) {
            block[at] = value;
        }
    };
    for (std::size_t i = 0; i < 8; ++i) {
        put(44 + i, i < identity.size() ? identity[i] : 0);
        put(52 + i, i < nameBytes.size() ? static_cast<std::uint8_t>(nameBytes[i]) : 0);
    }
    put(60, number);
    return block;
}

FakeRadioUnits::FakeRadioUnits() {
    library.SetOnCall([this](const test::CommCallRecord& call) {
        if (call.call == test::CommCall::SendComm && library.IsOpen(call.serial)) {
            Respond(call.serial, call.frame);
        }
    });
}

FakeRadioUnits::~FakeRadioUnits() {
    // units_ is declared after library and so destroyed before it; a hook left in place could
    // reach Respond with the map gone.
    library.SetOnCall({});
}

FakeBaseUnit& FakeRadioUnits::Add(std::uint32_t serial, Bytes area) {
    const DeviceType type = DeviceTypeOf(serial);
    library.AddUnit(type == 41 || type == 42 ? kSelectorLX900DC : kSelectorLX900, serial);
    // Adding a serial again replaces the area but keeps scripts and requests. Map entries do not
    // move, so the returned reference stays good when more units are added.
    FakeBaseUnit& unit = units_[serial];
    unit.serial = serial;
    unit.area = std::move(area);
    return unit;
}

FakeBaseUnit& FakeRadioUnits::Unit(std::uint32_t serial) {
    const auto found = units_.find(serial);
    if (found == units_.end()) {
        throw std::out_of_range("no such fake unit");
    }
    return found->second;
}

int FakeRadioUnits::Opens(std::uint32_t serial) const {
    int count = 0;
    for (const test::CommCallRecord& call : library.Calls()) {
        if (call.call == test::CommCall::OpenUSBComm && call.serial == serial && call.result == 0) {
            ++count;
        }
    }
    return count;
}

int FakeRadioUnits::Closes(std::uint32_t serial) const {
    int count = 0;
    for (const test::CommCallRecord& call : library.Calls()) {
        if (call.call == test::CommCall::CloseComm && call.serial == serial && call.result == 0) {
            ++count;
        }
    }
    return count;
}

bool FakeRadioUnits::AllLinksClosed() const {
    // Both checks count: this one looks at links open now, the next at each unit's balance, which
    // would also expose an extra successful close.
    if (library.OpenLinkCount() != 0) {
        return false;
    }
    return std::all_of(units_.begin(), units_.end(), [this](const auto& unit) {
        return Opens(unit.first) == Closes(unit.first);
    });
}

void FakeRadioUnits::Respond(std::uint32_t serial, const Bytes& frame) {
    const auto found = units_.find(serial);
    Bytes payload;
    DecodedPayload decoded;
    if (found == units_.end() || ExtractPayload(frame, payload) != 0 ||
        DecodePayload(payload, decoded) != 0) {
        return;  // no reply: the receive times out
    }
    FakeBaseUnit& unit = found->second;
    // Logged before the scripts are consulted, so a request that is refused or times out still
    // shows as sent.
    unit.requests.push_back({decoded.name, decoded.entries});
    const ParamMap& entries = decoded.entries;

    if (auto script = unit.scripts.find(decoded.name);
        script != unit.scripts.end() && !script->second.empty()) {
        // Copied, since pop_front destroys the element. Once the queue is empty the unit's own
        // answer returns.
        const Scripted answer = script->second.front();
        script->second.pop_front();
        if (answer.receiveFailure) {
            library.QueueReceiveFailure(*answer.receiveFailure);
        } else {
            library.QueueReply(
                test::ReplyFrame(decoded.name, answer.status, answer.detail, answer.entries));
        }
        return;
    }

    std::uint16_t status = 2;
    std::uint16_t detail = 0;
    ParamMap reply;
    if (decoded.name == "RSETF") {
        // The offset is clamped first so that the subtraction cannot wrap. In an 8192-byte area,
        // 500 bytes asked for at 8000 give the last 192.
        const std::size_t offset = std::min(NumberOf(entries, "OFFSET"), unit.area.size());
        const std::size_t size = std::min(NumberOf(entries, "SIZE"), unit.area.size() - offset);
        if (!unit.dropData) {
            reply["DATA"] =
                TextOf(Bytes(unit.area.begin() + static_cast<std::ptrdiff_t>(offset),
                             unit.area.begin() + static_cast<std::ptrdiff_t>(offset + size)));
        }
        if (unit.saveKey) {
            reply["SAVE"] = "1";
        }
    } else if (decoded.name == "WSETF") {
        const auto data = entries.find("DATA");
        if (data != entries.end()) {
            const std::size_t offset = NumberOf(entries, "OFFSET");
            // A chunk that does not fit whole writes nothing.
            if (offset > unit.area.size() || data->second.size() > unit.area.size() - offset) {
                detail = 16;
            } else {
                std::copy(data->second.begin(), data->second.end(),
                          unit.area.begin() + static_cast<std::ptrdiff_t>(offset));
            }
        }
    } else if (decoded.name == "EISET") {
        status = 5;
        if (unit.remoteBlock) {
            reply["DATA"] = TextOf(*unit.remoteBlock);
        } else {
            detail = 1;
        }
    } else if (decoded.name == "EIREG") {
        status = 5;
        // The remote block itself is not changed, so a later EISET returns the same bytes.
        detail = unit.remoteBlock ? 0 : 1;
    }
    library.QueueReply(test::ReplyFrame(decoded.name, status, detail, reply));
}

}  // namespace vonnet::dialogtest
