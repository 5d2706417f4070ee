// Whole copies of the sample histories into emulated base units: the Start operation's
// controller (CopyFlow) with a scripted user, the recovery sequences, the executor and
// libvonnet-emu-comm.so, against the daemon the emulator's test fixture started (its socket
// in VONNET_EMULATOR_SOCKET). What the unit holds afterwards is read from its dump and its
// trace and compared with the hand-written expectations of tests/e2e/expected, never with
// what the program itself makes of the history.
//
// Other tests share the daemon, so the scripted wait answers the unit this test plugged
// instead of taking whichever unit the listing shows first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ExpectedCopy.h"
#include "MiniJson.h"
#include "core/app/CopyFlow.h"
#include "core/app/HistoryLoading.h"
#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/history/SettingsHistory.h"
#include "core/identity/Serial.h"
#include "core/protocol/CmdBase.h"
#include "core/protocol/CommLibrarySettings.h"
#include "core/recovery/ExceptionCmd.h"
#include "core/recovery/RecoverSettings.h"
#include "core/text/Base64.h"
#include "emulator/client/ControlClient.h"
#include "emulator/posix/SocketPath.h"
#include "emulator/unit/EmulatedUnit.h"
#include "tests/support/CopyQuestion.h"

namespace vonnet {
namespace {

using test::ExpectedCopy;
using test::JsonValue;
using test::Sections;

struct Shown {
    std::string text;
    MessageStyle style;
};

// The user: the wait answers the unit given, every question is answered Yes, and what is
// asked and shown is kept.
class ScriptedCopyUi final : public CopyUi {
  public:
    explicit ScriptedCopyUi(std::uint32_t unit) : unit_(unit) {}

    bool IsEnabled(CopyControl /*control*/) override { return true; }
    void SetEnabled(CopyControl /*control*/, bool /*enabled*/) override {}
    std::string Caption() override { return "Vonnet"; }
    std::uint32_t WaitForUnit(const std::string& /*caption*/) override { return unit_; }
    bool Confirm(const std::string& text, const std::string& /*caption*/) override {
        questions.push_back(text);
        return true;
    }
    void ShowMessage(const std::string& text, const std::string& /*caption*/,
                     MessageStyle style) override {
        messages.push_back({text, style});
    }

    // What was shown, for the failure output of a copy that should have gone through.
    std::string ShownText() const {
        std::string text;
        for (const auto& message : messages) {
            text += message.text + "\n";
        }
        return text;
    }

    std::vector<std::string> questions;
    std::vector<Shown> messages;

