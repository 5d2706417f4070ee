// The program's executor running commands through libvonnet-emu-comm.so, loaded the way the
// program loads its USB library, against the daemon the test fixture started (its socket in
// VONNET_EMULATOR_SOCKET). Units are plugged through the control client; other tests share
// the daemon, so each test plugs its own units and looks only at them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/protocol/CmdENCD.h"
#include "core/protocol/CmdExecuter.h"
#include "core/protocol/CmdSETF.h"
#include "core/protocol/CmdUINF.h"
#include "core/protocol/CommLibrarySettings.h"
#include "core/registration/RegInfoHeader.h"
#include "core/registration/Registration.h"
#include "emulator/client/ControlClient.h"
#include "emulator/posix/PrivateFolder.h"
#include "emulator/posix/SocketPath.h"
#include "emulator/unit/EmulatedUnit.h"

namespace vonnet::emu {
namespace {

// The daemon outlives each test and may hold other units, so the tests look for their own serials
// in a listing and do not expect exact counts.
class EndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // control_ already has its path, since members are built before SetUp, but no request has
        // been sent yet. Failing here skips the test body.
        ASSERT_NE(std::getenv(posix::kSocketEnvironment), nullptr)
            << "run through ctest: the fixture names the daemon's socket";
        library_ = LoadCommLibrary(VONNET_EMU_COMM_LIBRARY);
        ASSERT_NE(library_, nullptr) << VONNET_EMU_COMM_LIBRARY;
    }

    void TearDown() override {
        // TearDown also runs after a failed assertion, so units do not stay behind in the shared
        // daemon. Results are ignored because some tests have their unit pulled out before this
        // point.
        for (const std::uint32_t serial : plugged_) {
            control_.Unplug(serial);
        }
    }

    std::uint32_t Plug(Model model) {
        std::uint32_t serial = 0;
        const ControlOutcome outcome = control_.Plug(ModelName(model), std::nullopt, {}, serial);
        EXPECT_TRUE(outcome.ok()) << outcome.error;
        plugged_.push_back(serial);
        return serial;
    }

    // ASSERT leaves only this helper: a refused fault marks the test as failed, but the calling
    // test carries on.
    void Fault(std::uint32_t serial, const std::vector<std::string>& args) {
        const ControlOutcome outcome = control_.Fault(serial, args);
        ASSERT_TRUE(outcome.ok()) << outcome.error;
    }

    std::string Dump(std::uint32_t serial) {
        std::string text;
        const ControlOutcome outcome = control_.Dump(serial, false, false, text);
        EXPECT_TRUE(outcome.ok()) << outcome.error;
        return text;
    }

    std::vector<std::uint32_t> Listed(UnitSelector family) {
        std::vector<std::uint32_t> serials(256);
        const std::int32_t count = library_->GetSerial(serials, family);
        // A negative result is raised to 0 before the cast, which would otherwise turn it into a
        // huge size.
        serials.resize(static_cast<std::size_t>(std::max(count, 0)));
        return serials;
    }

    static std::shared_ptr<CmdWUINF> NameCommand(const std::string& name) {
        auto command = std::make_shared<CmdWUINF>();
        EXPECT_EQ(command->SetNAME(name), 0);
        return command;
    }

    ControlClient control_{posix::ConfiguredSocketPath()};
    std::unique_ptr<CommLibrary> library_;
    std::vector<std::uint32_t> plugged_;
};

TEST_F(EndToEndTest, WritesTheUnitsNameAndTheDumpShowsIt) {
    const std::uint32_t serial = Plug(Model::LX900NW);
    CmdExecuter executer(*library_);
    ASSERT_EQ(executer.Open(serial), 0);
    auto command = NameCommand("E2E-NAME");
    executer.Run(command);
    EXPECT_EQ(command->step, kStepCompleted);
    EXPECT_EQ(command->resultCode(), 20000);
    EXPECT_NE(Dump(serial).find("NAME = E2E-NAME"), std::string::npos) << Dump(serial);
}

