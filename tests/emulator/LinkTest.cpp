// Links through the daemon: who may use them, what a unit that is gone answers, faults in
// the middle of a transfer, reply delays that hold up nobody else, a daemon that restarts
// or stops, and clients that misbehave or belong to another user.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

#include "EmulatorTestSupport.h"
#include "InProcessDaemon.h"
#include "ManualDelayClock.h"
#include "core/identity/Serial.h"
#include "core/protocol/CmdExecuter.h"
#include "core/protocol/CmdSETF.h"
#include "core/protocol/CmdUINF.h"
#include "core/protocol/Frame.h"
#include "emulator/client/ControlClient.h"
#include "emulator/client/EmulatorCommLibrary.h"
#include "emulator/unit/EmulatedUnit.h"
#include "emulator/unit/UnitStatus.h"
#include "emulator/wire/MessageStream.h"

namespace vonnet::emu {
namespace {

using std::chrono::milliseconds;
using test::ElapsedMs;
using test::ManualDelayClock;
using test::WaitUntil;
using test::WuinfFrame;

// The reply delays of these daemons pass only as the test moves their clock.
ServerOptions OnClock(std::shared_ptr<ManualDelayClock> clock) {
    ServerOptions options;
    options.delayClock = std::move(clock);
    return options;
}

// A call on a thread of its own, joined however the test ends, so that a failed check
// cannot leave the thread running.
class Background {
  public:
    explicit Background(std::function<void()> call) : thread_(std::move(call)) {}
    ~Background() { Join(); }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;
    void Join() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

  private:
    std::thread thread_;
};

class LinkTest : public ::testing::Test {
  protected:
    // A failed assertion here keeps the test body from running against a daemon that is not there.
    void SetUp() override { ASSERT_TRUE(daemon_.started()) << daemon_.error(); }

    // Passes no serial, so a test must go on with the returned one. EXPECT is used because ASSERT
    // cannot stand in a function that returns a value; after a failed plug the caller may carry on
    // with serial 0.
    std::uint32_t Plug(Model model) {
        std::uint32_t plugged = 0;
        const ControlOutcome outcome = control_.Plug(ModelName(model), std::nullopt, {}, plugged);
        EXPECT_TRUE(outcome.ok()) << outcome.error;
        return plugged;
    }

    // The assertion ends only this helper: a test whose fault was refused fails but still runs on.
    void Fault(std::uint32_t serial, const std::vector<std::string>& args) {
        const ControlOutcome outcome = control_.Fault(serial, args);
        ASSERT_TRUE(outcome.ok()) << outcome.error;
    }

    bool Listed(std::uint32_t serial) {
        std::vector<wire::UnitEntry> units;
        EXPECT_TRUE(control_.List(units).ok());
        return std::any_of(units.begin(), units.end(),
                           [&](const wire::UnitEntry& unit) { return unit.serial == serial; });
    }

    // False both for a closed link and for a unit that is not listed at all, so a test that needs
    // the difference has to ask Listed() too.
    bool LinkOpen(std::uint32_t serial) {
        std::vector<wire::UnitEntry> units;
        EXPECT_TRUE(control_.List(units).ok());
        return std::any_of(units.begin(), units.end(), [&](const wire::UnitEntry& unit) {
            return unit.serial == serial && unit.linkOpen;
        });
    }

    // A second library has a connection of its own, which is what makes it a stranger to links
    // that library_ opened. The path is copied into the callback, so the callback does not depend
    // on the daemon's string.
    EmulatorCommLibrary NewLibrary() {
        return EmulatorCommLibrary([path = daemon_.socketPath()] { return path; });
    }

