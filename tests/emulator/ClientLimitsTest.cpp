// What clients may cost the daemon: one that stalls in the middle of a message loses its slot
// after the read deadline, one that is merely quiet between requests keeps it, and one that
// finds every slot taken waits for a slot and is turned away in words when none comes free.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "EmulatorTestSupport.h"
#include "InProcessDaemon.h"
#include "emulator/cli/EmuCli.h"
#include "emulator/client/ControlClient.h"
#include "emulator/client/EmulatorCommLibrary.h"
#include "emulator/posix/UnixSocket.h"
#include "emulator/wire/MessageStream.h"
#include "emulator/wire/WireProtocol.h"

namespace vonnet::emu {
namespace {

using std::chrono::milliseconds;
using test::ElapsedMs;

constexpr milliseconds kDeadline{200};

posix::UnixSocket Connect(const std::string& path) {
    posix::UnixSocket socket;
    std::string error;
    EXPECT_EQ(posix::UnixSocket::Connect(path, socket, error), posix::ConnectResult::kConnected)
        << error;
    return socket;
}

// True when the daemon hangs up on the socket before the deadline, with nothing said.
bool HungUp(const posix::UnixSocket& socket, posix::Deadline deadline) {
    std::uint8_t byte = 0;
    return socket.ReadExact(std::span(&byte, 1), deadline) == posix::IoResult::kClosed;
}

posix::Deadline InFiveSeconds() {
    return posix::DeadlineIn(milliseconds(5000));
}

// The length prefix of a 2 MiB message and the first byte of its body: what a client that
// stalls at once after it began sends.
const Bytes kStalledStart = {0x00, 0x00, 0x20, 0x00, wire::kWireVersion};

ServerOptions Limits(std::size_t slots, milliseconds admissionWait) {
    ServerOptions options;
    options.maxConnections = slots;
    options.readDeadline = kDeadline;
    options.admissionWait = admissionWait;
    return options;
}

TEST(ClientLimitsTest, SixtyFourStalledClientsAreDroppedAndAListingIsAnsweredInTime) {
    test::InProcessDaemon daemon(Limits(64, milliseconds(2000)));
    ASSERT_TRUE(daemon.started()) << daemon.error();
    std::vector<posix::UnixSocket> stalled;
    for (int i = 0; i < 64; ++i) {
        stalled.push_back(Connect(daemon.socketPath()));
        ASSERT_EQ(stalled.back().WriteAll(kStalledStart, std::nullopt), posix::IoResult::kOk);
    }
    const auto start = std::chrono::steady_clock::now();
    ControlClient control(daemon.socketPath());
    std::vector<wire::UnitEntry> units;
    const ControlOutcome outcome = control.List(units);
    EXPECT_TRUE(outcome.ok()) << outcome.error;
    EXPECT_LT(ElapsedMs(start), 5000);
    const posix::Deadline deadline = InFiveSeconds();
    for (const posix::UnixSocket& socket : stalled) {
        EXPECT_TRUE(HungUp(socket, deadline));
    }
    daemon.Stop();
    EXPECT_NE(daemon.log().find(
                  "dropped a client that sent part of a message and then nothing for 200 ms"),
              std::string::npos)
        << daemon.log();
}

TEST(ClientLimitsTest, TheDeadlineCountsSilenceWithinAMessageNotQuietBetweenRequests) {
    test::InProcessDaemon daemon(Limits(4, milliseconds(1000)));
    ASSERT_TRUE(daemon.started()) << daemon.error();

    // Quiet between requests for longer than the deadline: the connection stays.
    ControlClient quiet(daemon.socketPath());
    std::vector<wire::UnitEntry> units;
    ASSERT_TRUE(quiet.List(units).ok());
    std::this_thread::sleep_for(3 * kDeadline);
    const ControlOutcome again = quiet.List(units);
    EXPECT_TRUE(again.ok()) << again.error;

    // A List request in pieces, each within the deadline of the one before, all of them
    // together longer than it: answered.
    wire::Request list;
    list.type = wire::MessageType::kList;
    const Bytes body = wire::EncodeRequest(list);
    ASSERT_EQ(body.size(), 2u);
    const posix::UnixSocket slow = Connect(daemon.socketPath());
    const std::array<Bytes, 3> pieces = {Bytes{2, 0}, Bytes{0, 0, body[0]}, Bytes{body[1]}};
    for (const Bytes& piece : pieces) {
        ASSERT_EQ(slow.WriteAll(piece, std::nullopt), posix::IoResult::kOk);
        std::this_thread::sleep_for(kDeadline / 2);
    }
    Bytes reply;
    ASSERT_EQ(wire::ReadMessage(slow, reply, posix::DeadlineIn(milliseconds(5000))),
              posix::IoResult::kOk);
    const std::optional<wire::Reply> decoded = wire::DecodeReply(reply);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->type, wire::MessageType::kUnits);