  private:
    std::uint32_t unit_;
};

std::string Sample(const std::string& name) {
    return std::string(VONNET_SAMPLES_DIR) + "/" + name;
}

std::unique_ptr<SettingsHistory> LoadSample(const std::string& name) {
    auto history = std::make_unique<SettingsHistory>();
    const auto failure = LoadHistoryForUser(*history, Sample(name));
    EXPECT_FALSE(failure.has_value()) << *failure;
    return history;
}

std::optional<ExpectedCopy> LoadExpected(const std::string& name, std::string& error) {
    return test::LoadExpectedCopy(VONNET_E2E_EXPECTED_DIR, name, error);
}

Sections SectionsOf(const JsonValue& dump) {
    Sections sections;
    for (const auto& [name, keys] : dump["sections"].members) {
        auto& out = sections[name];
        for (const auto& [key, value] : keys.members) {
            out[key] = value.text;
        }
    }
    return sections;
}

Bytes AreaOf(const JsonValue& dump) {
    return DecodeBase64(dump["settingsArea"]["base64"].text);
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += "\n  " + line;
    }
    return text;
}

// Where two byte runs first part, for a failure message that a whole table would drown.
std::string FirstDifference(const Bytes& held, const Bytes& expected, std::size_t from) {
    std::ostringstream out;
    out << std::hex << std::uppercase << std::setfill('0');
    for (std::size_t i = from; i < std::min(held.size(), expected.size()); ++i) {
        if (held[i] != expected[i]) {
            out << "first difference at byte " << std::dec << i << std::hex << ": the unit holds "
                << std::setw(2) << unsigned{held[i]} << ", expected " << std::setw(2)
                << unsigned{expected[i]};
            return out.str();
        }
    }
    return "no difference up to the shorter length";
}

std::string FailureText(const std::string& headline, const std::string& command,
                        std::int32_t code) {
    return headline + "\n( " + command + " = " + std::to_string(code) + " )";
}

class CopyEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(std::getenv(emu::posix::kSocketEnvironment), nullptr)
            << "run through ctest: the fixture names the daemon's socket";
        library_ = LoadCommLibrary(VONNET_EMU_COMM_LIBRARY);
        ASSERT_NE(library_, nullptr) << VONNET_EMU_COMM_LIBRARY;
    }

    void TearDown() override {
        for (const std::uint32_t serial : plugged_) {
            control_.Unplug(serial);
        }
    }

    // Units get serial numbers of this process's own, not the daemon's next free one: the
    // daemon's trace outlives an unplugged unit, and a later test given the same number
    // would read the earlier test's lines as its own.
    std::uint32_t Plug(const std::string& model, const std::vector<std::string>& options = {}) {
        const std::optional<emu::Model> known = emu::ParseModel(model);
        EXPECT_TRUE(known.has_value()) << model;
        static std::uint32_t plugs = 0;
        const std::uint32_t low = (static_cast<std::uint32_t>(::getpid()) * 8 + plugs++) & 0x1FFFF;
        const std::uint32_t wanted =
            (std::uint32_t{emu::ModelDeviceType(known.value_or(emu::Model::LX900AW))} << 17) | low;
        std::uint32_t serial = 0;
        const emu::ControlOutcome outcome = control_.Plug(model, wanted, options, serial);
        EXPECT_TRUE(outcome.ok()) << outcome.error;
        EXPECT_EQ(serial, wanted);
        plugged_.push_back(serial);
        return serial;
    }

    void Fault(std::uint32_t serial, const std::vector<std::string>& args) {
        const emu::ControlOutcome outcome = control_.Fault(serial, args);
        ASSERT_TRUE(outcome.ok()) << outcome.error;
    }

    JsonValue Dump(std::uint32_t serial) {
        std::string text;
        const emu::ControlOutcome outcome = control_.Dump(serial, true, true, text);
        EXPECT_TRUE(outcome.ok()) << outcome.error;
        std::optional<JsonValue> dump = test::ParseJson(text);
        EXPECT_TRUE(dump.has_value()) << "the dump does not read as JSON";
        return dump.value_or(JsonValue{});
    }

    // The command name of every request frame the unit received, in order; the unit's own
    // notes (a frame it could not read among them) are not frames it took.
    std::vector<std::string> ReceivedCommands(std::uint32_t serial) {
        const std::string prefix = FormatSerial(serial) + " <- ";
        std::vector<std::string> commands;
        control_.Trace(false, [&](const std::string& line) {
            if (line.starts_with(prefix) && !line.starts_with(prefix + "(")) {
                const std::string rest = line.substr(prefix.size());
                commands.push_back(rest.substr(0, rest.find(' ')));
            }
            return true;
        });
        return commands;
    }

    // The unit after a copy that went through: its sections key by key, the table at the
    // start of its settings area with the area after it as it was before the copy, the
    // frames it received, and the link and SAVE bracket closed.
    void ExpectUnitHolds(std::uint32_t serial, const ExpectedCopy& expected,
                         const Bytes& areaBefore) {
        const JsonValue dump = Dump(serial);
        const std::vector<std::string> differences =
            test::SectionDifferences(expected.sections, SectionsOf(dump));
        EXPECT_TRUE(differences.empty()) << "the unit's sections differ:" << Joined(differences);

        const Bytes table = expected.table.For(serial);
        const Bytes area = AreaOf(dump);
        EXPECT_EQ(area.size(), areaBefore.size()) << "the settings area changed its size";
        ASSERT_GE(area.size(), table.size());
        ASSERT_GE(areaBefore.size(), area.size());
        EXPECT_TRUE(std::equal(table.begin(), table.end(), area.begin()))
            << "table: " << FirstDifference(area, table, 0);
        EXPECT_TRUE(std::equal(area.begin() + static_cast<std::ptrdiff_t>(table.size()), area.end(),
                               areaBefore.begin() + static_cast<std::ptrdiff_t>(table.size())))
            << "after the table: " << FirstDifference(area, areaBefore, table.size());
        EXPECT_EQ(dump["settingsArea"]["registration"]["baseSerial"].text, FormatSerial(serial));
        EXPECT_FALSE(dump["settingsArea"]["saveBracketOpen"].boolean);
        EXPECT_FALSE(dump["linkOpen"].boolean) << "the sequence closes its link";

        // The copy's frames, then the reads that check what it wrote.
        const std::vector<std::string> received = ReceivedCommands(serial);
        ASSERT_GE(received.size(), expected.sends.size());
        EXPECT_EQ(std::vector<std::string>(
                      received.begin(),
                      received.begin() + static_cast<std::ptrdiff_t>(expected.sends.size())),
                  expected.sends);
        const std::vector<std::string> reads(
            received.begin() + static_cast<std::ptrdiff_t>(expected.sends.size()), received.end());
        ASSERT_FALSE(reads.empty());
        EXPECT_EQ(reads.front(), "RSETF");
        for (const std::string& read : reads) {
            EXPECT_EQ(read[0], 'R') << "nothing is written after the last step: " << read;
        }
    }

    CopyOutcome Copy(const SettingsHistory& history, ScriptedCopyUi& ui) {
        CopyFlow flow(ui, *library_);
        return flow.StartCopy(history);
    }

    emu::ControlClient control_{emu::posix::ConfiguredSocketPath()};
    std::unique_ptr<CommLibrary> library_;
    std::vector<std::uint32_t> plugged_;
};

