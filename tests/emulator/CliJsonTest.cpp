// vonnet-emu's JSON outputs (list, trace, dump): valid UTF-8 JSON of the shapes that
// docs/cli-json.md documents, and the trace lines read into their parts.
#include <gtest/gtest.h>

#include <sstream>

#include "EmulatorTestSupport.h"
#include "InProcessDaemon.h"
#include "core/base/Utf8.h"
#include "emulator/cli/EmuCli.h"
#include "emulator/cli/TraceJson.h"
#include "emulator/client/EmulatorCommLibrary.h"
#include "tests/support/JsonShape.h"

namespace vonnet::emu::cli {
namespace {

// Every way the value departs from the shape docs/cli-json.md gives the output.
std::vector<std::string> Departures(const Json& value, const std::string& shape) {
    // Looks the shape up by its name in the documentation, so the output is held to the documented
    // text and not to a copy in the test.
    const vonnet::test::OrderedJson block =
        vonnet::test::ShapeBlock(vonnet::test::CliJsonDoc(), shape);
    EXPECT_TRUE(block.contains("output")) << "no shape " << shape;
    // Returning the departures instead of a bool lets a comparison with an empty list print each
    // one on failure.
    return vonnet::test::ShapeErrors(value, block);
}

// Gives the keys in the object's own order. The test below expects serial before direction, which
// a JSON type that sorts its keys would not give.
std::vector<std::string> KeysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

// One JSON value, in valid UTF-8, on one line.
Json ParsedLine(const std::string& line) {
    EXPECT_TRUE(IsValidUtf8(line)) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    // Parses without exceptions: malformed text gives a discarded value instead of throwing.
    return Json::parse(line, nullptr, false);
}

// A serial counts only as eight upper-case hexadecimal digits followed by a blank; otherwise the
// whole line stays in the text. An arrow needs a blank after it too, so '<-x' is text with no
// direction.
TEST(TraceJsonTest, ALineIsReadIntoSerialDirectionAndText) {
    struct Case {
        std::string line;
        std::string serial, direction, text;
    };
    // U+FFFD, the replacement character, in UTF-8. It stands in for a byte that isn't valid UTF-8,
    // while the tab after it is kept.
    const std::string fffd = "\xEF\xBF\xBD";
    for (const Case& c : {
             Case{"00A00123 <- WNETP IP[8] PW=********", "00A00123", "received",
                  "WNETP IP[8] PW=********"},
             Case{"00A00123 -> WNETP STATUS=0002:0000", "00A00123", "sent",
                  "WNETP STATUS=0002:0000"},
             Case{"00A00123 <- (busy fault: frame not taken)", "00A00123", "received",
                  "(busy fault: frame not taken)"},
             Case{"009A0001 plugged LX-900C", "009A0001", "", "plugged LX-900C"},
             Case{"009A0001 <-x", "009A0001", "", "<-x"},
             // Not a serial: lower case, too short, no blank after it.
             Case{"00a00123 <- X", "", "", "00a00123 <- X"},
             Case{"00A0012 <- X", "", "", "00A0012 <- X"},
             Case{"00A00123", "", "", "00A00123"},
             Case{"", "", "", ""},
             Case{"00A00123 -> \xFF\tx", "00A00123", "sent", fffd + "\tx"},
         }) {
        const Json entry = TraceLineJson(c.line);
        // All three keys are present even when their values are empty, so a reader needn't test
        // for them.
        EXPECT_EQ(KeysOf(entry), (std::vector<std::string>{"serial", "direction", "text"}));
        EXPECT_EQ(entry["serial"], c.serial) << c.line;
        EXPECT_EQ(entry["direction"], c.direction) << c.line;
        EXPECT_EQ(entry["text"], c.text) << c.line;
        const std::string line = JsonLine(entry);
        // Fatal, because the next line cuts off the last character and an empty string has none.
        ASSERT_TRUE(line.ends_with('\n'));
        EXPECT_EQ(ParsedLine(line.substr(0, line.size() - 1)), entry);
    }
}

class CliJsonTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(daemon_.started()) << daemon_.error(); }

