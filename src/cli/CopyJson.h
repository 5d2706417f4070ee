// vonnet-cli copy --json: what a copy did, as one JSON object. CopyReportUi stands between
// the copy and the terminal, notes the unit the copy found and the failure it showed, and
// keeps the copy's result message off standard output, where the object goes.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/JsonOutput.h"
#include "core/app/CopyFlow.h"

namespace vonnet::cli {

class CopyReportUi final : public CopyUi {
  public:
    explicit CopyReportUi(CopyUi& terminal) : terminal_(terminal) {}

    bool IsEnabled(CopyControl control) override { return terminal_.IsEnabled(control); }
    void SetEnabled(CopyControl control, bool enabled) override {
        terminal_.SetEnabled(control, enabled);
    }
    std::string Caption() override { return terminal_.Caption(); }
    std::uint32_t WaitForUnit(const std::string& caption) override;
    bool Confirm(const std::string& text, const std::string& caption) override {
        return terminal_.Confirm(text, caption);
    }
    // Warnings and failures go on to the terminal; a plain message (the copy's result) is
    // kept for the object instead.
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageStyle style) override;
    void RunCopySequence(const CopySequence& sequence) override {
        terminal_.RunCopySequence(sequence);
    }

    // The serial number of the unit the last wait found; 0 for none.
    std::uint32_t unitSerial() const { return unitSerial_; }
    // The last warning or failure shown; "" for none.
    const std::string& failure() const { return failure_; }

  private:
    CopyUi& terminal_;
    std::uint32_t unitSerial_ = 0;
    std::string failure_;
};

struct CopyReport {
    std::string path;  // the history as given
    std::uint32_t historySerial = 0;
    std::uint32_t unitSerial = 0;  // 0: no unit was found
    CopyOutcome outcome = CopyOutcome::Failed;
    bool interrupted = false;  // Ctrl-C ended the wait or answered the question
    bool timedOut = false;     // the wait ran out of time
    std::string failure;       // the message of an unsupported unit or a failed copy
};

// "copied", "declined", "cancelled", "timed-out", "unsupported", "failed" or "no-history".
std::string_view CopyOutcomeName(const CopyReport& report);

// {"history": {"path", "model", "serial"}, "unit": {"serial", "model"} or null, "outcome",
// "failure": {"message"} (unsupported and failed only)}.
Json CopyJson(const CopyReport& report);
void PrintCopyJson(const CopyReport& report, std::ostream& out);

}  // namespace vonnet::cli