// The success message of a copy read back alike: the copy, then what was compared.
void ExpectVerified(const std::string& text, std::uint32_t serial, std::string_view checked = {}) {
    const std::string head = CopySuccessText(serial) + "\n";
    ASSERT_EQ(text.substr(0, head.size()), head);
    const std::string format = LoadResString(ids::kVerifyVerified);
    if (!checked.empty()) {
        EXPECT_EQ(text.substr(head.size()), FormatText(format, {checked}));
        return;
    }
    const std::string before = format.substr(0, format.find("%s"));
    EXPECT_EQ(text.substr(head.size(), before.size()), before);
}

// One file of tests/e2e/expected per case: a sample into a unit of its own model, and a
// history into a unit of another model, whose factories and fitting differ.
struct Sequence {
    const char* name;
    const char* expected;
};

void PrintTo(const Sequence& sequence, std::ostream* out) {
    *out << sequence.name;
}

class SequenceCopy : public CopyEndToEnd, public ::testing::WithParamInterface<Sequence> {};

TEST_P(SequenceCopy, TheUnitHoldsWhatTheHistoryGivesItsModel) {
    std::string error;
    const std::optional<ExpectedCopy> expected = LoadExpected(GetParam().expected, error);
    ASSERT_TRUE(expected.has_value()) << error;
    const auto history = LoadSample(expected->sample);
    const std::uint32_t serial = Plug(expected->unitModel, expected->unitOptions);
    const Bytes areaBefore = AreaOf(Dump(serial));
    ScriptedCopyUi ui(serial);

    ASSERT_EQ(Copy(*history, ui), CopyOutcome::Copied) << ui.ShownText();

    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(test::WithoutUnitCount(ui.questions[0]),
              CopyConfirmationText(history->GetHistorySerial(), serial));
    ASSERT_EQ(ui.messages.size(), 1u);
    ExpectVerified(ui.messages[0].text, serial);
    EXPECT_EQ(ui.messages[0].style, MessageStyle::Plain);

    ExpectUnitHolds(serial, *expected, areaBefore);
}

