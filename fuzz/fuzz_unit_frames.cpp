// Feeds arbitrary exchanges to one emulated unit: request frames (built from commands and
// entries, from raw payloads, or raw bytes), faults, link calls and dumps, in any order.
//
// Input: byte 0 the model, byte 1 the unit options (bit 0 needs-save, 1 no-encd, 2 no-evt0,
// 3 a remote unit in optical contact, bits 4-7 the APN working answers); then operations of
// one byte, each but the link calls followed by a 16-bit little-endian length and its bytes.
//
// What must hold: the endpoint's results are those its header names for the link's state; a
// frame the unit can read is answered, once, by a T2 frame that reads back as itself, names
// the request's command and carries a STATUS of the unit's own; a refused request changes
// nothing; an accepted write shows in the dump, under corrupt-store changed as the fault says
// (the first key's value; a chunk's last byte, with at most one byte outside it put right);
// a settings-area read gives the area's bytes; the dumps are well-formed JSON in UTF-8 whose
// masked form differs from the plain one only in the secrets; every trace line is one line.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "JsonLeaves.h"
#include "core/base/SecretKeys.h"
#include "core/protocol/CommLibrary.h"
#include "core/protocol/Frame.h"
#include "core/text/Base64.h"
#include "core/text/Cp932.h"
#include "emulator/unit/EmulatedUnit.h"
#include "emulator/unit/RemoteUnit.h"
#include "emulator/unit/UnitStatus.h"

namespace {

namespace emu = vonnet::emu;
using vonnet::Bytes;
using vonnet::ParamMap;

constexpr emu::Model kModels[] = {emu::Model::LX900NW,  emu::Model::LX900AW, emu::Model::LX900DC,
                                  emu::Model::LX900MBS, emu::Model::LX900C,  emu::Model::LX900GSM};

// The write commands whose entries the unit keeps as its settings section.
constexpr std::string_view kSectionWrites[] = {"WUINF", "WDTIM", "WNETP", "WWLAN", "WNSRV",
                                               "WENCD", "WCURP", "WWARP", "WSUCP", "WGSMP"};

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string_view Block() {
        std::size_t length = Byte();
        length |= std::size_t{Byte()} << 8;
        length = std::min(length, size_ - std::min(at_, size_));
        const std::string_view block(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return block;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

std::vector<std::string> SplitAtZeros(std::string_view block) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t zero = block.find('\0', start);
        parts.emplace_back(block.substr(start, zero - start));
        if (zero == std::string_view::npos) {
            return parts;
        }
        start = zero + 1;
    }
}

// A T2 frame around a payload of any bytes, with its right length and checksum.
Bytes FrameAround(std::string_view payload) {
    Bytes frame = {'T', '2', static_cast<std::uint8_t>(payload.size() & 0xFF),
                   static_cast<std::uint8_t>(payload.size() >> 8)};
    std::uint32_t sum = 0;
    for (const char c : payload) {
        frame.push_back(static_cast<std::uint8_t>(c));
        sum += static_cast<unsigned char>(c);
    }
    frame.push_back(static_cast<std::uint8_t>(sum & 0xFF));
    frame.push_back(static_cast<std::uint8_t>((sum >> 8) & 0xFF));
    return frame;
}

std::optional<std::string> CommandNameOf(const Bytes& frame) {
    Bytes payload;
    if (frame.size() > 65536 || vonnet::ExtractPayload(frame, payload) != 0) {
        return std::nullopt;
    }
    const auto colon = std::find(payload.begin(), payload.end(), ':');
    if (colon == payload.end()) {
        return std::nullopt;
    }
    return std::string(payload.begin(), colon);
}

// What the dump says of the unit, read from its JSON form.
struct Snapshot {
    vonnet::fuzz::JsonLeaves leaves;
    bool linkOpen = false;
    bool gone = false;
    bool bracketOpen = false;

