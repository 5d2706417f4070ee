// The record of one write to a unit, from the window or the command line: which history
// (by path and content), which unit, when, every step with its result, the read-back, the
// radio change, and how it ended. A plain value that the operations fill in as they go,
// and its JSON: the line the copy log keeps (docs/cli-json.md, "The write record").
//
// It never holds a secret. What goes in is the history's path, digest, model and serial,
// the unit's serial and model, step and command names, result and failure codes, and
// texts of failures and of the read-back. Such a text can quote a value of the history (a
// mismatch names what the unit holds), so the operations hand them over already masked
// (core/base/SecretKeys.h): nothing here looks at what a text says.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/CopyRecordTime.h"
#include "core/base/JsonText.h"

namespace vonnet {

class SettingsHistory;

enum class RecordKind { Copy, BaseChannel, RemoteChannel };

// The program that wrote: vonnet-cli or the window (vonnet).
enum class RecordProgram { CommandLine, Window };

// The history a copy wrote (copies only).
struct RecordedHistory {
    std::string path;    // as the user gave it
    std::string sha256;  // SettingsHistory::FileSha256 of the bytes loaded
    std::string model;   // named by its serial; empty when unnamed
    std::uint32_t serial = 0;
};

struct RecordedUnit {
    std::uint32_t serial = 0;
    std::string model;  // empty when unnamed
};

// One step that sent a command, in the order the steps ran.
struct RecordedStep {
    std::string name;         // "WriteUINF"
    std::string command;      // "WUINF"
    std::int32_t result = 0;  // the unit's result code (status x 10000 + detail)
    std::int64_t milliseconds = 0;
};

enum class VerificationOutcome { Verified, Mismatch, NotVerifiable, Skipped };

// What reading the unit back after the write found.
struct RecordedVerification {
    VerificationOutcome outcome = VerificationOutcome::Skipped;
    std::vector<std::string> checked;  // the sections compared ("SETF")
    // Where the first difference is: its section, its byte offset in the settings area or
    // its key, as far as they apply.
    std::optional<std::string> section;
    std::optional<std::int64_t> offset;
    std::optional<std::string> key;
    std::optional<std::string> message;  // for people, masked
};

struct RecordedChannel {
    int channel = 0;
    int band = 0;
};

// A radio write: what was asked and, for a group of the base unit, what it had.
// The remote unit's channel names the channel alone.
struct RecordedChange {
    std::optional<int> group;  // from 1
    int channel = 0;
    std::optional<int> band;
    std::optional<RecordedChannel> previous;
};

enum class RecordOutcome { Verified, Written, Mismatch, Failed, Cancelled, Interrupted };

// Why a write ended before or without writing, when it says more than its outcome.
enum class RecordReason {
    None,
    Declined,       // the question was not answered yes
    WaitCancelled,  // the wait for a unit was cancelled
    TimedOut,       // the wait gave up
    NoHistory,      // nothing loaded to write
    Unsupported,    // the unit has no copy sequence
    SeveralUnits,   // more than one unit connected
    Preflight,      // the checks before writing refused
};

struct RecordedFailure {
    std::optional<std::string> command;  // the command that failed, when one did
    std::int32_t code = 0;
    std::string text;  // as shown to the user, masked
};

struct CopyRecord {
    RecordKind kind = RecordKind::Copy;
    RecordProgram program = RecordProgram::CommandLine;
    std::optional<RecordedHistory> history;
    std::optional<RecordedUnit> unit;
    RecordTime start{};
    RecordTime end{};
    std::vector<RecordedStep> steps;
    std::optional<RecordedVerification> verification;
    std::optional<RecordedChange> change;
    RecordOutcome outcome = RecordOutcome::Failed;
    RecordReason reason = RecordReason::None;
    std::optional<RecordedFailure> failure;
};

// The history part of a copy's record, from the loaded history and the path it came from.
RecordedHistory RecordedHistoryOf(const SettingsHistory& history, const std::string& path);
// A unit by its serial, with the model the serial names.
RecordedUnit RecordedUnitOf(std::uint32_t serial);

// The record as the log keeps it, keys in their documented order, absent parts as null.
OrderedJson CopyRecordJson(const CopyRecord& record);

// The words the record's JSON uses ("base-channel", "wait-cancelled"); "" for None.
std::string_view KindWord(RecordKind kind);
std::string_view ProgramWord(RecordProgram program);
std::string_view VerificationWord(VerificationOutcome outcome);
std::string_view OutcomeWord(RecordOutcome outcome);
std::string_view ReasonWord(RecordReason reason);

}  // namespace vonnet
