#include "cli/CopyJson.h"

#include "core/identity/ModelName.h"
#include "core/identity/Serial.h"

namespace vonnet::cli {

std::uint32_t CopyReportUi::WaitForUnit(const std::string& caption) {
    unitSerial_ = terminal_.WaitForUnit(caption);
    return unitSerial_;
}

void CopyReportUi::ShowMessage(const std::string& text, const std::string& caption,
                               MessageStyle style) {
    if (style == MessageStyle::Plain) {
        return;
    }
    failure_ = text;
    terminal_.ShowMessage(text, caption, style);
}

std::string_view CopyOutcomeName(const CopyReport& report) {
    switch (report.outcome) {
        case CopyOutcome::NoHistory:
            return "no-history";
        case CopyOutcome::Cancelled:
            return report.timedOut && !report.interrupted ? "timed-out" : "cancelled";
        case CopyOutcome::Unsupported:
            return "unsupported";
        case CopyOutcome::Declined:
            return report.interrupted ? "cancelled" : "declined";
        case CopyOutcome::Copied:
            return "copied";
        case CopyOutcome::Failed:
        case CopyOutcome::Mismatch:
            return "failed";
        case CopyOutcome::Interrupted:
            return "cancelled";
    }
    return "failed";
}

Json CopyJson(const CopyReport& report) {
    Json json;
    json["history"] = {{"path", report.path},
                       {"model", ModelNameBySerial(report.historySerial)},
                       {"serial", FormatSerial(report.historySerial)}};
    if (report.unitSerial != 0) {
        json["unit"] = {{"serial", FormatSerial(report.unitSerial)},
                        {"model", ModelNameBySerial(report.unitSerial)}};
    } else {
        json["unit"] = nullptr;
    }
    json["outcome"] = CopyOutcomeName(report);
    if (report.outcome == CopyOutcome::Unsupported || report.outcome == CopyOutcome::Failed) {
        json["failure"] = {{"message", report.failure}};
    }
    return json;
}

void PrintCopyJson(const CopyReport& report, std::ostream& out) {
    PrintJson(CopyJson(report), out);
}

}  // namespace vonnet::cli