TEST_F(EndToEndTest, ReadsTheWholeSettingsArea) {
    const std::uint32_t serial = Plug(Model::LX900AW);
    CmdExecuter executer(*library_);
    ASSERT_EQ(executer.Open(serial), 0);
    auto read = std::make_shared<CmdRSETF>();
    executer.Run(read);
    EXPECT_EQ(read->step, kStepCompleted);
    EXPECT_EQ(read->resultCode(), 20000);
    const Bytes area = read->GetDATA();
    ASSERT_EQ(area.size(), 8192u);
    // A fresh area holds an empty registration table that names its unit.
    RegInfoHeader table;
    ParseRegistration(area, table);
    // The serial inside the area ties what was read to this unit and not to another one in the
    // daemon.
    EXPECT_EQ(GetBaseSerial(table), serial);
    EXPECT_TRUE(table.groups().empty());
}

TEST_F(EndToEndTest, WritesTheSettingsAreaAndReadsItBack) {
    const std::uint32_t serial = Plug(Model::LX900DC);
    CmdExecuter executer(*library_);
    ASSERT_EQ(executer.Open(serial), 0);
    auto write = std::make_shared<CmdWSETF>();
    // The write uses 512-byte chunks, so 3000 bytes make five full ones and 440 left over. The
    // read below uses 2048, so the result cannot hang on both sides cutting at the same places.
    write->chunkSize = 512;
    write->withSave = true;
    for (std::size_t i = 0; i < 3000; ++i) {
        // The values start 0, 16, 32, 49 and repeat only after 2048 bytes, so neighbouring
        // 512-byte chunks differ and swapping them would show.
        write->data.push_back(static_cast<std::uint8_t>((i * 131) >> 3));
    }
    executer.Run(write);
    EXPECT_EQ(write->step, kStepCompleted);
    EXPECT_EQ(write->resultCode(), 20000);

    auto read = std::make_shared<CmdRSETF>();
    read->chunkSize = 2048;
    executer.Run(read);
    ASSERT_EQ(read->step, kStepCompleted);
    const Bytes area = read->GetDATA();
    ASSERT_EQ(area.size(), 8192u);
    EXPECT_TRUE(std::equal(write->data.begin(), write->data.end(), area.begin()));
}

// One case: the arguments given to Fault, then the phase where the command should stop and the
// result code it should hold.
struct Failure {
    const char* name;
    std::vector<std::string> fault;
    std::int16_t step;
    std::int32_t resultCode;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Failure's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Failure& failure, std::ostream* out) {
    *out << failure.name;
}

class FailureTest : public EndToEndTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailureTest, TheExecutorReportsTheLibrarysResult) {
    const std::uint32_t serial = Plug(Model::LX900NW);
    CmdExecuter executer(*library_);
    ASSERT_EQ(executer.Open(serial), 0);
    // Set once the link is open, so the fault is met by Run and not by Open.
    Fault(serial, GetParam().fault);
    auto read = std::make_shared<CmdRSETF>();
    // At 2048 bytes a chunk the 8192-byte area takes four chunks, which puts a stop after two in
    // the middle of the transfer.
    read->chunkSize = 2048;
    executer.Run(read);
    EXPECT_EQ(read->step, GetParam().step);
    EXPECT_EQ(read->resultCode(), GetParam().resultCode);
}

// The phase tells apart where each case ends: a busy unit at the first send, a timeout at the
// first receive. In the checksum case the decode refuses the reply, so the code is 0 and only the
// step shows what happened. The lambda's names become part of the test names, so they must be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Faults, FailureTest,
    ::testing::Values(
        Failure{"BusyIs1024", {"busy", "1"}, kPhaseFirstSend, 1024},
        Failure{"TimeoutIs1028", {"timeout", "1"}, kPhaseFirstReceive, 1028},
        // Mid-transfer: two chunks come, then the unit is gone before the third is sent.
        Failure{"UnplugAfterTwoChunks", {"unplug-after", "2"}, kPhasePollSend, 1025},
        // A wrong checksum on the first reply: the decode refuses it.
        Failure{"ChecksumStopsTheDecode", {"checksum", "1"}, kPhaseFirstDecode, 0}),
    [](const auto& param) { return std::string(param.param.name); });

struct CorruptWrite {
    const char* name;
    Model model;
    std::uint32_t chunkSize;
    bool withSave;
    std::size_t length;
};

void PrintTo(const CorruptWrite& write, std::ostream* out) {
    *out << write.name;
}

class CorruptStoreTest : public EndToEndTest, public ::testing::WithParamInterface<CorruptWrite> {};