INSTANTIATE_TEST_SUITE_P(Models, SequenceCopy,
                         ::testing::Values(Sequence{"NW", "LX-900NW"}, Sequence{"AW", "LX-900AW"},
                                           Sequence{"DC", "LX-900DC"}, Sequence{"MBS", "LX-900MBS"},
                                           Sequence{"NwHistoryIntoMbs", "LX-900NW-into-LX-900MBS"}),
                         [](const auto& param) { return std::string(param.param.name); });

// The hand-written tables are read as the unit reads them: every block where the one before
// ends, as many as the count fields say, ending with the last byte, the serial in the
// header. A block dropped from a file without its count, or a byte too many, fails here
// rather than as a puzzling difference in the settings area.
class ExpectedTableFile : public ::testing::TestWithParam<Sequence> {};

TEST_P(ExpectedTableFile, IsAWholeTableNamingTheUnit) {
    std::string error;
    const std::optional<ExpectedCopy> expected = LoadExpected(GetParam().expected, error);
    ASSERT_TRUE(expected.has_value()) << error;
    const Bytes& bytes = expected->table.bytes;
    EXPECT_EQ(expected->table.serial, std::vector<std::size_t>{4});

    std::size_t at = 0;
    // The kind of the block at `at`, which must fit; moves `at` past it.
    const auto block = [&](std::size_t least) -> int {
        if (bytes.size() - at < least) {
            return -1;
        }
        const std::size_t length = bytes[at] | (std::size_t{bytes[at + 1]} << 8);
        if (length < least || length > bytes.size() - at) {
            return -1;
        }
        const int kind = bytes[at + 2];
        at += length;
        return kind;
    };
    ASSERT_EQ(block(8), 0xFB) << "header";
    const unsigned groups = bytes[3];
    for (unsigned g = 0; g < groups; ++g) {
        const std::size_t groupAt = at;
        ASSERT_EQ(block(22), 0xFC) << "group " << g + 1 << " at byte " << groupAt;
        for (unsigned r = 0; r < bytes[groupAt + 3]; ++r) {
            ASSERT_EQ(block(10), 0xFD) << "group " << g + 1 << ", repeater " << r + 1;
        }
        for (unsigned r = 0; r < bytes[groupAt + 4]; ++r) {
            const std::size_t remoteAt = at;
            const int kind = block(12);
            EXPECT_TRUE(kind == 0xF7 || kind == 0xF8 || kind == 0xF9 || kind == 0xFA ||
                        kind == 0xFE)
                << "group " << g + 1 << ", remote unit " << r + 1 << " at byte " << remoteAt;
            ASSERT_GT(kind, 0);
        }
    }
    EXPECT_EQ(at, bytes.size()) << "bytes after the last block";
}

INSTANTIATE_TEST_SUITE_P(Files, ExpectedTableFile,
                         ::testing::Values(Sequence{"NW", "LX-900NW"}, Sequence{"AW", "LX-900AW"},
                                           Sequence{"DC", "LX-900DC"}, Sequence{"MBS", "LX-900MBS"},
                                           Sequence{"NwHistoryIntoMbs", "LX-900NW-into-LX-900MBS"}),
                         [](const auto& param) { return std::string(param.param.name); });

// The AW history into an NW: the confirmation carries the caution, no WWLAN is sent, and
// the table is fitted for the NW. The NW runs the AW's sequence without its wireless LAN
// step, through the same factories and the same fitting, so it must hold what the AW's own
// copy gives less the wireless LAN.
TEST_F(CopyEndToEnd, AHistoryOfAnotherModelIsWrittenAsTheUnitsModelTakesIt) {
    std::string error;
    std::optional<ExpectedCopy> expected = LoadExpected("LX-900AW", error);
    ASSERT_TRUE(expected.has_value()) << error;
    ASSERT_EQ(expected->sections.erase("WLAN"), 1u);
    ASSERT_EQ(std::erase(expected->sends, "WWLAN"), 1u);

    const auto history = LoadSample(expected->sample);
    const std::uint32_t serial = Plug("LX-900NW");
    const Bytes areaBefore = AreaOf(Dump(serial));
    ScriptedCopyUi ui(serial);
    ASSERT_EQ(Copy(*history, ui), CopyOutcome::Copied) << ui.ShownText();
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_NE(ui.questions[0].find(LoadResString(2227)), std::string::npos);
    ExpectUnitHolds(serial, *expected, areaBefore);
}

