// vonnet-cli copy --json: what a copy did, as one JSON object, the write record of the copy
// log. CopyReportUi stands between the copy and the terminal and keeps the copy's result
// message off standard output, where the object goes.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "core/app/CopyFlow.h"
#include "core/app/CopyRecord.h"
#include "core/history/SettingsHistory.h"

namespace vonnet::cli {

class CopyReportUi final : public CopyUi {
  public:
    explicit CopyReportUi(CopyUi& terminal) : terminal_(terminal) {}

    bool IsEnabled(CopyControl control) override { return terminal_.IsEnabled(control); }
    void SetEnabled(CopyControl control, bool enabled) override {
        terminal_.SetEnabled(control, enabled);
    }
    std::string Caption() override { return terminal_.Caption(); }
    std::uint32_t WaitForUnit(const std::string& caption) override {
        return terminal_.WaitForUnit(caption);
    }
    bool Confirm(const std::string& text, const std::string& caption) override {
        return terminal_.Confirm(text, caption);
    }
    bool ConfirmCopy(const std::string& text, const std::string& caption,
                     bool noByDefault) override {
        return terminal_.ConfirmCopy(text, caption, noByDefault);
    }
    // Warnings and failures go on to the terminal; a plain message (the copy's result) is
    // the object's to say.
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageStyle style) override;
    void RunCopySequence(const CopySequence& sequence) override {
        terminal_.RunCopySequence(sequence);
    }

  private:
    CopyUi& terminal_;
};

// The record copy --json prints: the copy's own once a unit was chosen. A copy that ended
// before has none of its own; it gets the history and why it ended, from the exit status:
// 130 the wait cancelled, 124 timed out, 2 several units without --serial.
CopyRecord CommandRecord(const CopyRecord& copied, const SettingsHistory& history,
                         const std::string& path, CopyOutcome outcome, int status);

void PrintCopyJson(const CopyRecord& record, std::ostream& out);

}  // namespace vonnet::cli