    // The settings area, decoded when a check needs it.
    Bytes Area() const {
        Bytes area = vonnet::DecodeBase64(Leaf("settingsArea/base64/").value_or(""));
        FUZZ_CHECK(area.size() == 8192);
        return area;
    }

    std::optional<std::string> Leaf(const std::string& path) const {
        const auto it = leaves.find(path);
        return it == leaves.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    // Settings, settings area and remote unit: what a refused request must leave alone.
    vonnet::fuzz::JsonLeaves State() const {
        vonnet::fuzz::JsonLeaves state;
        for (const auto& leaf : leaves) {
            if (leaf.first.starts_with("sections/") || leaf.first.starts_with("settingsArea/") ||
                leaf.first.starts_with("remote/")) {
                state.insert(leaf);
            }
        }
        return state;
    }
};

std::string DumpText(const emu::EmulatedUnit& unit, bool json, bool showSecrets) {
    std::ostringstream out;
    unit.Dump(out, json, showSecrets);
    return out.str();
}

Snapshot Snap(const emu::EmulatedUnit& unit) {
    Snapshot snapshot;
    FUZZ_CHECK(vonnet::fuzz::ReadJson(DumpText(unit, true, true), snapshot.leaves));
    snapshot.linkOpen = snapshot.Leaf("linkOpen/") == "true";
    snapshot.gone = snapshot.Leaf("gone/") == "true";
    snapshot.bracketOpen = snapshot.Leaf("settingsArea/saveBracketOpen/") == "true";
    return snapshot;
}

// The faults set so far, by what they allow the unit to do.
struct Faults {
    bool lossy = false;    // timeout, unplug-after: a reply may be lost
    bool spoiled = false;  // checksum, truncate: a reply may not read
    bool forced = false;   // status, dtim-busy, power: answers the unit would not give
    bool busy = false;
    std::set<std::string, std::less<>> corruptStores;  // corrupt-store: the writes kept changed
};

// The value a write under corrupt-store keeps for its first key.
std::string KeptChanged(std::string value) {
    if (value.empty()) {
        return "0";
    }
    value.back() = static_cast<char>(value.back() ^ 0x01);
    return value;
}

class Session {
  public:
    Session(emu::Model model, const emu::UnitOptions& options)
        : unit_(model, (std::uint32_t{emu::ModelDeviceType(model)} << 17) | 0x7u, options),
          options_(options) {
        unit_.SetTraceSink([this](const std::string& line) {
            FUZZ_CHECK(!line.empty() && line.find_first_of("\r\n") == std::string::npos);
            ++traceLines_;
        });
        // A clock that stands still: dumps taken one after the other agree, and a run
        // replays the same on every machine.
        unit_.SetUtcSource([] { return std::int64_t{1700000000}; });
        FUZZ_CHECK(unit_.Open() == 0);
    }

    void Exchange(const Bytes& frame) {
        // The dump after the last exchange still holds unless another call came between.
        const Snapshot before = last_ ? std::move(*last_) : Snap(unit_);
        last_.reset();
        const std::size_t linesBefore = traceLines_;
        // The dump tells the link's state as the unit sees it; the calls so far say the same.
        FUZZ_CHECK(before.gone == unit_.Gone() && (before.gone || before.linkOpen == open_));
        const std::int32_t sent = unit_.Send(frame);
        if (before.gone) {
            FUZZ_CHECK(sent == vonnet::kCommSendError);
            return;
        }
        if (!before.linkOpen) {
            FUZZ_CHECK(sent == vonnet::kCommUsbOpenError);
            return;
        }
        if (frame.empty() || frame.size() > 65536) {
            FUZZ_CHECK(sent == vonnet::kCommSendError);
            return;
        }
        FUZZ_CHECK(sent == 0 || (faults_.busy && sent == vonnet::kCommBusy));
        FUZZ_CHECK(traceLines_ > linesBefore);
        if (sent != 0) {
            return;
        }
        const std::optional<std::string> name = CommandNameOf(frame);
        Bytes reply;
        const std::int32_t received = unit_.Receive(reply);
        if (!faults_.lossy) {
            FUZZ_CHECK(name ? received > 0 : received == vonnet::kCommReceiveTimeout);
        }
        if (received <= 0) {
            FUZZ_CHECK(received == vonnet::kCommReceiveTimeout);
            return;
        }
        FUZZ_CHECK(static_cast<std::size_t>(received) == reply.size());
        // Answered once: the reply is gone after it was taken.
        Bytes again;
        FUZZ_CHECK(unit_.Receive(again) == vonnet::kCommReceiveTimeout);
        if (name && !faults_.spoiled) {
            CheckReply(*name, frame, reply, before);
        }
    }