    // Runs vonnet-emu against the test's daemon; fails the test on anything on standard
    // error or a status but 0.
    std::string Emu(std::vector<std::string> args) {
        // The words are taken by value, so adding the socket leaves the caller's list alone. It
        // can go last because options may follow arguments.
        args.push_back("--socket=" + daemon_.socketPath());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunEmu(args, out, err), kExitOk) << err.str();
        EXPECT_EQ(err.str(), "");
        return out.str();
    }

    std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        // getline accepts a last line without its newline, so that is checked here separately.
        EXPECT_TRUE(text.empty() || text.ends_with('\n'));
        return lines;
    }

    test::InProcessDaemon daemon_;
    // A second way to the same daemon, for opening links and sending frames. Declared after
    // daemon_, whose socket path its initializer copies.
    EmulatorCommLibrary library_{[path = daemon_.socketPath()] { return path; }};
};

TEST_F(CliJsonTest, ListIsOneArrayOfTheUnits) {
    EXPECT_EQ(Emu({"list", "--json"}), "[]\n");
    ASSERT_EQ(Emu({"plug", "LX-900DC", "--serial", "52abc"}), "00052ABC\n");
    ASSERT_EQ(Emu({"plug", "LX-900AW", "--serial", "A00001"}), "00A00001\n");
    // Opens the link of one unit, so that the list shows both values of linkOpen.
    ASSERT_EQ(library_.OpenUSBComm(0xA00001), 0);
    const std::string list = Emu({"list", "--json"});
    EXPECT_EQ(list,
              "[{\"serial\":\"00052ABC\",\"model\":\"LX-900DC\",\"linkOpen\":false},"
              "{\"serial\":\"00A00001\",\"model\":\"LX-900AW\",\"linkOpen\":true}]\n");
    const Json parsed = ParsedLine(Lines(list).at(0));
    ASSERT_TRUE(parsed.is_array());
    EXPECT_EQ(Departures(parsed, "emu-list"), std::vector<std::string>{});
}

TEST_F(CliJsonTest, TraceIsOneObjectPerLine) {
    ASSERT_EQ(Emu({"plug", "LX-900NW", "--serial", "9C0001"}), "009C0001\n");
    ASSERT_EQ(library_.OpenUSBComm(0x9C0001), 0);
    ASSERT_EQ(library_.SendComm(0x9C0001, test::WuinfFrame("NAME")), 0);
    Bytes reply(65536);
    // The reply is awaited before the trace is read, so that the line for what the unit sent is
    // there.
    ASSERT_GT(library_.RecvComm(0x9C0001, reply, 5), 0);

    const std::vector<std::string> text = Lines(Emu({"trace"}));
    const std::vector<std::string> json = Lines(Emu({"trace", "--json"}));
    // Fatal, since the loop uses one index for both lists. The two commands must show the same
    // lines.
    ASSERT_EQ(json.size(), text.size());
    ASSERT_GE(json.size(), 3u);
    std::vector<std::string> directions;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const Json entry = ParsedLine(json[i]);
        EXPECT_EQ(Departures(entry, "emu-trace"), std::vector<std::string>{}) << json[i];
        EXPECT_EQ(entry, TraceLineJson(text[i]));
        EXPECT_EQ(entry["serial"], "009C0001");
        directions.push_back(entry["direction"]);
    }
    // Plugging has no direction, then come the request and the reply. Opening the link adds no
    // line.
    EXPECT_EQ(directions, (std::vector<std::string>{"", "received", "sent"}));
    EXPECT_EQ(ParsedLine(json[1])["text"].get<std::string>().rfind("WUINF ", 0), 0u);
}

TEST_F(CliJsonTest, DumpHasTheDocumentedShape) {
    ASSERT_EQ(Emu({"plug", "LX-900AW", "--serial", "A00002", "--remote", "LX-911,name=ab"}),
              "00A00002\n");
    const std::vector<std::string> lines = Lines(Emu({"dump", "A00002", "--json"}));
    // The object is printed on one line, without indentation.
    ASSERT_EQ(lines.size(), 1u);
    const Json dump = ParsedLine(lines[0]);
    EXPECT_EQ(Departures(dump, "emu-dump"), std::vector<std::string>{});
    EXPECT_EQ(dump["remote"]["name"], "ab");
}

}  // namespace
}  // namespace vonnet::emu::cli