// The write succeeds as it would on a sound unit; the read-back differs in one byte only.
TEST_P(CorruptStoreTest, TheWriteSucceedsAndTheReadBackDiffersInItsLastByte) {
    const CorruptWrite& c = GetParam();
    const std::uint32_t serial = Plug(c.model);
    Fault(serial, {"corrupt-store", "WSETF"});
    CmdExecuter executer(*library_);
    ASSERT_EQ(executer.Open(serial), 0);
    auto write = std::make_shared<CmdWSETF>();
    write->chunkSize = c.chunkSize;
    write->withSave = c.withSave;
    for (std::size_t i = 0; i < c.length; ++i) {
        write->data.push_back(static_cast<std::uint8_t>((i * 37 + 5) & 0xFF));
    }
    executer.Run(write);
    EXPECT_EQ(write->step, kStepCompleted);
    EXPECT_EQ(write->resultCode(), 20000);

    auto read = std::make_shared<CmdRSETF>();
    read->chunkSize = 2048;
    executer.Run(read);
    ASSERT_EQ(read->step, kStepCompleted);
    const Bytes area = read->GetDATA();
    ASSERT_EQ(area.size(), 8192u);
    std::vector<std::size_t> differing;
    for (std::size_t i = 0; i < c.length; ++i) {
        if (area[i] != write->data[i]) {
            differing.push_back(i);
        }
    }
    EXPECT_EQ(differing, std::vector<std::size_t>{c.length - 1});
    EXPECT_EQ(area[c.length - 1], static_cast<std::uint8_t>(write->data[c.length - 1] ^ 0xFF));
    const std::string dump = Dump(serial);
    EXPECT_NE(dump.find("faults:\n  corrupt-store WSETF\n"), std::string::npos) << dump;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CorruptStoreTest,
    ::testing::Values(CorruptWrite{"ThreeChunks", Model::LX900AW, 2048, false, 5000},
                      CorruptWrite{"DcInASaveBracket", Model::LX900DC, 512, true, 1300},
                      CorruptWrite{"OneWholeChunk", Model::LX900NW, 8192, false, 700}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(EndToEndTest, CorruptStoreKeepsTheFirstKeyChangedAndTheProbeReadsIt) {
    const std::uint32_t serial = Plug(Model::LX900NW);
    Fault(serial, {"corrupt-store", "WENCD"});
    CmdExecuter executer(*library_);
    ASSERT_EQ(executer.Open(serial), 0);
    auto write = std::make_shared<CmdWENCD>();
    ASSERT_EQ(write->SetFTP(5), 0);
    ASSERT_EQ(write->SetMAIL(7), 0);
    executer.Run(write);
    EXPECT_EQ(write->step, kStepCompleted);
    EXPECT_EQ(write->resultCode(), 20000);

    auto read = std::make_shared<CmdRENCD>();
    executer.Run(read);
    ASSERT_EQ(read->resultCode(), 20000);
    std::string ftp;
    std::string mail;
    ASSERT_EQ(read->GetValue("FTP", ftp), 0);
    ASSERT_EQ(read->GetValue("MAIL", mail), 0);
    EXPECT_EQ(ftp, "4");
    EXPECT_EQ(mail, "7");
    EXPECT_NE(Dump(serial).find("FTP = 4"), std::string::npos) << Dump(serial);
}

TEST_F(EndToEndTest, ListsTheDcApartFromTheOthers) {
    const std::uint32_t dc = Plug(Model::LX900DC);
    const std::uint32_t nw = Plug(Model::LX900NW);
    const std::uint32_t gsm = Plug(Model::LX900GSM);
    const auto lx900 = Listed(kSelectorLX900);
    const auto lx900dc = Listed(kSelectorLX900DC);
    const auto has = [](const std::vector<std::uint32_t>& list, std::uint32_t serial) {
        return std::find(list.begin(), list.end(), serial) != list.end();
    };
    EXPECT_TRUE(has(lx900dc, dc));
    EXPECT_FALSE(has(lx900, dc));
    EXPECT_TRUE(has(lx900, nw));
    EXPECT_TRUE(has(lx900, gsm));
    EXPECT_FALSE(has(lx900dc, nw));
    EXPECT_FALSE(has(lx900dc, gsm));
    // The order is checked over the whole listing, including units that other tests may have
    // plugged.
    EXPECT_TRUE(std::is_sorted(lx900.begin(), lx900.end()));
    EXPECT_GE(library_->GetConnectNum(kSelectorLX900DC), 1);
}

TEST_F(EndToEndTest, TwoUnitsAtOnceEachKeepTheirOwn) {
    const std::uint32_t first = Plug(Model::LX900NW);
    const std::uint32_t second = Plug(Model::LX900MBS);
    // Two executors share one library object, so the links are kept apart by serial. Their
    // commands alternate in each round, giving a mix-up the chance to show.
    CmdExecuter one(*library_);
    CmdExecuter two(*library_);
    ASSERT_EQ(one.Open(first), 0);
    ASSERT_EQ(two.Open(second), 0);
    for (int round = 0; round < 3; ++round) {
        auto a = NameCommand("FIRST-" + std::to_string(round));
        auto b = NameCommand("SECOND-" + std::to_string(round));
        one.Run(a);
        two.Run(b);
        EXPECT_EQ(a->resultCode(), 20000);
        EXPECT_EQ(b->resultCode(), 20000);
    }
    // Rounds run from 0 to 2, so the name left in each unit is the one ending in 2.
    EXPECT_NE(Dump(first).find("NAME = FIRST-2"), std::string::npos);
    EXPECT_NE(Dump(second).find("NAME = SECOND-2"), std::string::npos);
    EXPECT_EQ(Dump(first).find("SECOND"), std::string::npos);
}

TEST_F(EndToEndTest, AUnitUnpluggedWhileItsLinkIsOpenFailsTheNextSend) {
    const std::uint32_t serial = Plug(Model::LX900AW);
    CmdExecuter executer(*library_);
    ASSERT_EQ(executer.Open(serial), 0);
    // The unit is pulled through the control client, so the executor is not told and still counts
    // its link as open. The serial stays in plugged_, and TearDown asks for it once more.
    ASSERT_TRUE(control_.Unplug(serial).ok());
    auto command = NameCommand("AFTER");
    executer.Run(command);
    EXPECT_EQ(command->step, kPhaseFirstSend);
    // The same code as when the unit vanishes in mid-transfer, but at the first send, since no
    // chunk has passed yet. Opening the link again then fails with its own code, 1022.
    EXPECT_EQ(command->resultCode(), 1025);
    EXPECT_EQ(executer.Open(serial), 1022);
}

TEST_F(EndToEndTest, TheSocketFolderIsPrivate) {
    const std::string folder = posix::FolderOf(posix::ConfiguredSocketPath());
    struct stat status {};
    // lstat does not follow a symbolic link, so a link put in place of the folder fails the
    // directory check even if it points to a suitable one.
    ASSERT_EQ(::lstat(folder.c_str(), &status), 0) << folder;
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // The mask takes in the set-user-ID, set-group-ID and sticky bits, so the mode has to be
    // exactly 0700 with none of them set.
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_EQ(status.st_uid, ::geteuid());
    EXPECT_EQ(posix::CheckPrivateFolder(folder), "");
}

TEST_F(EndToEndTest, AChildProcessMakesItsOwnConnection) {
    const std::uint32_t serial = Plug(Model::LX900C);
    // This listing comes before the fork on purpose: it makes the parent use its connection, so
    // that the child inherits a library already in use.
    const auto before = Listed(kSelectorLX900);
    ASSERT_NE(std::find(before.begin(), before.end(), serial), before.end());
    // The parent's connection is open now; the child must not talk on it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports only through its exit status, as an assertion failing there would not
    // reach the parent. Leaving by _exit skips TearDown, which would pull out the unit the parent
    // still needs, and keeps the child from running the remaining tests.
    if (child == 0) {
        std::vector<std::uint32_t> serials(256);
        const std::int32_t count = library_->GetSerial(serials, kSelectorLX900);
        const bool found = std::find(serials.begin(), serials.begin() + std::max(count, 0),
                                     serial) != serials.begin() + std::max(count, 0);
        ::_exit(found ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only after a normal exit, so a child ended by a signal stops the
    // test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The parent lists again to show that its own connection still works after the child has used
    // the library and gone.
    const auto after = Listed(kSelectorLX900);
    EXPECT_NE(std::find(after.begin(), after.end(), serial), after.end());
}

}  // namespace
}  // namespace vonnet::emu