    void SetFault(std::string_view block) {
        last_.reset();
        std::vector<std::string> args = SplitAtZeros(block);
        args.resize(std::min<std::size_t>(args.size(), 6));
        const std::string error = unit_.SetFault(args);
        if (!error.empty() || args.empty()) {
            return;
        }
        const std::string& kind = args[0];
        faults_.lossy = faults_.lossy || kind == "timeout" || kind == "unplug-after";
        faults_.spoiled = faults_.spoiled || kind == "checksum" || kind == "truncate";
        faults_.forced =
            faults_.forced || kind == "status" || kind == "dtim-busy" || kind == "power";
        faults_.busy = faults_.busy || kind == "busy";
        if (kind == "clear") {
            faults_.corruptStores.clear();
        } else if (kind == "corrupt-store") {
            faults_.corruptStores.insert(args.at(1));
        }
    }

    void Link(std::uint8_t what) {
        last_.reset();
        const bool gone = unit_.Gone();
        Bytes reply;
        switch (what % 4) {
            case 0:
                unit_.Close();
                open_ = false;
                FUZZ_CHECK(unit_.Receive(reply) ==
                           (gone ? vonnet::kCommReceiveTimeout : vonnet::kCommUsbOpenError));
                break;
            case 1:
                FUZZ_CHECK(unit_.Open() == (gone ? vonnet::kCommUsbOpenError : 0));
                open_ = !gone;
                break;
            case 2:
                unit_.ClearBuffers(what >> 2);
                if (!gone && open_) {
                    FUZZ_CHECK(unit_.Receive(reply) == vonnet::kCommReceiveTimeout);
                }
                break;
            default: {
                // A receive with nothing sent: no reply is waiting.
                const std::int32_t received = unit_.Receive(reply);
                FUZZ_CHECK(received < 0);
            }
        }
    }

    // Every dump: JSON and text, with secrets and without.
    void CheckDumps() const {
        vonnet::fuzz::JsonLeaves plain;
        vonnet::fuzz::JsonLeaves masked;
        FUZZ_CHECK(vonnet::fuzz::ReadJson(DumpText(unit_, true, true), plain));
        FUZZ_CHECK(vonnet::fuzz::ReadJson(DumpText(unit_, true, false), masked));
        FUZZ_CHECK(plain.size() == masked.size());
        for (auto p = plain.begin(), m = masked.begin(); p != plain.end(); ++p, ++m) {
            FUZZ_CHECK(p->first == m->first);
            if (p->first.starts_with("sections/") && IsSecretPath(p->first)) {
                FUZZ_CHECK(m->second == vonnet::kSecretMask);
            } else {
                FUZZ_CHECK(p->second == m->second);
            }
        }
        FUZZ_CHECK(!DumpText(unit_, false, false).empty());
        FUZZ_CHECK(!DumpText(unit_, false, true).empty());
    }

  private:
    static vonnet::fuzz::JsonLeaves WithoutBracket(vonnet::fuzz::JsonLeaves state) {
        state.erase("settingsArea/saveBracketOpen/");
        return state;
    }

