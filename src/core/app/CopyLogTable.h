// The copy log as the window's list and `vonnet-cli log` show it: one row of texts per
// record, in the same columns, with the words of the record in the language in use.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/app/CopyLog.h"

namespace vonnet {

struct CopyLogRow {
    std::string start;        // local time, "YYYY-MM-DD HH:MM:SS"
    std::string kind;         // "設定の書き込み"
    std::string unit;         // "50A00001 LX-900AW"
    std::string history;      // the history file's name, without its folder
    std::string outcome;      // "失敗（親機の待機を中止）"
    std::string failureCode;  // "1028"
};

inline constexpr std::size_t kCopyLogColumns = 6;

// The columns' titles, in the order of CopyLogRow.
std::array<std::string, kCopyLogColumns> CopyLogColumnTitles();

CopyLogRow CopyLogRowOf(const LoggedCopy& copy);

// The row's texts in column order.
std::array<std::string, kCopyLogColumns> CopyLogCells(const CopyLogRow& row);

// The notice for lines passed over; none when there were none.
std::optional<std::string> UnreadableLinesNotice(std::size_t unreadable);

}  // namespace vonnet