    const std::shared_ptr<ManualDelayClock> clock_ = std::make_shared<ManualDelayClock>();
    test::InProcessDaemon daemon_{OnClock(clock_)};
    ControlClient control_{daemon_.socketPath()};
    EmulatorCommLibrary library_{[path = daemon_.socketPath()] { return path; }};
    Bytes buffer_ = Bytes(65536);
};

// While library_ holds the link, another connection gets the open error from all four calls.
// CloseComm matters most: LinkOpen() afterwards shows that the refused close did not end the
// owner's link.
TEST_F(LinkTest, ALinkBelongsToTheProcessThatOpenedItUntilItGoes) {
    const std::uint32_t serial = Plug(Model::LX900NW);
    ASSERT_EQ(library_.OpenUSBComm(serial), 0);

    // Another process (its own connection) cannot take or use the link.
    {
        EmulatorCommLibrary other = NewLibrary();
        EXPECT_EQ(other.OpenUSBComm(serial), kCommUsbOpenError);
        EXPECT_EQ(other.SendComm(serial, WuinfFrame("OTHER")), kCommUsbOpenError);
        EXPECT_EQ(other.RecvComm(serial, buffer_, 5), kCommUsbOpenError);
        EXPECT_EQ(other.CloseComm(serial), kCommUsbOpenError);
    }
    EXPECT_TRUE(LinkOpen(serial));
    ASSERT_EQ(library_.SendComm(serial, WuinfFrame("MINE")), 0);
    EXPECT_GT(library_.RecvComm(serial, buffer_, 5), 0);
    EXPECT_EQ(library_.CloseComm(serial), 0);
    EXPECT_FALSE(LinkOpen(serial));

    // A process that ends with its link open leaves it closed behind it.
    {
        EmulatorCommLibrary other = NewLibrary();
        ASSERT_EQ(other.OpenUSBComm(serial), 0);
        EXPECT_EQ(library_.OpenUSBComm(serial), kCommUsbOpenError);
    }
    // The daemon notices the hang-up on its own thread, some time after the other library is
    // destroyed, so this polls instead of checking once.
    EXPECT_TRUE(WaitUntil([&] { return !LinkOpen(serial); }));
    EXPECT_EQ(library_.OpenUSBComm(serial), 0);
}

// One WSETF exchange on the link: the reply's status and detail as status * 10000 + detail.
std::int32_t AreaExchange(EmulatorCommLibrary& library, std::uint32_t serial,
                          const ParamMap& entries, Bytes* data = nullptr) {
    const bool read = entries.count("SIZE") != 0;
    if (library.SendComm(serial, EncodeFrame(read ? "RSETF" : "WSETF", entries)) != 0) {
        return -1;
    }
    Bytes reply(65536);
    const std::int32_t received = library.RecvComm(serial, reply, 5);
    if (received <= 0) {
        return received;
    }
    reply.resize(static_cast<std::size_t>(received));
    Bytes payload;
    DecodedPayload decoded;
    std::uint16_t status = 0;
    std::uint16_t detail = 0;
    if (ExtractPayload(reply, payload) != 0 || DecodePayload(payload, decoded) != 0 ||
        DecodeStatus(decoded.entries["STATUS"], status, detail) != 0) {
        return -2;
    }
    if (data != nullptr) {
        const std::string& text = decoded.entries["DATA"];
        data->assign(text.begin(), text.end());
    }
    return std::int32_t{status} * 10000 + detail;
}

// How a link ends before its SAVE bracket is closed.
enum class LinkEnd { kClosed, kProcessGone };

class SaveBracketTest : public LinkTest, public ::testing::WithParamInterface<LinkEnd> {};

TEST_P(SaveBracketTest, ABracketEndsWithItsLinkAndNoOtherLinkCommitsIt) {
    const std::uint32_t serial = Plug(Model::LX900AW);
    Bytes before;
    {
        EmulatorCommLibrary reader = NewLibrary();
        ASSERT_EQ(reader.OpenUSBComm(serial), 0);
        ASSERT_EQ(AreaExchange(reader, serial, {{"OFFSET", "0"}, {"SIZE", "16"}}, &before), 20000);
    }
    ASSERT_EQ(before.size(), 16u);

    auto writer =
        std::make_unique<EmulatorCommLibrary>([path = daemon_.socketPath()] { return path; });
    ASSERT_EQ(writer->OpenUSBComm(serial), 0);
    ASSERT_EQ(AreaExchange(*writer, serial, {{"SAVE", "0"}}), 20000);
    ASSERT_EQ(AreaExchange(*writer, serial, {{"OFFSET", "0"}, {"DATA", "DEAD"}}), 20000);
    if (GetParam() == LinkEnd::kClosed) {
        ASSERT_EQ(writer->CloseComm(serial), 0);
    } else {
        writer.reset();
    }
    ASSERT_TRUE(WaitUntil([&] { return !LinkOpen(serial); }));

    // Another link's lone closing SAVE finds no bracket open, and the area is as it was.
    EmulatorCommLibrary other = NewLibrary();
    ASSERT_EQ(other.OpenUSBComm(serial), 0);
    EXPECT_EQ(AreaExchange(other, serial, {{"SAVE", "4"}}), 20000 + kDetailSaveNotOpen);
    Bytes after;
    ASSERT_EQ(AreaExchange(other, serial, {{"OFFSET", "0"}, {"SIZE", "16"}}, &after), 20000);
    EXPECT_EQ(after, before);

    std::vector<std::string> lines;
    ASSERT_TRUE(control_
                    .Trace(false,
                           [&](const std::string& line) {
                               lines.push_back(line);
                               return true;
                           })
                    .ok());
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(),
                   FormatSerial(serial) + " <- (link closed: SAVE bracket of 4 bytes discarded)"),
        1);
}

