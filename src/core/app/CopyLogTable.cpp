/*
 * Turns a logged copy into one row of display texts, and supplies the column titles and the notice
 * on unreadable lines that go with such rows. CopyLogRowOf looks the record's words up in fixed
 * tables and loads the matching string; CopyLogCells then lays the row out as an array. Titles and
 * cells are two separate lists tied together by position alone, so a column moved in one must be
 * moved in the other.
 */
#include "core/app/CopyLogTable.h"

#include <string_view>
#include <utility>

#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/identity/Serial.h"

namespace vonnet {

namespace {

struct WordText {
    std::string_view word;
    int id;
};

// These three tables spell the words as KindWord, OutcomeWord and ReasonWord return them. The
// comparison is exact, so a word changed in one place only would reach the user untranslated.
constexpr WordText kKinds[] = {
    {"copy", ids::kLogKindCopy},
    {"base-channel", ids::kLogKindBaseChannel},
    {"remote-channel", ids::kLogKindRemoteChannel},
};

constexpr WordText kOutcomes[] = {
    {"verified", ids::kLogOutcomeVerified},   {"written", ids::kLogOutcomeWritten},
    {"mismatch", ids::kLogOutcomeMismatch},   {"failed", ids::kLogOutcomeFailed},
    {"cancelled", ids::kLogOutcomeCancelled}, {"interrupted", ids::kLogOutcomeInterrupted},
};

constexpr WordText kReasons[] = {
    {"declined", ids::kLogReasonDeclined},       {"wait-cancelled", ids::kLogReasonWaitCancelled},
    {"timed-out", ids::kLogReasonTimedOut},      {"no-history", ids::kLogReasonNoHistory},
    {"unsupported", ids::kLogReasonUnsupported}, {"several-units", ids::kLogReasonSeveralUnits},
    {"preflight", ids::kLogReasonPreflight},
};

// The word in the language in use; a word of a later version, unknown here, as it stands.
template <std::size_t N>
std::string Shown(const WordText (&words)[N], const std::string& word) {
    for (const WordText& known : words) {
        if (known.word == word) {
            return LoadResString(known.id);
        }
    }
    return word;
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // "runs/a.json" gives "a.json"; a path that ends in a slash gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::array<std::string, kCopyLogColumns> CopyLogColumnTitles() {
    return {LoadResString(ids::kLogColumnStart),   LoadResString(ids::kLogColumnKind),
            LoadResString(ids::kLogColumnUnit),    LoadResString(ids::kLogColumnHistory),
            LoadResString(ids::kLogColumnOutcome), LoadResString(ids::kLogColumnFailureCode)};
}

CopyLogRow CopyLogRowOf(const LoggedCopy& copy) {
    CopyLogRow row;
    // An absent start, unit or failure code leaves its cell empty; the row is built all the same.
    if (copy.start) {
        row.start = LocalTimeText(*copy.start);
    }
    row.kind = Shown(kKinds, copy.kind);
    if (copy.unitSerial) {
        row.unit = FormatSerial(*copy.unitSerial);
        if (!copy.unitModel.empty()) {
            row.unit += " " + copy.unitModel;
        }
    }
    row.history = FileNameOf(copy.historyPath);
    row.outcome = Shown(kOutcomes, copy.outcome);
    if (!copy.reason.empty()) {
        // Wraps the outcome text already translated above, so it has to come after that
        // assignment.
        row.outcome = FormatText(LoadResString(ids::kLogOutcomeWithReason),
                                 {row.outcome, Shown(kReasons, copy.reason)});
    }
    if (copy.failureCode) {
        row.failureCode = std::to_string(*copy.failureCode);
    }
    return row;
}

std::array<std::string, kCopyLogColumns> CopyLogCells(const CopyLogRow& row) {
    return {row.start, row.kind, row.unit, row.history, row.outcome, row.failureCode};
}

std::optional<std::string> UnreadableLinesNotice(std::size_t unreadable) {
    if (unreadable == 0) {
        return std::nullopt;
    }
    return FormatText(LoadResString(ids::kLogUnreadableLines),
                      {static_cast<std::int64_t>(unreadable)});
}

}  // namespace vonnet
