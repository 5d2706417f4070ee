// The record of a write to a unit: its JSON key by key in the documented order, absent
// parts as null, the shape docs/cli-json.md gives it for every kind, outcome and reason,
// and never a secret of the history it was built from.
#include "core/app/CopyRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/JsonText.h"
#include "core/base/SecretKeys.h"
#include "core/history/SettingsHistory.h"
#include "tests/support/JsonShape.h"

namespace vonnet {
namespace {

using namespace std::chrono;

// Builds records by hand or from loaded sample histories, turns each into JSON with
// CopyRecordJson, and compares the text, single keys or the shape with fixed expectations. At
// gives UTC moments on one fixed day, and FullCopy gives a copy record with most parts filled,
// which several tests then alter in a few fields. Each test makes its own records, so no state
// passes between them. Whole texts are compared where key order counts, single keys where only a
// value does.
RecordTime At(int hour, int minute, int second, int millisecond) {
    return RecordTime{sys_days{2027y / January / 4} + hours{hour} + minutes{minute} +
                      seconds{second} + milliseconds{millisecond}};
}

// Change, reason and failure are left at their defaults, and the first test relies on that to see
// them written as null. A new value here must also go into the text expected there.
CopyRecord FullCopy() {
    CopyRecord record;
    record.kind = RecordKind::Copy;
    record.program = RecordProgram::Window;
    record.history =
        RecordedHistory{"/home/u/倉庫.dat", std::string(64, 'a'), "LX-900AW", 0x50A03A7C};
    record.unit = RecordedUnit{0x50A00001, "LX-900AW"};
    record.start = At(10, 0, 0, 123);
    // Seven milliseconds must be padded to three digits, giving 10:00:04.007Z.
    record.end = At(10, 0, 4, 7);
    record.steps = {{"WriteUINF", "WUINF", 20000, 12}, {"WriteSETF", "WSETF", 20000, 3051}};
    // The values go by position: outcome, checked sections, section, offset, key, message. Section
    // and key are both texts, so swapping them would still compile.
    record.verification = RecordedVerification{
        VerificationOutcome::Mismatch,           {"SETF", "UINF"}, "SETF", 130, "NAME",
        "機器から読み出した SETF が異なります。"};
    record.outcome = RecordOutcome::Mismatch;
    return record;
}

TEST(WriteRecord, JsonHoldsEveryPartInItsOrder) {
    // Comparing the whole text, not parsed values, makes a changed key order fail as well. Serials
    // are hexadecimal strings, while results, milliseconds and the offset are plain numbers.
    EXPECT_EQ(DumpJsonText(CopyRecordJson(FullCopy())),
              "{\"kind\":\"copy\",\"program\":\"vonnet\","
              "\"history\":{\"path\":\"/home/u/倉庫.dat\",\"sha256\":\"" +
                  std::string(64, 'a') +
                  "\",\"model\":\"LX-900AW\",\"serial\":\"50A03A7C\"},"
                  "\"unit\":{\"serial\":\"50A00001\",\"model\":\"LX-900AW\"},"
                  "\"start\":\"2027-01-04T10:00:00.123Z\",\"end\":\"2027-01-04T10:00:04.007Z\","
                  "\"steps\":[{\"name\":\"WriteUINF\",\"command\":\"WUINF\",\"result\":20000,"
                  "\"milliseconds\":12},{\"name\":\"WriteSETF\",\"command\":\"WSETF\","
                  "\"result\":20000,\"milliseconds\":3051}],"
                  "\"verification\":{\"outcome\":\"mismatch\",\"checked\":[\"SETF\",\"UINF\"],"
                  "\"section\":\"SETF\",\"offset\":130,\"key\":\"NAME\","
                  "\"message\":\"機器から読み出した SETF が異なります。\"},"
                  "\"change\":null,\"outcome\":\"mismatch\",\"reason\":null,\"failure\":null}");
}

TEST(WriteRecord, AbsentPartsAreNull) {
    // The program is not set here, so the "vonnet-cli" in the expected text is the default of a
    // new record.
    CopyRecord record;
    record.kind = RecordKind::Copy;
    record.start = At(9, 59, 59, 999);
    // A whole second keeps its fraction as .000, so the time always has the same length. The empty
    // list of steps is written as [], not null.
    record.end = At(10, 0, 0, 0);
    record.outcome = RecordOutcome::Cancelled;
    record.reason = RecordReason::WaitCancelled;
    EXPECT_EQ(DumpJsonText(CopyRecordJson(record)),
              "{\"kind\":\"copy\",\"program\":\"vonnet-cli\",\"history\":null,\"unit\":null,"
              "\"start\":\"2027-01-04T09:59:59.999Z\",\"end\":\"2027-01-04T10:00:00.000Z\","
              "\"steps\":[],\"verification\":null,\"change\":null,\"outcome\":\"cancelled\","
              "\"reason\":\"wait-cancelled\",\"failure\":null}");

    // A verification that is present but holds nothing stays an object: its list of checked
    // sections is [], and its other absent values are null.
    record.verification =
        RecordedVerification{VerificationOutcome::NotVerifiable, {}, {}, {}, {}, {}};
    // A failure without a command still writes the key, with null, beside its code and text.
    record.failure = RecordedFailure{std::nullopt, 8208, "失敗しました。(8208)"};
    const OrderedJson json = CopyRecordJson(record);
    EXPECT_EQ(json["verification"].dump(),
              "{\"outcome\":\"not-verifiable\",\"checked\":[],\"section\":null,\"offset\":null,"
              "\"key\":null,\"message\":null}");
    EXPECT_EQ(DumpJsonText(json["failure"]),
              "{\"command\":null,\"code\":8208,\"text\":\"失敗しました。(8208)\"}");
}

TEST(WriteRecord, RadioChangesNameWhatTheyChange) {
    CopyRecord base;
    base.kind = RecordKind::BaseChannel;
    base.unit = RecordedUnit{0x50A00001, "LX-900AW"};
    // The values are group, channel, band and the previous channel with its band. The previous
    // band 0 is a real value and must appear as 0, not be taken for an absent one.
    base.change = RecordedChange{2, 12, 3, RecordedChannel{5, 0}};
    base.outcome = RecordOutcome::Written;
    base.failure = RecordedFailure{"WSETF", 1028, "受信タイムアウト"};
    const OrderedJson json = CopyRecordJson(base);
    EXPECT_EQ(json["kind"], "base-channel");
    EXPECT_EQ(json["history"], nullptr);
    EXPECT_EQ(json["change"].dump(),
              "{\"group\":2,\"channel\":12,\"band\":3,\"previous\":{\"channel\":5,\"band\":0}}");
    EXPECT_EQ(DumpJsonText(json["failure"]),
              "{\"command\":\"WSETF\",\"code\":1028,\"text\":\"受信タイムアウト\"}");

    CopyRecord remote;
    remote.kind = RecordKind::RemoteChannel;
    // Only the channel is given. Unlike the absent parts elsewhere in the record, group, band and
    // previous are left out of the object altogether, not written as null.
    remote.change = RecordedChange{std::nullopt, 42, std::nullopt, std::nullopt};
    EXPECT_EQ(CopyRecordJson(remote)["kind"], "remote-channel");
    EXPECT_EQ(CopyRecordJson(remote)["change"].dump(), "{\"channel\":42}");
}

TEST(WriteRecord, TextsThatAreNotUtf8AreMadeValid) {
    CopyRecord record = FullCopy();
    // C0 AF is an overlong form that UTF-8 forbids. Neither byte can stand alone, so each one
    // becomes its own U+FFFD, two in all.
    record.history->path = "/tmp/a\xC0\xAF.dat";
    // E3 81 is the start of a three-byte character whose last byte is missing. The cut sequence
    // becomes a single U+FFFD, not one for each byte.
    record.failure = RecordedFailure{"WUINF", 1, "\xE3\x81"};
    const std::string line = DumpJsonText(CopyRecordJson(record));
    EXPECT_NE(line.find("\"path\":\"/tmp/a\uFFFD\uFFFD.dat\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"text\":\"\uFFFD\""), std::string::npos) << line;
}

// Every kind, outcome, reason and verification word, and the parts present or null, fit
// the documented block.
TEST(WriteRecord, EveryRecordFitsItsDocumentation) {
    const test::OrderedJson block = test::ShapeBlock(test::CliJsonDoc(), "record");
    // Stops the test when the block is not found, as the comparisons below would have nothing to
    // go by.
    ASSERT_FALSE(block.empty()) << "docs/cli-json.md has no shape=record block";
    std::vector<CopyRecord> records;
    // Values are varied one at a time, not in every combination, and a record may contradict
    // itself, such as outcome Verified with a verification of Mismatch. Only words and shape
    // matter here. The lists are written by hand, so a new enumerator has to be added to its list
    // to be covered.
    for (const RecordOutcome outcome :
         {RecordOutcome::Verified, RecordOutcome::Written, RecordOutcome::Mismatch,
          RecordOutcome::Failed, RecordOutcome::Cancelled, RecordOutcome::Interrupted}) {
        CopyRecord record = FullCopy();
        record.outcome = outcome;
        records.push_back(record);
    }
    for (const RecordReason reason :
         {RecordReason::None, RecordReason::Declined, RecordReason::WaitCancelled,
          RecordReason::TimedOut, RecordReason::NoHistory, RecordReason::Unsupported,
          RecordReason::SeveralUnits, RecordReason::Preflight}) {
        // Starts from an empty record, not FullCopy, so that the null form of history, unit and
        // verification is held against the block too.
        CopyRecord record;
        record.outcome = RecordOutcome::Cancelled;
        record.reason = reason;
        record.failure = RecordedFailure{std::nullopt, 9231, "text"};
        records.push_back(record);
    }
    for (const VerificationOutcome outcome :
         {VerificationOutcome::Verified, VerificationOutcome::Mismatch,
          VerificationOutcome::NotVerifiable, VerificationOutcome::Skipped}) {
        // FullCopy already holds a verification, which the next line needs before it can set the
        // outcome inside it.
        CopyRecord record = FullCopy();
        record.verification->outcome = outcome;
        records.push_back(record);
    }
    CopyRecord base;
    base.kind = RecordKind::BaseChannel;
    base.program = RecordProgram::Window;
    base.change = RecordedChange{1, 25, 7, RecordedChannel{0, 0}};
    records.push_back(base);
    CopyRecord remote;
    remote.kind = RecordKind::RemoteChannel;
    remote.change = RecordedChange{std::nullopt, 99, std::nullopt, std::nullopt};
    remote.failure = RecordedFailure{"CURP", 30001, "失敗(30001)"};
    records.push_back(remote);

    // All differences of a record are joined into one text, so a failure shows them together with
    // the JSON that caused them.
    for (const CopyRecord& record : records) {
        const OrderedJson json = CopyRecordJson(record);
        std::string errors;
        for (const std::string& error : test::ShapeErrors(json, block)) {
            errors += error + "\n";
        }
        EXPECT_EQ(errors, "") << json.dump();
    }
}

// A record built from a loaded history names it by path, digest, model and serial; no value
// of its password or key entries reaches the record, whatever the model.
TEST(WriteRecord, ARecordOfAHistoryHoldsNoneOfItsSecrets) {
    // Counts over all samples, so that the test cannot pass merely because no secret was found to
    // look for.
    std::size_t secretsLookedFor = 0;
    for (const char* sample : {"LX-900NW.dat", "LX-900AW.dat", "LX-900DC.dat", "LX-900MBS.dat"}) {
        const std::string path = std::string(VONNET_SAMPLES_DIR) + "/" + sample;
        SettingsHistory history;
        // Zero means loaded. The test stops otherwise, since everything below reads from the
        // history.
        ASSERT_EQ(history.TryLoad(path), 0) << sample;
        std::vector<std::string> secrets;
        for (const auto& section : history.children()) {
            for (const auto& key : section->children()) {
                // Empty values are skipped because a search for an empty text succeeds at position
                // 0, which would fail the check below for every record.
                if (IsSecretKey(key->name()) && !key->text().empty()) {
                    secrets.push_back(key->text());
                }
            }
        }
        secretsLookedFor += secrets.size();

        CopyRecord record = FullCopy();
        record.history = RecordedHistoryOf(history, path);
        // The history's own serial stands in for the unit, so the model derived from that serial
        // must equal the model recorded for the history.
        record.unit = RecordedUnitOf(history.GetHistorySerial());
        EXPECT_EQ(record.history->path, path);
        EXPECT_EQ(record.history->sha256, history.FileSha256());
        // A SHA-256 digest has 32 bytes, two hexadecimal digits each.
        EXPECT_EQ(record.history->sha256.size(), 64u);
        EXPECT_EQ(record.history->serial, history.GetHistorySerial());
        // The expected model is the file name up to its first dot, "LX-900AW" for "LX-900AW.dat",
        // so a sample added to the list must be named after its model.
        EXPECT_EQ(record.history->model,
                  std::string(sample).substr(0, std::string(sample).find('.')));
        EXPECT_EQ(record.unit->model, record.history->model);

        // The whole line is searched, not just the history part, so a secret that turned up under
        // any key would be found.
        const std::string line = DumpJsonText(CopyRecordJson(record));
        for (const std::string& secret : secrets) {
            EXPECT_EQ(line.find(secret), std::string::npos) << sample << ": " << secret;
        }
    }
    // The samples hold passwords of every kind the copy writes (mail, FTP, network).
    EXPECT_GE(secretsLookedFor, 4u);
}

}  // namespace
}  // namespace vonnet