    // "sections/SECTION/KEY/": whether KEY is a secret.
    static bool IsSecretPath(const std::string& path) {
        const std::size_t keyStart = path.find('/', 9);
        if (keyStart == std::string::npos || path.back() != '/') {
            return false;
        }
        const std::string key = path.substr(keyStart + 1, path.size() - keyStart - 2);
        return vonnet::IsSecretKey(key);
    }

    void CheckReply(const std::string& name, const Bytes& frame, const Bytes& reply,
                    const Snapshot& before) {
        Bytes payload;
        FUZZ_CHECK(vonnet::ExtractPayload(reply, payload) == 0);
        vonnet::DecodedPayload decoded;
        FUZZ_CHECK(vonnet::DecodePayload(payload, decoded) == 0);
        FUZZ_CHECK(decoded.name == name);
        FUZZ_CHECK(vonnet::EncodeFrame(decoded.name, decoded.entries) == reply);
        const auto status = decoded.entries.find("STATUS");
        FUZZ_CHECK(status != decoded.entries.end() && status->second.size() == 9 &&
                   status->second[4] == ':');
        std::uint16_t number = 0;
        std::uint16_t detail = 0;
        FUZZ_CHECK(vonnet::DecodeStatus(status->second, number, detail) == 0);
        if (faults_.forced) {
            return;
        }
        // The unit's own answers: done or refused (2/0-19), the APN's 3/0 and 3/90, and the
        // optical link's 5/0-2.
        FUZZ_CHECK((number == 2 && detail <= 19) ||
                   (number == 3 && (detail == 0 || detail == 90)) || (number == 5 && detail <= 2));

        last_ = Snap(unit_);
        const Snapshot& after = *last_;
        const bool refused = (number == 2 || number == 5) && detail != 0;
        const bool working = number == 3 && detail == 90;
        if (refused || working) {
            FUZZ_CHECK(decoded.entries.size() == 1);
            if (number == 2 && detail == emu::kDetailSaveMismatch) {
                // SAVE L of another length ends the bracket and drops its copy, and only that.
                FUZZ_CHECK(before.bracketOpen && !after.bracketOpen);
                FUZZ_CHECK(WithoutBracket(after.State()) == WithoutBracket(before.State()));
                return;
            }
            FUZZ_CHECK(after.State() == before.State());
            return;
        }
        Bytes requestPayload;
        FUZZ_CHECK(vonnet::ExtractPayload(frame, requestPayload) == 0);
        vonnet::DecodedPayload request;
        FUZZ_CHECK(vonnet::DecodePayload(requestPayload, request) == 0);
        CheckAccepted(request, decoded.entries, before, after);
    }

