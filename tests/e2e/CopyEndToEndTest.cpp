// Whole copies of the sample histories into emulated base units: the Start operation's
// controller (CopyFlow) with a scripted user, the recovery sequences, the executor and
// libvonnet-emu-comm.so, against the daemon the emulator's test fixture started (its socket
// in VONNET_EMULATOR_SOCKET). What the unit holds afterwards is read from its dump and
// compared with what the factories make of the same history.
//
// Other tests share the daemon, so the scripted wait answers the unit this test plugged
// instead of taking whichever unit the listing shows first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CopyPlan.h"
#include "MiniJson.h"
#include "app/CopyFlow.h"
#include "app/HistoryLoading.h"
#include "app/StringTable.h"
#include "client/ControlClient.h"
#include "emulator/unit/EmulatedUnit.h"
#include "history/SettingsHistory.h"
#include "identity/Serial.h"
#include "posix/SocketPath.h"
#include "protocol/CmdBase.h"
#include "protocol/CommLibrarySettings.h"
#include "recovery/ExceptionCmd.h"
#include "recovery/FactoryWSETF_LX900DC.h"
#include "recovery/FactoryWSETF_LX900MBS.h"
#include "recovery/FactoryWSETF_LX900W.h"
#include "recovery/RecoverSettings.h"
#include "registration/Registration.h"
#include "text/Base64.h"
#include "text/Cp932.h"

namespace vonnet {
namespace {

using test::JsonValue;
using Sections = std::map<std::string, std::map<std::string, std::string>>;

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

// What each written section must hold: the entries of every command the factories make of
// the history for the model, the probes and the registration write aside (the area is
// checked on its own). The emulated unit keeps EAPNS as the section APNS.
Sections ExpectedSections(const SettingsHistory& history, cli::PlanModel model) {
    const cli::CopyPlan plan = cli::BuildCopyPlan(history, model);
    EXPECT_FALSE(plan.stop.has_value());
    Sections expected;
    for (const cli::PlannedCommand& command : plan.commands) {
        if (!command.command || command.probe || command.name == "WSETF") {
            continue;
        }
        const std::string section = command.name == "EAPNS" ? "APNS" : command.name.substr(1);
        auto& keys = expected[section];
        for (const auto& [key, value] : command.command->request) {
            keys[key] = FromCp932(value);
        }
    }
    return expected;
}

// The commands in the order the plan gives them, a command repeated over several frames
// counted once.
std::vector<std::string> PlannedOrder(const SettingsHistory& history, cli::PlanModel model) {
    std::vector<std::string> order;
    for (const cli::PlannedCommand& command : cli::BuildCopyPlan(history, model).commands) {
        if (command.command) {
            order.push_back(command.name);
        }
    }
    return order;
}

// The registration step's bytes for that unit, as its model's factory fits them.
Bytes ExpectedTable(const SettingsHistory& history, cli::PlanModel model, std::uint32_t serial) {
    RegInfoHeader table;
    switch (model) {
        case cli::PlanModel::LX900NW:
        case cli::PlanModel::LX900AW:
            table = FactoryWSETF_LX900W().FittedRegistration(history, serial);
            break;
        case cli::PlanModel::LX900DC:
            table = FactoryWSETF_LX900DC().FittedRegistration(history, serial);
            break;
        case cli::PlanModel::LX900MBS:
            table = FactoryWSETF_LX900MBS().FittedRegistration(history, serial);
            break;
    }
    Bytes bytes;
    SerializeRegistration(table, bytes);
    return bytes;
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
        EXPECT_TRUE(dump.has_value()) << text;
        return dump.value_or(JsonValue{});
    }

    // The commands the unit received, in order, a command repeated at once counted once.
    std::vector<std::string> ReceivedOrder(std::uint32_t serial) {
        const std::string prefix = FormatSerial(serial) + " <- ";
        std::vector<std::string> order;
        control_.Trace(false, [&](const std::string& line) {
            if (line.starts_with(prefix)) {
                const std::string rest = line.substr(prefix.size());
                const std::string name = rest.substr(0, rest.find(' '));
                if (order.empty() || order.back() != name) {
                    order.push_back(name);
                }
            }
            return true;
        });
        return order;
    }

    CopyOutcome Copy(const SettingsHistory& history, ScriptedCopyUi& ui) {
        CopyFlow flow(ui, *library_);
        return flow.StartCopy(history);
    }