INSTANTIATE_TEST_SUITE_P(LinkEnds, SaveBracketTest,
                         ::testing::Values(LinkEnd::kClosed, LinkEnd::kProcessGone),
                         [](const ::testing::TestParamInfo<LinkEnd>& end) {
                             return end.param == LinkEnd::kClosed ? "Closed" : "ProcessGone";
                         });

// Each library call has its own answer for a unit that is gone: the send fails, the receive times
// out as if no reply came, and the clear reports an open error. The executer then turns the failed
// send into 1025 at its first phase, and a new open into 1022.
TEST_F(LinkTest, AUnitUnpluggedWithItsLinkOpenAnswersAsGone) {
    const std::uint32_t serial = Plug(Model::LX900NW);
    // The executer works through library_, so the link it opens is the same one the direct calls
    // below use.
    CmdExecuter executer(library_);
    ASSERT_EQ(executer.Open(serial), 0);
    ASSERT_TRUE(control_.Unplug(serial).ok());

    EXPECT_EQ(library_.SendComm(serial, WuinfFrame("GONE")), kCommSendError);
    EXPECT_EQ(library_.RecvComm(serial, buffer_, 5), kCommReceiveTimeout);
    EXPECT_EQ(library_.ClearCommBuf(serial, 1), kCommUsbOpenError);

    auto command = std::make_shared<CmdWUINF>();
    command->SetNAME("GONE");
    executer.Run(command);
    EXPECT_EQ(command->step, kPhaseFirstSend);
    EXPECT_EQ(command->resultCode(), 1025);
    EXPECT_EQ(executer.Open(serial), 1022);

    // Unplugging twice is an error with a message, not a silent success.
    const ControlOutcome again = control_.Unplug(serial);
    EXPECT_EQ(again.status, wire::OutcomeStatus::kFailed);
    EXPECT_EQ(again.error, "no unit with serial " + FormatSerial(serial) + " is plugged");
}