TEST_F(CopyEndToEnd, AnAwThatWantsASaveBracketGetsTheTableAgainInsideOne) {
    std::string error;
    std::optional<ExpectedCopy> expected = LoadExpected("LX-900AW", error);
    ASSERT_TRUE(expected.has_value()) << error;
    // The refused chunk, then SAVE 0, the table in one chunk, SAVE with its size.
    const auto chunk = std::find(expected->sends.begin(), expected->sends.end(), "WSETF");
    ASSERT_NE(chunk, expected->sends.end());
    expected->sends.insert(chunk, 3, "WSETF");

    const auto history = LoadSample(expected->sample);
    const std::uint32_t serial = Plug("LX-900AW", {"--needs-save"});
    const Bytes areaBefore = AreaOf(Dump(serial));
    ScriptedCopyUi ui(serial);
    ASSERT_EQ(Copy(*history, ui), CopyOutcome::Copied) << ui.ShownText();
    ASSERT_EQ(ui.messages.size(), 1u);
    ExpectVerified(ui.messages[0].text, serial, "SETF, SUCP, ENCD");

    EXPECT_EQ(Dump(serial)["exchanges"]["WSETF"].text, "4");
    // The copy went on after the table.
    ExpectUnitHolds(serial, *expected, areaBefore);
}

TEST_F(CopyEndToEnd, AUnitThatRefusesTheEncodingReadStillTakesTheCopy) {
    std::string error;
    std::optional<ExpectedCopy> expected = LoadExpected("LX-900AW", error);
    ASSERT_TRUE(expected.has_value()) << error;
    // The refused probe is still a frame the unit received; only the write is left out.
    ASSERT_EQ(expected->sections.erase("ENCD"), 1u);
    ASSERT_EQ(std::erase(expected->sends, "WENCD"), 1u);

    const auto history = LoadSample(expected->sample);
    const std::uint32_t serial = Plug("LX-900AW", {"--no-encd"});
    const Bytes areaBefore = AreaOf(Dump(serial));
    ScriptedCopyUi ui(serial);
    ASSERT_EQ(Copy(*history, ui), CopyOutcome::Copied) << ui.ShownText();
    ASSERT_EQ(ui.messages.size(), 1u);
    // The encoding was not written, so it is not read back either.
    ExpectVerified(ui.messages[0].text, serial, "SETF, SUCP");

    const JsonValue dump = Dump(serial);
    EXPECT_EQ(dump["exchanges"]["RENCD"].text, "1");
    EXPECT_EQ(dump["exchanges"].Find("WENCD"), nullptr);
    ExpectUnitHolds(serial, *expected, areaBefore);
}

// A copy the unit ends: the failure text of the failed command, no success, the step's code
// when the sequence is run on its own, and the sections after the failed one left alone.
struct Failure {
    const char* name;
    const char* sample;
    const char* unitModel;
    std::vector<std::string> plugOptions;
    std::vector<std::string> fault;
    std::int32_t stepCode;
    const char* command;
    std::int32_t resultCode;
    const char* headline;
    std::vector<std::string> written;    // sections the unit took before the failure
    std::vector<std::string> untouched;  // sections of later steps
    bool unitGone = false;               // the fault takes the unit away
    const char* writtenCommands = "";    // what the message says the unit took; "": nothing
};

void PrintTo(const Failure& failure, std::ostream* out) {
    *out << failure.name;
}

class FailedCopy : public CopyEndToEnd, public ::testing::WithParamInterface<Failure> {
  protected:
    std::uint32_t PlugFaulty() {
        const Failure& failure = GetParam();
        const std::uint32_t serial = Plug(failure.unitModel, failure.plugOptions);
        if (!failure.fault.empty()) {
            Fault(serial, failure.fault);
        }
        return serial;
    }
};