    emu::ControlClient control_{emu::posix::ConfiguredSocketPath()};
    std::unique_ptr<CommLibrary> library_;
    std::vector<std::uint32_t> plugged_;
};

struct Sequence {
    const char* name;
    const char* sample;
    const char* unitModel;
    cli::PlanModel model;
};

void PrintTo(const Sequence& sequence, std::ostream* out) {
    *out << sequence.name;
}

class SequenceCopy : public CopyEndToEnd, public ::testing::WithParamInterface<Sequence> {};

TEST_P(SequenceCopy, TheUnitHoldsWhatTheFactoriesMakeOfTheHistory) {
    const Sequence& sequence = GetParam();
    const auto history = LoadSample(sequence.sample);
    const std::uint32_t serial = Plug(sequence.unitModel);
    ScriptedCopyUi ui(serial);

    ASSERT_EQ(Copy(*history, ui), CopyOutcome::Copied);

    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0], CopyConfirmationText(history->GetHistorySerial(), serial));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, CopySuccessText(serial));
    EXPECT_EQ(ui.messages[0].style, MessageStyle::Plain);

    const JsonValue dump = Dump(serial);
    EXPECT_EQ(SectionsOf(dump), ExpectedSections(*history, sequence.model));

    const Bytes table = ExpectedTable(*history, sequence.model, serial);
    const Bytes area = DecodeBase64(dump["settingsArea"]["base64"].text);
    ASSERT_GE(area.size(), table.size());
    EXPECT_EQ(Bytes(area.begin(), area.begin() + static_cast<std::ptrdiff_t>(table.size())), table);
    EXPECT_EQ(dump["settingsArea"]["registration"]["baseSerial"].text, FormatSerial(serial));
    EXPECT_FALSE(dump["settingsArea"]["saveBracketOpen"].boolean);
    EXPECT_FALSE(dump["linkOpen"].boolean) << "the sequence closes its link";

    EXPECT_EQ(ReceivedOrder(serial), PlannedOrder(*history, sequence.model));
}

INSTANTIATE_TEST_SUITE_P(
    Models, SequenceCopy,
    ::testing::Values(Sequence{"AW", "LX-900AW.dat", "LX-900AW", cli::PlanModel::LX900AW},
                      Sequence{"NW", "LX-900NW.dat", "LX-900NW", cli::PlanModel::LX900NW},
                      Sequence{"MBS", "LX-900MBS.dat", "LX-900MBS", cli::PlanModel::LX900MBS},
                      Sequence{"DC", "LX-900DC.dat", "LX-900DC", cli::PlanModel::LX900DC}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CopyEndToEnd, AHistoryOfAnotherModelIsWrittenAsTheUnitsModelTakesIt) {
    // The AW history into an NW: the confirmation carries the caution, no WWLAN is sent,
    // and the table is fitted for the NW.
    const auto history = LoadSample("LX-900AW.dat");
    const std::uint32_t serial = Plug("LX-900NW");
    ScriptedCopyUi ui(serial);
    ASSERT_EQ(Copy(*history, ui), CopyOutcome::Copied);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_NE(ui.questions[0].find(LoadResString(2227)), std::string::npos);
    const JsonValue dump = Dump(serial);
    const Sections sections = SectionsOf(dump);
    EXPECT_EQ(sections, ExpectedSections(*history, cli::PlanModel::LX900NW));
    EXPECT_EQ(sections.count("WLAN"), 0u);
}

TEST_F(CopyEndToEnd, AnAwThatWantsASaveBracketGetsTheTableAgainInsideOne) {
    const auto history = LoadSample("LX-900AW.dat");
    const std::uint32_t serial = Plug("LX-900AW", {"--needs-save"});
    ScriptedCopyUi ui(serial);
    ASSERT_EQ(Copy(*history, ui), CopyOutcome::Copied);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, CopySuccessText(serial));

    const JsonValue dump = Dump(serial);
    // The refused chunk, then SAVE 0, the table in one chunk, SAVE with its size.
    EXPECT_EQ(dump["exchanges"]["WSETF"].text, "4");
    const Bytes table = ExpectedTable(*history, cli::PlanModel::LX900AW, serial);
    const Bytes area = DecodeBase64(dump["settingsArea"]["base64"].text);
    ASSERT_GE(area.size(), table.size());
    EXPECT_EQ(Bytes(area.begin(), area.begin() + static_cast<std::ptrdiff_t>(table.size())), table);
    // The copy went on after the table.
    EXPECT_EQ(SectionsOf(dump), ExpectedSections(*history, cli::PlanModel::LX900AW));
}

TEST_F(CopyEndToEnd, AUnitThatRefusesTheEncodingReadStillTakesTheCopy) {
    const auto history = LoadSample("LX-900AW.dat");
    const std::uint32_t serial = Plug("LX-900AW", {"--no-encd"});
    ScriptedCopyUi ui(serial);
    ASSERT_EQ(Copy(*history, ui), CopyOutcome::Copied);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, CopySuccessText(serial));

    const JsonValue dump = Dump(serial);
    Sections expected = ExpectedSections(*history, cli::PlanModel::LX900AW);
    ASSERT_EQ(expected.erase("ENCD"), 1u);
    EXPECT_EQ(SectionsOf(dump), expected);
    EXPECT_EQ(dump["exchanges"]["RENCD"].text, "1");
    EXPECT_EQ(dump["exchanges"].Find("WENCD"), nullptr);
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
    EXPECT_EQ(ui.messages[0].text,
              FailureText(failure.headline, failure.command, failure.resultCode));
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
                {"DTIM", "NSRV"}},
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
                {"GSMP", "DTIM"}},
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
                true},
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