// One fault and where it must stop a chunked read: the phase reached, the result code, and whether
// the unit is still listed afterwards.
struct MidTransferFault {
    const char* name;
    std::vector<std::string> fault;
    std::int16_t step;
    std::int32_t resultCode;
    bool unitStays;
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of the
// raw bytes of the struct.
void PrintTo(const MidTransferFault& fault, std::ostream* out) {
    *out << fault.name;
}

class MidTransferTest : public LinkTest, public ::testing::WithParamInterface<MidTransferFault> {};

// The link is opened before the fault is set, so the fault meets the read itself and not the open.
// The chunk size of 2048 makes the read span several exchanges, which the unplug case needs: with
// two chunks or fewer it would end before the third send.
TEST_P(MidTransferTest, StopsTheReadAtItsPhaseWithTheLibrarysResult) {
    const std::uint32_t serial = Plug(Model::LX900MBS);
    CmdExecuter executer(library_);
    ASSERT_EQ(executer.Open(serial), 0);
    Fault(serial, GetParam().fault);

    auto read = std::make_shared<CmdRSETF>();
    read->chunkSize = 2048;
    executer.Run(read);
    EXPECT_EQ(read->step, GetParam().step);
    EXPECT_EQ(read->resultCode(), GetParam().resultCode);
    EXPECT_EQ(read->status, 0);
    EXPECT_EQ(Listed(serial), GetParam().unitStays);
}

// The last argument makes the case's name part of the test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, MidTransferTest,
    ::testing::Values(
        // Two chunks answered, then the unit is gone: the third chunk cannot be sent.
        MidTransferFault{"UnplugAfterTwo", {"unplug-after", "2"}, kPhasePollSend, 1025, false},
        MidTransferFault{"TimeoutFirst", {"timeout", "1"}, kPhaseFirstReceive, 1028, true},
        MidTransferFault{"BusyFirst", {"busy", "1"}, kPhaseFirstSend, 1024, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LinkTest, AReplyDelayHoldsUpOnlyItsOwnUnit) {
    const std::uint32_t slow = Plug(Model::LX900NW);
    const std::uint32_t quick = Plug(Model::LX900AW);
    Fault(slow, {"delay", "1500"});
    EmulatorCommLibrary other = NewLibrary();
    ASSERT_EQ(library_.OpenUSBComm(slow), 0);
    ASSERT_EQ(other.OpenUSBComm(quick), 0);
    ASSERT_EQ(library_.SendComm(slow, WuinfFrame("SLOW")), 0);

    std::atomic<std::int32_t> slowResult{1};
    Background waiting([&] {
        Bytes reply(65536);
        slowResult = library_.RecvComm(slow, reply, 5);
    });
    ASSERT_TRUE(clock_->AwaitWaiting(1)) << "the slow reply is not being waited for";

    // The slow unit's delay has not moved at all, and still the other unit answers.
    CmdExecuter executer(other);
    executer.Open(quick);
    auto command = std::make_shared<CmdWUINF>();
    command->SetNAME("QUICK");
    executer.Run(command);
    EXPECT_EQ(command->resultCode(), 20000);
    EXPECT_EQ(slowResult.load(), 1) << "the slow reply came too early";

    clock_->Advance(milliseconds(1499));
    EXPECT_EQ(clock_->waiting(), 1u) << "the slow reply came before its delay was up";
    clock_->Advance(milliseconds(1));
    EXPECT_EQ(clock_->waiting(), 0u) << "the slow reply is still held after its delay";
    waiting.Join();
    EXPECT_GT(slowResult.load(), 0);
}

TEST_F(LinkTest, AReplyLaterThanTheTimeOutIsATimeOutAndStaysPending) {
    const std::uint32_t serial = Plug(Model::LX900NW);
    ASSERT_EQ(library_.OpenUSBComm(serial), 0);
    Fault(serial, {"delay", "3000"});
    ASSERT_EQ(library_.SendComm(serial, WuinfFrame("LATE")), 0);
    std::atomic<std::int32_t> result{1};
    Background receiving([&] {
        Bytes reply(65536);
        result = library_.RecvComm(serial, reply, 1);
    });
    ASSERT_TRUE(clock_->AwaitWaiting(1)) << "the late reply is not being waited for";
    // The wait lasts the time-out, not the delay.
    clock_->Advance(milliseconds(999));
    EXPECT_EQ(clock_->waiting(), 1u) << "gave up before the time-out";
    clock_->Advance(milliseconds(1));
    EXPECT_EQ(clock_->waiting(), 0u) << "still waiting after the time-out";
    receiving.Join();
    EXPECT_EQ(result.load(), kCommReceiveTimeout);
    // The late reply is still there for the next receive, unless cleared first.
    Fault(serial, {"delay", "0"});
    EXPECT_GT(library_.RecvComm(serial, buffer_, 1), 0);
    ASSERT_EQ(library_.SendComm(serial, WuinfFrame("LATE")), 0);
    EXPECT_EQ(library_.ClearCommBuf(serial, 1), 0);
    EXPECT_EQ(library_.RecvComm(serial, buffer_, 1), kCommReceiveTimeout);
}

// A reply that does not fit is neither cut nor kept: the 0xAA filling shows that the small buffer
// was not written to, and the next receive times out because the reply is gone. An empty buffer is
// refused for its size even with nothing pending.
TEST_F(LinkTest, AReplyLargerThanTheBufferIsRefusedAndDiscarded) {
    const std::uint32_t serial = Plug(Model::LX900NW);
    ASSERT_EQ(library_.OpenUSBComm(serial), 0);
    ASSERT_EQ(library_.SendComm(serial, WuinfFrame("BIG")), 0);
    Bytes small(4, 0xAA);
    EXPECT_EQ(library_.RecvComm(serial, small, 5), kCommReceivedSizeInvalid);
    EXPECT_EQ(small, Bytes(4, 0xAA));
    EXPECT_EQ(library_.RecvComm(serial, buffer_, 1), kCommReceiveTimeout);
    Bytes none;
    EXPECT_EQ(library_.RecvComm(serial, none, 1), kCommReceivedSizeInvalid);
}

// Tries both ends of the range: 65537 bytes, one more than a frame may have, and none at all.
TEST_F(LinkTest, FramesBeyondTheBoundsAreNotSent) {
    const std::uint32_t serial = Plug(Model::LX900NW);
    ASSERT_EQ(library_.OpenUSBComm(serial), 0);
    EXPECT_EQ(library_.SendComm(serial, Bytes(65537, 0x02)), kCommSendError);
    EXPECT_EQ(library_.SendComm(serial, Bytes{}), kCommSendError);
    // The link is still good after them.
    EXPECT_EQ(library_.SendComm(serial, WuinfFrame("AFTER")), 0);
    EXPECT_GT(library_.RecvComm(serial, buffer_, 5), 0);
}

TEST_F(LinkTest, TheLibraryReconnectsToARestartedDaemon) {
    // This first call connects the library to the old daemon, so that the later calls start from a
    // connection the restart has cut. The count goes from 0 to 1 because the new daemon has just
    // the unit plugged into it here.
    EXPECT_EQ(library_.GetConnectNum(kSelectorLX900), 0);
    daemon_.Restart();
    ASSERT_TRUE(daemon_.started()) << daemon_.error();
    ControlClient control(daemon_.socketPath());
    std::uint32_t serial = 0;
    ASSERT_TRUE(control.Plug("LX-900NW", std::nullopt, {}, serial).ok());
    EXPECT_EQ(library_.GetConnectNum(kSelectorLX900), 1);
    EXPECT_EQ(library_.OpenUSBComm(serial), 0);
}

TEST_F(LinkTest, StoppingEndsAWaitForADelayedReplyAtOnce) {
    const std::uint32_t serial = Plug(Model::LX900NW);
    ASSERT_EQ(library_.OpenUSBComm(serial), 0);
    Fault(serial, {"delay", "60000"});
    ASSERT_EQ(library_.SendComm(serial, WuinfFrame("STOP")), 0);
    std::atomic<std::int32_t> result{1};
    Background waiting([&] {
        Bytes reply(65536);
        result = library_.RecvComm(serial, reply, 60);
    });
    ASSERT_TRUE(clock_->AwaitWaiting(1)) << "the delayed reply is not being waited for";
    const auto start = std::chrono::steady_clock::now();
    // The clock stands still: only the stop can end the wait.
    daemon_.Stop();
    waiting.Join();
    EXPECT_EQ(result.load(), kCommReceiveTimeout);
    EXPECT_LT(ElapsedMs(start), 2000);
    EXPECT_EQ(clock_->waiting(), 0u);
    EXPECT_FALSE(std::filesystem::exists(daemon_.socketPath()));
}

// Here a client ends the daemon, not the fixture. The fixture still holds the Server and its
// thread, so its destructor stops and joins them as usual.
TEST_F(LinkTest, StopRequestEndsTheDaemonAndRemovesItsSocket) {
    EXPECT_TRUE(control_.Stop().ok());
    // Stop returns once the daemon has hung up, its socket gone.
    EXPECT_FALSE(std::filesystem::exists(daemon_.socketPath()));
    std::vector<wire::UnitEntry> units;
    EXPECT_EQ(ControlClient(daemon_.socketPath()).List(units).status, wire::OutcomeStatus::kFailed);
}

// A raw connection to the daemon, for bytes no client of ours would send.
posix::UnixSocket RawConnection(const std::string& path) {
    // A failed connect is reported by EXPECT, and the caller still gets the unconnected socket.
    posix::UnixSocket socket;
    std::string error;
    EXPECT_EQ(posix::UnixSocket::Connect(path, socket, error), posix::ConnectResult::kConnected)
        << error;
    return socket;
}

// True only if the peer closes within 5 s without sending anything; a byte received or a timeout
// gives false.
bool HungUp(const posix::UnixSocket& socket) {
    std::uint8_t byte = 0;
    return socket.ReadExact(std::span(&byte, 1), posix::DeadlineIn(std::chrono::seconds(5))) ==
           posix::IoResult::kClosed;
}

// Three connections each break the protocol in another way and must be hung up on. The link that
// library_ opened beforehand must still carry a frame and its reply.
TEST_F(LinkTest, AMalformedRequestCostsOnlyItsOwnConnection) {
    const std::uint32_t serial = Plug(Model::LX900NW);
    ASSERT_EQ(library_.OpenUSBComm(serial), 0);

    const posix::UnixSocket garbage = RawConnection(daemon_.socketPath());
    // Type 5 is Send, whose serial takes four bytes; the body ends after two of them.
    ASSERT_EQ(wire::WriteMessage(garbage, Bytes{wire::kWireVersion, 5, 1, 2}, std::nullopt),
              posix::IoResult::kOk);
    EXPECT_TRUE(HungUp(garbage));

    // A length beyond the bound: dropped before any body is read.
    const posix::UnixSocket huge = RawConnection(daemon_.socketPath());
    // These four bytes are a little-endian length of 0x7FFFFFFF, with no body behind it.
    ASSERT_EQ(huge.WriteAll(Bytes{0xFF, 0xFF, 0xFF, 0x7F}, std::nullopt), posix::IoResult::kOk);
    EXPECT_TRUE(HungUp(huge));

    // A request of the other direction.
    const posix::UnixSocket backwards = RawConnection(daemon_.socketPath());
    // The body is well formed as a reply, so it is refused for its type alone.
    wire::Reply reply;
    reply.type = wire::MessageType::kResult;
    ASSERT_EQ(wire::WriteMessage(backwards, wire::EncodeReply(reply), std::nullopt),
              posix::IoResult::kOk);
    EXPECT_TRUE(HungUp(backwards));

    EXPECT_EQ(library_.SendComm(serial, WuinfFrame("STILL")), 0);
    EXPECT_GT(library_.RecvComm(serial, buffer_, 5), 0);
    // The server's thread may write to the log until it is joined, so the daemon is stopped before
    // log() is read.
    daemon_.Stop();
    EXPECT_NE(daemon_.log().find("dropped a client that sent a malformed request"),
              std::string::npos);
}

TEST_F(LinkTest, TraceShowsRecentFramesAndFollowsNewOnes) {
    const std::uint32_t serial = Plug(Model::LX900NW);
    CmdExecuter executer(library_);
    ASSERT_EQ(executer.Open(serial), 0);
    auto command = std::make_shared<CmdWUINF>();
    command->SetNAME("TRACED");
    executer.Run(command);

    std::vector<std::string> lines;
    ASSERT_TRUE(control_
                    .Trace(false,
                           [&](const std::string& line) {
                               lines.push_back(line);
                               return true;
                           })
                    .ok());
    const std::string id = FormatSerial(serial);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], id + " plugged LX-900NW");
    EXPECT_EQ(lines[1].rfind(id + " <- WUINF", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind(id + " -> WUINF", 0), 0u) << lines[2];
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("TRACED"), std::string::npos) << "values are not traced: " << line;
    }

    // A follower gets the recent lines, then the new ones as they come. The unplugging
    // waits until the follower has had every recent line, so its line can only come as a
    // new one.
    std::atomic<std::size_t> followed{0};
    std::atomic<bool> sawNewAfterRecent{false};
    ControlClient follower(daemon_.socketPath());
    Background following([&] {
        follower.Trace(true, [&](const std::string& line) {
            if (line.find("unplugged") != std::string::npos) {
                sawNewAfterRecent = followed.load() >= lines.size();
                return false;
            }
            ++followed;
            return true;
        });
    });
    EXPECT_TRUE(WaitUntil([&] { return followed.load() >= lines.size(); }))
        << "the follower had " << followed.load() << " of " << lines.size() << " recent lines";
    ASSERT_TRUE(control_.Unplug(serial).ok());
    following.Join();
    EXPECT_TRUE(sawNewAfterRecent.load());
}

