// A base unit on the fake USB library that answers every request by its command name:
// accepted unless a test scripted another answer for that command, and a record of the
// requests it received, decoded.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/history/SettingsHistory.h"
#include "core/protocol/Frame.h"
#include "core/protocol/ParamMap.h"
#include "tests/support/FakeCommLibrary.h"

namespace vonnet::recoverytest {

struct Answer {
    std::uint16_t status = 2;
    std::uint16_t detail = 0;
    std::optional<std::int32_t> receiveFailure;  // a library result instead of a reply
    ParamMap entries{};
};

inline Answer Status(std::uint16_t status, std::uint16_t detail) {
    Answer answer;
    answer.status = status;
    answer.detail = detail;
    return answer;
}
inline Answer Refused(std::uint16_t detail = 5) {
    return Status(2, detail);
}
inline Answer LibraryFailure(std::int32_t result) {
    Answer answer;
    answer.receiveFailure = result;
    return answer;
}

struct SentRequest {
    std::string name;
    ParamMap entries;
};

class ScriptedUnit {
  public:
    // A unit listed in the family of its device type, answering on its link.
    explicit ScriptedUnit(std::uint32_t serial, bool listed = true) : serial_(serial) {
        if (listed) {
            const std::uint32_t type = (serial >> 17) & 0x7Fu;
            library.AddUnit(type == 41 || type == 42 ? kSelectorLX900DC : kSelectorLX900, serial);
        }
        library.SetOnCall([this](const test::CommCallRecord& call) {
            if (call.call == test::CommCall::SendComm && library.IsOpen(call.serial)) {
                Respond(call.frame);
            }
        });
    }
    ScriptedUnit(const ScriptedUnit&) = delete;
    ScriptedUnit& operator=(const ScriptedUnit&) = delete;
    ~ScriptedUnit() { library.SetOnCall({}); }

    // The next requests of that command get these answers in turn, then the default.
    void Script(const std::string& name, std::vector<Answer> answers) {
        for (Answer& answer : answers) {
            scripts_[name].push_back(std::move(answer));
        }
    }

    std::vector<SentRequest> Sent() const {
        std::vector<SentRequest> sent;
        for (const Bytes& frame : library.SentFrames()) {
            Bytes payload;
            DecodedPayload decoded;
            if (ExtractPayload(frame, payload) == 0 && DecodePayload(payload, decoded) == 0) {
                sent.push_back({decoded.name, decoded.entries});
            } else {
                sent.push_back({"<undecodable>", {}});
            }
        }
        return sent;
    }

    std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        for (const SentRequest& request : Sent()) {
            names.push_back(request.name);
        }
        return names;
    }

    // Every link that was opened is closed again, the last call being the close.
    bool LinkClosed() const {
        const auto calls = library.Calls();
        return library.OpenLinkCount() == 0 && !calls.empty() &&
               calls.back().call == test::CommCall::CloseComm && calls.back().serial == serial_;
    }

    std::uint32_t serial() const { return serial_; }

    test::FakeCommLibrary library;

  private:
    void Respond(const Bytes& frame) {
        Bytes payload;
        DecodedPayload decoded;
        if (ExtractPayload(frame, payload) != 0 || DecodePayload(payload, decoded) != 0) {
            return;  // no reply: the receive times out
        }
        Answer answer = DefaultAnswer(decoded.name);
        if (auto found = scripts_.find(decoded.name);
            found != scripts_.end() && !found->second.empty()) {
            answer = std::move(found->second.front());
            found->second.pop_front();
        }
        if (answer.receiveFailure) {
            library.QueueReceiveFailure(*answer.receiveFailure);
        } else {
            library.QueueReply(
                test::ReplyFrame(decoded.name, answer.status, answer.detail, answer.entries));
        }
    }

    static Answer DefaultAnswer(const std::string& name) {
        if (name == "EAPNS") {
            return Status(3, 0);  // the APN command's "done"
        }
        if (name == "RSUCP") {
            // A unit that knows the optional keys.
            Answer answer = Status(2, 0);
            answer.entries = ParamMap{{"DRNG", "0"}, {"EVT0", "000000"}};
            return answer;
        }
        return Status(2, 0);
    }

    std::uint32_t serial_;
    std::map<std::string, std::deque<Answer>> scripts_;
};

inline std::string SamplePath(const std::string& name) {
    return std::string(VONNET_SAMPLES_DIR) + "/" + name;
}

// A sample history, loaded; fails the test when it does not load.
inline void LoadSample(SettingsHistory& history, const std::string& name) {
    const std::int32_t code = history.TryLoad(SamplePath(name));
    if (code != 0) {
        throw std::runtime_error("sample " + name + " did not load: " + std::to_string(code));
    }
}

// Makes a section (or a key of a section) invisible to the lookups by renaming it.
inline void HideSection(SettingsHistory& history, const std::string& section) {
    if (XmlNode* node = history.FindChild(section)) {
        node->setName("HIDDEN" + section);
    }
}
inline void HideKey(SettingsHistory& history, const std::string& section, const std::string& key) {
    if (XmlNode* node = history.FindChild(section)) {
        if (XmlNode* child = node->FindChild(key)) {
            child->setName("HIDDEN" + key);
        }
    }
}

// Serial numbers of the base models.
constexpr std::uint32_t UnitOf(std::uint32_t type, std::uint32_t low = 0x0C2E) {
    return (type << 17) | (low & 0x1FFFFu);
}

}  // namespace vonnet::recoverytest