    // Silent within a message for the deadline: dropped, whether in the prefix or the body.
    const posix::UnixSocket inPrefix = Connect(daemon.socketPath());
    ASSERT_EQ(inPrefix.WriteAll(Bytes{2, 0}, std::nullopt), posix::IoResult::kOk);
    const posix::UnixSocket inBody = Connect(daemon.socketPath());
    ASSERT_EQ(inBody.WriteAll(Bytes{2, 0, 0, 0, body[0]}, std::nullopt), posix::IoResult::kOk);
    const auto start = std::chrono::steady_clock::now();
    const posix::Deadline deadline = InFiveSeconds();
    EXPECT_TRUE(HungUp(inPrefix, deadline));
    EXPECT_TRUE(HungUp(inBody, deadline));
    EXPECT_GE(ElapsedMs(start), kDeadline.count() - 20);
}

TEST(ClientLimitsTest, AClientBeyondTheSlotsIsTurnedAwayInWords) {
    test::InProcessDaemon daemon(Limits(2, milliseconds(100)));
    ASSERT_TRUE(daemon.started()) << daemon.error();
    std::vector<wire::UnitEntry> units;
    auto first = std::make_unique<ControlClient>(daemon.socketPath());
    ControlClient second(daemon.socketPath());
    ASSERT_TRUE(first->List(units).ok());
    ASSERT_TRUE(second.List(units).ok());

    const std::string refusal =
        "the daemon refused the connection: too many clients (2 are served at once); try "
        "again later";
    ControlClient third(daemon.socketPath());
    ControlOutcome outcome = third.List(units);
    EXPECT_EQ(outcome.status, wire::OutcomeStatus::kFailed);
    EXPECT_EQ(outcome.error, refusal);
    // Following the trace is refused the same way, not taken for a trace that ended.
    outcome = third.Trace(true, [](const std::string&) { return true; });
    EXPECT_EQ(outcome.status, wire::OutcomeStatus::kFailed);
    EXPECT_EQ(outcome.error, refusal);

    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string> args = {"list", "--socket", daemon.socketPath()};
    EXPECT_EQ(cli::RunEmu(args, out, err), cli::kExitFailed);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "vonnet-emu: " + refusal + "\n");

    // The library, turned away, answers as with no daemon running.
    EmulatorCommLibrary library([path = daemon.socketPath()] { return path; });
    EXPECT_EQ(library.GetConnectNum(kSelectorLX900), 0);
    EXPECT_EQ(library.OpenUSBComm(0x00A00001), kCommUsbOpenError);

    // A slot that comes free is taken again.
    first.reset();
    EXPECT_TRUE(
        test::WaitUntil([&] { return ControlClient(daemon.socketPath()).List(units).ok(); }));
    daemon.Stop();
    EXPECT_NE(daemon.log().find("refused a client: 2 clients are connected already"),
              std::string::npos)
        << daemon.log();
}

TEST(ClientLimitsTest, AClientWaitingForASlotIsServedWhenOneComesFree) {
    test::InProcessDaemon daemon(Limits(1, milliseconds(10000)));
    ASSERT_TRUE(daemon.started()) << daemon.error();
    std::vector<wire::UnitEntry> units;
    std::optional<ControlClient> holder(std::in_place, daemon.socketPath());
    ASSERT_TRUE(holder->List(units).ok());

    ControlOutcome waited{wire::OutcomeStatus::kFailed, "not run"};
    std::thread waiting([&] {
        std::vector<wire::UnitEntry> listed;
        waited = ControlClient(daemon.socketPath()).List(listed);
    });
    std::this_thread::sleep_for(kDeadline);
    const auto freed = std::chrono::steady_clock::now();
    holder.reset();
    waiting.join();
    EXPECT_TRUE(waited.ok()) << waited.error;
    EXPECT_LT(ElapsedMs(freed), 5000);
}

}  // namespace
}  // namespace vonnet::emu