// The child takes on user 65534, connects and sends a valid request, so its user is the one thing
// to refuse it for. Its exit code carries the verdict: 0 means refused, and the others are spelled
// out at the check.
TEST_F(LinkTest, RefusesAClientOfAnotherUser) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a client of another user needs root to start";
    }
    // Only the peer check stands in the way here: the folder and socket are opened up after
    // the daemon took them (it checks its folder once, at start).
    ASSERT_EQ(::chmod(daemon_.folder().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(daemon_.socketPath().c_str(), 0777), 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address is filled in before the fork, since the child may only make system calls. It
    // starts zeroed and one byte is held back, so the path stays terminated.
    std::strncpy(address.sun_path, daemon_.socketPath().c_str(), sizeof(address.sun_path) - 1);
    // The child makes only system calls: the parent has threads, so nothing else is safe.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Each path in the child ends in _exit, which skips the parent's exit handlers and
    // destructors, the daemon's among them.
    if (child == 0) {
        // The group goes first: once the user is no longer root, changing the group would be
        // refused.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(10);
        }
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 ||
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            ::_exit(11);
        }
        // A List request; a daemon that admitted us would answer it.
        const std::uint8_t request[] = {2, 0, 0, 0, wire::kWireVersion, 12};
        // The request is a little-endian length of 2, then version and type. MSG_NOSIGNAL makes a
        // connection already closed a plain error; a SIGPIPE would kill the child and fail the
        // WIFEXITED check.
        if (::send(fd, request, sizeof(request), MSG_NOSIGNAL) != sizeof(request)) {
            ::_exit(0);  // already hung up on
        }
        std::uint8_t reply[64];
        const ssize_t got = ::recv(fd, reply, sizeof(reply), 0);
        ::_exit(got <= 0 ? 0 : 12);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no setuid, 11: no connect, 12: was answered";
    daemon_.Stop();
    EXPECT_NE(daemon_.log().find("refused a client of user 65534"), std::string::npos)
        << daemon_.log();
}

}  // namespace
}  // namespace vonnet::emu
