// The failure text of a command: the headline by result code and the detail line.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "core/protocol/CmdBase.h"
#include "core/protocol/FormatFailure.h"

namespace vonnet {
namespace {

// Status and detail as a run leaves them, with the expected headline both as an id and as text.
struct HeadlineCase {
    std::uint16_t status;
    std::uint16_t detail;
    int id;
    const char* text;
};

void PrintTo(const HeadlineCase& c, std::ostream* out) {
    *out << c.status << " " << c.detail;
}

class FailureHeadline : public ::testing::TestWithParam<HeadlineCase> {};

// The code is taken from resultCode, so the table holds only its parts: 1 and 3 become 10003. With
// an empty headline the text still begins with the line break, as the 0/0 case shows.
TEST_P(FailureHeadline, FollowsTheResultCode) {
    const HeadlineCase& c = GetParam();
    CmdBase command(0, "WUINF");
    command.status = c.status;
    command.detail = c.detail;
    const std::int32_t code = command.resultCode();

    EXPECT_EQ(FailureHeadlineId(code), c.id);
    EXPECT_EQ(FormatFailure(command),
              std::string(c.text) + "\n( WUINF = " + std::to_string(code) + " )");
}

// Id 0 means no headline, and 2197 covers codes without a text of their own. Even 20000 gets it,
// because the lookup does not ask whether the command failed. The last case gives 6 * 10000 +
// 65535 = 125535, which needs more than 16 bits.
INSTANTIATE_TEST_SUITE_P(
    Codes, FailureHeadline,
    ::testing::Values(
        HeadlineCase{0, 0, 0, ""}, HeadlineCase{0, 1020, 2190, "LANコネクションエラー"},
        HeadlineCase{0, 1022, 2191, "USBオープンエラー"}, HeadlineCase{0, 1024, 2192, "通信中"},
        HeadlineCase{0, 1025, 2193, "送信エラー"}, HeadlineCase{0, 1026, 2194, "受信データ異常"},
        HeadlineCase{0, 1027, 2195, "受信データサイズ異常"},
        HeadlineCase{0, 1028, 2196, "受信タイムアウト"},
        HeadlineCase{1, 3, 2199,
                     "電源を確認することができませんでした。\nACアダプタを接続するか、"
                     "電池を入れてください。"},
        // Neighbours of the named codes and unit answers are all communication errors.
        HeadlineCase{0, 1021, 2197, "通信エラー"}, HeadlineCase{0, 1023, 2197, "通信エラー"},
        HeadlineCase{0, 1029, 2197, "通信エラー"}, HeadlineCase{0, 1000, 2197, "通信エラー"},
        HeadlineCase{2, 5, 2197, "通信エラー"}, HeadlineCase{2, 0, 2197, "通信エラー"},
        HeadlineCase{3, 0, 2197, "通信エラー"}, HeadlineCase{1, 4, 2197, "通信エラー"},
        HeadlineCase{6, 65535, 2197, "通信エラー"}));

// The name is kept in code page 932 while the message is UTF-8, so it must be converted as a
// whole. The second byte, 0x65, is an ASCII "e" when read alone.
TEST(FailureText, NamesTheCommandFromItsCodePage) {
    // "W" and katakana TE (0x83 0x65) as the code page carries it.
    CmdBase command(0, "W\x83\x65");
    command.status = 2;
    command.detail = 5;
    EXPECT_EQ(FailureDetailLine(command), "( Wテ = 20005 )");
    EXPECT_EQ(FormatFailure(command), "通信エラー\n( Wテ = 20005 )");
}

// Status stays at zero, so the code is the detail itself. The time-out headline that belongs to
// 1028 must not appear here.
TEST(FailureText, DetailLineAloneForCallersWithTheirOwnHeadline) {
    CmdBase command(0, "RSETF");
    command.detail = 1028;
    EXPECT_EQ(FailureDetailLine(command), "( RSETF = 1028 )");
}

}  // namespace
}  // namespace vonnet