TEST_P(FailedCopy, ShowsTheFailedCommandAndNoSuccess) {
    const Failure& failure = GetParam();
    const auto history = LoadSample(failure.sample);
    const std::uint32_t serial = PlugFaulty();
    ScriptedCopyUi ui(serial);

    EXPECT_EQ(Copy(*history, ui), CopyOutcome::Failed);
    ASSERT_EQ(ui.messages.size(), 1u);
    // A unit left with part of the settings is told so, and with which part.
    const std::string shown = FailureText(failure.headline, failure.command, failure.resultCode);
    EXPECT_EQ(ui.messages[0].text,
              std::string_view(failure.writtenCommands).empty()
                  ? shown
                  : shown + "\n\n" + LoadResString(ids::kCopyPartlyWritten) + "\n" +
                        FormatText(LoadResString(ids::kCommandsWritten),
                                   {std::string_view(failure.writtenCommands)}));
    EXPECT_EQ(ui.messages[0].style, MessageStyle::Warning);

    if (failure.unitGone) {
        // The daemon lets go of a unit that is gone: nothing is left to look into.
        std::vector<emu::wire::UnitEntry> units;
        ASSERT_TRUE(control_.List(units).ok());
        for (const emu::wire::UnitEntry& unit : units) {
            EXPECT_NE(unit.serial, serial);
        }
        return;
    }
    const Sections sections = SectionsOf(Dump(serial));
    for (const std::string& section : failure.written) {
        EXPECT_EQ(sections.count(section), 1u) << section;
    }
    for (const std::string& section : failure.untouched) {
        EXPECT_EQ(sections.count(section), 0u) << section;
    }
}

TEST_P(FailedCopy, TheSequenceRaisesTheStepsCode) {
    const Failure& failure = GetParam();
    const auto history = LoadSample(failure.sample);
    const std::uint32_t serial = PlugFaulty();
    try {
        RecoverSettings(*library_, *history, serial);
        FAIL() << "the copy went through";
    } catch (const ExceptionCmd& raised) {
        EXPECT_EQ(raised.stepCode(), failure.stepCode);
        ASSERT_NE(raised.command(), nullptr);
        EXPECT_EQ(raised.command()->GetName(), failure.command);
        EXPECT_EQ(raised.command()->resultCode(), failure.resultCode);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailedCopy,
    ::testing::Values(
        // No SAVE bracket for the MBS: the unit's 20006 ends the copy at the table.
        Failure{"MbsWantingASaveBracket",
                "LX-900MBS.dat",
                "LX-900MBS",
                {"--needs-save"},
                {},
                8203,
                "WSETF",
                20006,
                "通信エラー",
                {"UINF", "APNS", "GSMP"},
                {"DTIM", "NSRV"},
                false,
                "WUINF, EAPNS, WGSMP"},
        // The APN is done only at 30000; a plain 20000 is a failure.
        Failure{"ApnAnsweredAsAPlainWrite",
                "LX-900MBS.dat",
                "LX-900MBS",
                {},
                {"status", "EAPNS", "2", "0"},
                8201,
                "EAPNS",
                20000,
                "通信エラー",
                {"UINF"},
                {"GSMP", "DTIM"},
                false,
                "WUINF"},
        // The unit answers the name, the table (one chunk) and the time, then is gone: the
        // network settings cannot be sent.
        Failure{"UnpluggedMidCopy",
                "LX-900AW.dat",
                "LX-900AW",
                {},
                {"unplug-after", "3"},
                8003,
                "WNETP",
                1025,
                "送信エラー",
                {},
                {},
                true,
                "WUINF, WSETF, WDTIM"},
        Failure{"NoAnswer",
                "LX-900AW.dat",
                "LX-900AW",
                {},
                {"timeout", "1"},
                8000,
                "WUINF",
                1028,
                "受信タイムアウト",
                {},
                {"DTIM", "NETP"}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vonnet
