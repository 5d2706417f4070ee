// The exchange trace: what it writes per call, that secrets never appear, and that it is
// switched on only when asked for (the programs ask when started with VONNET_TRACE=1).
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ProbeCommand.h"
#include "core/base/Format.h"
#include "core/base/SecretKeys.h"
#include "core/protocol/CmdExecuter.h"
#include "core/protocol/ExchangeTrace.h"
#include "core/protocol/Frame.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeCommLibrary.h"
#include "tests/support/TempDir.h"

namespace vonnet {
namespace {

using test::kProbeSerial;

// A final newline adds no empty entry, because getline stops there: "a\nb\n" gives two lines. That
// lets a test compare a whole trace with a list.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class Trace : public ::testing::Test {
  protected:
    Trace() { fake.AddUnit(kSelectorLX900, kProbeSerial); }

    test::FakeCommLibrary fake;
    test::FakeClock clock;
    std::ostringstream out;
    // The wrapper is built from fake and out, so it must stay declared after them: members are
    // built in declaration order and destroyed in reverse.
    TracingCommLibrary traced{fake, out};
};

TEST_F(Trace, PasswordNeverAppearsInEitherDirection) {
    auto command = std::make_shared<test::ProbeCommand>("WNETP");
    command->encodeRequest = true;
    command->SetValue("IP", "192.168.0.1");
    command->SetValue("PW", "secret123");
    // The unit echoes the password back.
    fake.QueueReply(test::ReplyFrame("WNETP", 2, 0, command->request));
    {
        // No call here closes the link, yet the expected trace ends with a close line, so out is
        // read only after the executor's block has ended.
        CmdExecuter executor(traced, clock);
        ASSERT_EQ(executor.Open(kProbeSerial), 0);
        executor.Run(command);
    }
    ASSERT_EQ(command->step, 18) << "the trace must pass results through unchanged";
    ASSERT_EQ(command->request.at("PW"), "secret123");

    const std::string trace = out.str();
    EXPECT_EQ(trace.find("secret123"), std::string::npos) << trace;
    // These bytes are the ASCII codes of "secret", the start of the password, in the spacing the
    // trace uses for hex.
    EXPECT_EQ(trace.find("73 65 63 72 65 74"), std::string::npos) << "nor in hex: " << trace;
    // The number in brackets is the value's length, 11 for the address. A masked entry carries
    // none, so the trace does not give away how long the password is.
    const std::vector<std::string> expected{
        "open 00A60001: 0",
        "-> 00A60001 WNETP IP(11)=\"192.168.0.1\" PW=********",
        "<- 00A60001 WNETP IP(11)=\"192.168.0.1\" PW=******** STATUS(9)=\"0002 0000\"",
        "close 00A60001: 0",
    };
    EXPECT_EQ(Lines(trace), expected);
}

TEST_F(Trace, EverySecretKeyIsMasked) {
    for (const std::string_view key : kSecretKeys) {
        EXPECT_EQ(DescribeEntry(key, "hunter2"), std::string(key) + "=" + std::string(kSecretMask));
    }
    // Keys are matched whole: "PWX" starts with the secret key "PW" and is still shown.
    EXPECT_EQ(DescribeEntry("PWX", "shown"), "PWX(5)=\"shown\"");
}

TEST_F(Trace, BinaryValuesShowAHexPrefixOnly) {
    std::string data(2048, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<char>(i & 0xFF);
    }
    const std::string line = DescribeFrame(EncodeFrame("WSETF", {{"DATA", data}, {"OFFSET", "0"}}));

    // The bracket gives the full 2048 bytes while the dump stops after 32, at 1F. Searching for
    // position 0 checks how the line starts.
    EXPECT_EQ(line.find("WSETF DATA(2048)=<00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 "
                        "12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F ...> OFFSET(1)=\"0\""),
              0u)
        << line;
    EXPECT_LT(line.size(), 200u);
}

TEST_F(Trace, LongTextIsCutAndQuotesAreEscaped) {
    const std::string text(100, 'a');
    EXPECT_EQ(DescribeEntry("NAME", text), "NAME(100)=\"" + std::string(64, 'a') + "\"...");
    // The length counts the value as it was sent, 8 characters, without the backslashes added for
    // display.
    EXPECT_EQ(DescribeEntry("NAME", "say \"hi\""), "NAME(8)=\"say \\\"hi\\\"\"");
    // Code page 932 text is not ASCII: shown as bytes.
    EXPECT_EQ(DescribeEntry("NAME", "\x83\x65"), "NAME(2)=<83 65>");
    EXPECT_EQ(DescribeEntry("NAME", ""), "NAME(0)=\"\"");
}

TEST_F(Trace, StrangeNamesAndKeysAreEscaped) {
    // A raw newline in a name would split one frame over two trace lines, so it is written as
    // \x0A.
    const std::string line = DescribeFrame(EncodeFrame("W\nX", {{"K\x01", "v"}}));
    EXPECT_EQ(line, "W\\x0AX K\\x01(1)=\"v\"");
}

TEST_F(Trace, UndecodableFrameShowsOnlyItsLengthCodeAndStart) {
    // A password inside a reply whose checksum is wrong must not leak through the hex.
    Bytes frame = test::ReplyFrame("WNETP", 2, 0, {{"PW", "secret123"}});
    // XOR with 0xFF flips all eight bits, so the last byte changes whatever the checksum was.
    frame.back() = static_cast<std::uint8_t>(frame.back() ^ 0xFF);
    const std::string line = DescribeFrame(frame);
    // Eight bytes are shown, and they end at "WNET" inside the command name, before any key or
    // value. The third depends on the frame, so it is taken from there.
    EXPECT_EQ(line, "undecodable frame (" + std::to_string(frame.size()) +
                        " bytes, code 42) <54 32 " + FormatText("%02X", {std::int64_t{frame[2]}}) +
                        " 00 57 4E 45 54 ...>");
    EXPECT_EQ(DescribeFrame(Bytes{}), "undecodable frame (0 bytes, code 21) <>");
    EXPECT_EQ(DescribeFrame(Bytes{'X', '2'}), "undecodable frame (2 bytes, code 20) <58 32>");
}

TEST_F(Trace, FailuresAndListingsAreTracedWithTheirResults) {
    fake.QueueSendResult(kCommSendError);
    ASSERT_EQ(traced.OpenUSBComm(kProbeSerial), 0);
    EXPECT_EQ(traced.SendComm(kProbeSerial, EncodeFrame("RENCD", {})), kCommSendError);
    EXPECT_EQ(traced.RecvComm(kProbeSerial, std::span<std::uint8_t>(), 5), kCommReceiveTimeout);
    EXPECT_EQ(traced.OpenUSBComm(0x12345678), kCommUsbOpenError);
    EXPECT_EQ(traced.GetConnectNum(kSelectorLX900), 1);
    std::array<std::uint32_t, 8> serials{};
    EXPECT_EQ(traced.GetSerial(serials, kSelectorLX900), 1);

    // A failed send leaves two lines, the frame and then the result, while a successful one leaves
    // just the frame.
    const std::vector<std::string> expected{
        "open 00A60001: 0",
        "-> 00A60001 RENCD",
        "-> 00A60001 send failed: -25",
        "<- 00A60001 receive failed: -28 (time-out 5)",
        "open 12345678: -22",
        "connected 0500/0: 1",
        "serials 0500/0: 1 00A60001",
    };
    EXPECT_EQ(Lines(out.str()), expected);
}

TEST_F(Trace, ReplyLongerThanTheBufferIsNotRead) {
    fake.QueueReply(test::Accepted(), 100000);
    ASSERT_EQ(traced.OpenUSBComm(kProbeSerial), 0);
    Bytes buffer(65536);
    // The claimed length comes back unchanged, but the wrapper must not touch bytes past the 65536
    // the buffer holds.
    EXPECT_EQ(traced.RecvComm(kProbeSerial, buffer, 5), 100000);
    EXPECT_EQ(Lines(out.str()).back(), "<- 00A60001 100000 bytes claimed, 65536 fit the buffer");
}

TEST(WithTrace, WrapsOnlyWhenAskedFor) {
    std::ostringstream out;
    {
        // The flag alone decides: the variable is read by the programs at their start.
        const test::ScopedEnv on("VONNET_TRACE", "1");
        auto library = std::make_unique<test::FakeCommLibrary>();
        // The raw pointer is taken before the move, since library is empty afterwards and the test
        // compares object identity.
        CommLibrary* const plain = library.get();
        EXPECT_EQ(WithTrace(std::move(library), false, out).get(), plain);
    }
    // A missing library stays null even with tracing on, so a caller can still test for it.
    EXPECT_EQ(WithTrace(nullptr, true, out), nullptr);
    auto library = std::make_unique<test::FakeCommLibrary>();
    library->AddUnit(kSelectorLX900, kProbeSerial);
    CommLibrary* const plain = library.get();
    const std::unique_ptr<CommLibrary> wrapped = WithTrace(std::move(library), true, out);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_NE(wrapped.get(), plain);
    EXPECT_EQ(wrapped->OpenUSBComm(kProbeSerial), 0);
    EXPECT_EQ(out.str(), "open 00A60001: 0\n");
}

}  // namespace
}  // namespace vonnet