    void CheckAccepted(const vonnet::DecodedPayload& request, const ParamMap& answer,
                       const Snapshot& before, const Snapshot& after) const {
        const std::string& command = request.name;
        const bool corrupt = faults_.corruptStores.count(command) != 0;
        const bool sectionWrite = std::find(std::begin(kSectionWrites), std::end(kSectionWrites),
                                            command) != std::end(kSectionWrites);
        if (sectionWrite || command == "EAPNS") {
            const std::string section = command == "EAPNS" ? "APNS" : command.substr(1);
            for (const auto& [key, value] : request.entries) {
                const bool first = key == request.entries.begin()->first;
                FUZZ_CHECK(after.Leaf("sections/" + section + "/" + key + "/") ==
                           vonnet::FromCp932(corrupt && first ? KeptChanged(value) : value));
            }
            return;
        }
        if (command == "RSETF") {
            const Bytes area = before.Area();
            const std::size_t offset = std::stoul(answer.at("OFFSET"));
            const std::size_t size = std::stoul(answer.at("SIZE"));
            const std::string& data = answer.at("DATA");
            FUZZ_CHECK(answer.at("OFFSET") == request.entries.at("OFFSET"));
            FUZZ_CHECK(offset < area.size() && data.size() == size);
            FUZZ_CHECK(size == std::min<std::size_t>(std::stoul(request.entries.at("SIZE")),
                                                     area.size() - offset));
            FUZZ_CHECK(std::equal(
                data.begin(), data.end(), area.begin() + static_cast<std::ptrdiff_t>(offset),
                [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
            FUZZ_CHECK(after.State() == before.State());
            return;
        }
        if (command == "WSETF" && request.entries.count("DATA") != 0 && !before.bracketOpen &&
            !options_.needsSave) {
            // A chunk outside a bracket goes straight into the area.
            const std::string& data = request.entries.at("DATA");
            const std::size_t offset = std::stoul(request.entries.at("OFFSET"));
            Bytes expected = before.Area();
            std::copy(data.begin(), data.end(),
                      expected.begin() + static_cast<std::ptrdiff_t>(offset));
            const Bytes area = after.Area();
            if (!corrupt || data.empty()) {
                FUZZ_CHECK(area == expected);
                return;
            }
            // The chunk's last byte kept changed, and at most one byte outside the chunk
            // (the one an earlier write under the fault changed) put right.
            const std::size_t last = offset + data.size() - 1;
            expected[last] = static_cast<std::uint8_t>(expected[last] ^ 0xFF);
            std::size_t differing = 0;
            for (std::size_t i = 0; i < area.size(); ++i) {
                if (area[i] != expected[i]) {
                    FUZZ_CHECK(i < offset || i > last);
                    ++differing;
                }
            }
            FUZZ_CHECK(differing <= 1);
            return;
        }
        if (command == "WSETF" && request.entries.count("DATA") != 0) {
            FUZZ_CHECK(after.Area() == before.Area());
            return;
        }
        if (command == "EISET") {
            FUZZ_CHECK(answer.at("DATA").size() == emu::kRemoteBlockSize);
            FUZZ_CHECK(after.State() == before.State());
        }
    }

    emu::EmulatedUnit unit_;
    emu::UnitOptions options_;
    std::optional<Snapshot> last_;
    bool open_ = true;
    Faults faults_;
    std::size_t traceLines_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    Input input(data, size);
    const emu::Model model = kModels[input.Byte() % std::size(kModels)];
    const std::uint8_t flags = input.Byte();
    emu::UnitOptions options;
    options.needsSave = (flags & 1) != 0;
    options.noEncd = (flags & 2) != 0;
    options.noEvt0 = (flags & 4) != 0;
    options.apnWorkingAnswers = flags >> 4;
    if ((flags & 8) != 0) {
        emu::RemoteSpec remote;
        const std::optional<emu::RemoteModelInfo> lx934 = emu::FindRemoteModel("LX-934");
        FUZZ_CHECK(lx934.has_value());
        remote.serial = (std::uint32_t{lx934->deviceType} << 17) | 0x42u;
        remote.name = "\xE5\x80\x89\xE5\xBA\xAB";  // 倉庫
        options.remote = remote;
    }
    Session session(model, options);

    // Bounded, so that an input of many tiny operations stays quick: the dumps cost most.
    int dumps = 0;
    for (int operations = 0; !input.empty() && operations < 64; ++operations) {
        const std::uint8_t op = input.Byte();
        switch (op % 8) {
            case 0:
            case 1:
            case 2: {
                // A command and its entries, NAME\0KEY\0VALUE\0..., as the PC encodes them.
                const std::vector<std::string> parts = SplitAtZeros(input.Block());
                ParamMap entries;
                for (std::size_t i = 1; i + 1 < parts.size(); i += 2) {
                    entries[parts[i]] = parts[i + 1];
                }
                session.Exchange(vonnet::EncodeFrame(parts[0], entries));
                break;
            }
            case 3:
                session.Exchange(FrameAround(input.Block()));
                break;
            case 4: {
                const std::string_view raw = input.Block();
                session.Exchange(Bytes(raw.begin(), raw.end()));
                break;
            }
            case 5:
                session.SetFault(input.Block());
                break;
            case 6:
                session.Link(input.Byte());
                break;
            default:
                if (++dumps <= 2) {
                    session.CheckDumps();
                }
        }
    }
    return 0;
}
