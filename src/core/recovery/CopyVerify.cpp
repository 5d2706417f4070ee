#include "core/recovery/CopyVerify.h"

#include <memory>
#include <string_view>

#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/protocol/CmdENCD.h"
#include "core/protocol/CmdSETF.h"
#include "core/protocol/CmdSUCP.h"
#include "core/protocol/Frame.h"
#include "core/protocol/ParamMap.h"

namespace vonnet {

namespace {

// A read the unit answered in full.
constexpr std::int32_t kReadAnswered = 20000;

// The last write of that command the run holds; null when it has none.
const CmdBase* WrittenCommand(const CopyRun& run, std::string_view name) {
    for (auto it = run.written.rbegin(); it != run.written.rend(); ++it) {
        if (*it && (*it)->name == name) {
            return it->get();
        }
    }
    return nullptr;
}

// The keys a write sent: its last request frame read back (after the run, request holds
// the unit's answer).
ParamMap SentEntries(const CmdBase& write) {
    Bytes payload;
    DecodedPayload decoded;
    if (ExtractPayload(write.requestFrame, payload) != 0 || DecodePayload(payload, decoded) != 0) {
        return {};
    }
    return decoded.entries;
}

class Verifier {
  public:
    Verifier(CmdExecuter& executer, Verification& result) : executer_(executer), result_(result) {}

    // Each returns whether the next part may be compared.
    bool Area(const CmdWSETF& write) {
        auto read = std::make_shared<CmdRSETF>();
        read->chunkSize = write.chunkSize;
        read->bytesWanted = write.data.size();
        if (!Read(read, "SETF")) {
            return false;
        }
        const Bytes area = read->GetDATA();
        for (std::size_t i = 0; i < write.data.size(); ++i) {
            if (i >= area.size() || area[i] != write.data[i]) {
                result_.outcome = VerifyOutcome::Mismatch;
                result_.section = "SETF";
                result_.offset = i;
                result_.message =
                    FormatText(LoadResString(ids::kVerifyAreaMismatch),
                               {std::string_view("SETF"), static_cast<std::int64_t>(i)});
                return false;
            }
        }
        return true;
    }

    bool Keys(const CmdBase& write, std::shared_ptr<CmdBase> read, std::string_view section) {
        if (!Read(read, section)) {
            return false;
        }
        for (const auto& [key, value] : SentEntries(write)) {
            const auto found = read->request.find(key);
            if (found == read->request.end() || found->second != value) {
                result_.outcome = VerifyOutcome::Mismatch;
                result_.section = section;
                result_.key = key;
                result_.message = FormatText(LoadResString(ids::kVerifyKeyMismatch),
                                             {section, std::string_view(result_.key)});
                return false;
            }
        }
        return true;
    }

  private:
    // Runs the read; a read the unit does not answer in full leaves the copy unverifiable.
    // The section counts as checked from here on, whatever the comparison finds.
    bool Read(const std::shared_ptr<CmdBase>& read, std::string_view section) {
        executer_.Run(read);
        if (read->resultCode() != kReadAnswered) {
            result_.outcome = VerifyOutcome::NotVerifiable;
            result_.section = section;
            result_.message = FormatText(LoadResString(ids::kVerifyReadRefused),
                                         {section, std::int64_t{read->resultCode()}});
            return false;
        }
        result_.checked.emplace_back(section);
        return true;
    }

    CmdExecuter& executer_;
    Verification& result_;
};

std::string Joined(const std::vector<std::string>& sections) {
    std::string text;
    for (const std::string& section : sections) {
        text += text.empty() ? section : ", " + section;
    }
    return text;
}

}  // namespace

Verification VerifyCopy(CommLibrary& library, Clock& clock, std::uint32_t serial,
                        const CopyRun& run, const ExchangeObserver& observer) {
    Verification result;
    const auto* area = dynamic_cast<const CmdWSETF*>(WrittenCommand(run, "WSETF"));
    const CmdBase* sending = WrittenCommand(run, "WSUCP");
    const CmdBase* encoding = WrittenCommand(run, "WENCD");
    if (area == nullptr && sending == nullptr && encoding == nullptr) {
        result.message = LoadResString(ids::kVerifyNothingToRead);
        return result;
    }

    // A link that does not open is not judged here: the first read then fails with the
    // executor's code. The executor closes the link on every way out.
    CmdExecuter executer(library, clock);
    executer.onSend = observer;
    executer.Open(serial);
    Verifier verifier(executer, result);
    if (area != nullptr && !verifier.Area(*area)) {
        return result;
    }
    if (sending != nullptr && !verifier.Keys(*sending, std::make_shared<CmdRSUCP>(), "SUCP")) {
        return result;
    }
    if (encoding != nullptr && !verifier.Keys(*encoding, std::make_shared<CmdRENCD>(), "ENCD")) {
        return result;
    }
    result.outcome = VerifyOutcome::Verified;
    result.message =
        FormatText(LoadResString(ids::kVerifyVerified), {std::string_view(Joined(result.checked))});
    return result;
}

}  // namespace vonnet
