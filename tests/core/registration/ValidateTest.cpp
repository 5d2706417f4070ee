#include <gtest/gtest.h>

#include <functional>

#include "FailsWith.h"
#include "RegTestBlocks.h"
#include "core/registration/RegGroup.h"
#include "core/registration/RegInfoHeader.h"
#include "core/registration/RegRemote.h"
#include "core/registration/RegRepeater.h"

namespace vonnet {
namespace {

using test::FailsWith;

enum class Kind { Header, Group, Repeater, Remote };

struct ValidateCase {
    const char* name;
    Kind kind;
    Bytes bytes;
    std::int32_t code;  // 0: passes
    friend void PrintTo(const ValidateCase& c, std::ostream* os) { *os << c.name; }
};

// Builds a temporary of the class for the kind, so that class's own rules apply. Exceptions from
// Validate pass through to the caller, which judges them.
void ValidateAs(Kind kind, const Bytes& bytes) {
    switch (kind) {
        case Kind::Header:
            RegInfoHeader(bytes).Validate();
            break;
        case Kind::Group:
            RegGroup(bytes).Validate();
            break;
        case Kind::Repeater:
            RegRepeater(bytes).Validate();
            break;
        case Kind::Remote:
            RegRemote(bytes).Validate();
            break;
    }
}

class Validate : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(Validate, GivesItsCode) {
    const ValidateCase& c = GetParam();
    // FailsWith treats a normal return as a mismatch, so the cases that should pass need a branch
    // of their own.
    if (c.code == 0) {
        EXPECT_NO_THROW(ValidateAs(c.kind, c.bytes));
    } else {
        EXPECT_TRUE(FailsWith([&] { ValidateAs(c.kind, c.bytes); }, c.code));
    }
}

using test::MakeBlock;

// The shortest accepted lengths are 8 for a header, 22 for a group, 10 for a repeater and 12 for a
// remote unit. An empty header passes, while an empty group fails as too short. Each class has one
// code for length and the next for kind, such as 9020 and 9021. Remote units accept F7 to FA and
// FE, so the refused F6, FB, FD and FF mark the edges of those ranges.
INSTANTIATE_TEST_SUITE_P(
    Cases, Validate,
    ::testing::Values(ValidateCase{"HeaderEmpty", Kind::Header, {}, 0},
                      ValidateCase{"HeaderPresent", Kind::Header, MakeBlock(8, 0xFB), 0},
                      ValidateCase{"HeaderNone", Kind::Header, MakeBlock(8, 0x00), 0},
                      ValidateCase{"HeaderSeven", Kind::Header, MakeBlock(7, 0xFB), 9005},
                      ValidateCase{"HeaderTwo", Kind::Header, MakeBlock(2, 0xFB), 9005},
                      // Length is checked before kind.
                      ValidateCase{"HeaderShortAndWrongKind", Kind::Header, MakeBlock(7, 0x01),
                                   9005},
                      ValidateCase{"HeaderKindFC", Kind::Header, MakeBlock(8, 0xFC), 9006},
                      ValidateCase{"HeaderKind01", Kind::Header, MakeBlock(40, 0x01), 9006},
                      ValidateCase{"Group22", Kind::Group, MakeBlock(22, 0xFC), 0},
                      ValidateCase{"Group23", Kind::Group, MakeBlock(23, 0xFC), 0},
                      ValidateCase{"Group21", Kind::Group, MakeBlock(21, 0xFC), 9020},
                      ValidateCase{"GroupEmpty", Kind::Group, {}, 9020},
                      ValidateCase{"GroupKindFD", Kind::Group, MakeBlock(22, 0xFD), 9021},
                      ValidateCase{"GroupKindFB", Kind::Group, MakeBlock(64, 0xFB), 9021},
                      ValidateCase{"Repeater10", Kind::Repeater, MakeBlock(10, 0xFD), 0},
                      ValidateCase{"Repeater9", Kind::Repeater, MakeBlock(9, 0xFD), 9030},
                      ValidateCase{"RepeaterKindFC", Kind::Repeater, MakeBlock(10, 0xFC), 9031},
                      ValidateCase{"RemoteF7", Kind::Remote, MakeBlock(12, 0xF7), 0},
                      ValidateCase{"RemoteF8", Kind::Remote, MakeBlock(12, 0xF8), 0},
                      ValidateCase{"RemoteF9", Kind::Remote, MakeBlock(12, 0xF9), 0},
                      ValidateCase{"RemoteFA", Kind::Remote, MakeBlock(12, 0xFA), 0},
                      ValidateCase{"RemoteFE", Kind::Remote, MakeBlock(12, 0xFE), 0},
                      ValidateCase{"Remote11", Kind::Remote, MakeBlock(11, 0xF8), 9040},
                      ValidateCase{"RemoteKindFB", Kind::Remote, MakeBlock(12, 0xFB), 9041},
                      ValidateCase{"RemoteKindF6", Kind::Remote, MakeBlock(12, 0xF6), 9041},
                      ValidateCase{"RemoteKindFD", Kind::Remote, MakeBlock(12, 0xFD), 9041},
                      ValidateCase{"RemoteKindFF", Kind::Remote, MakeBlock(12, 0xFF), 9041}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The base class sets no rules on length or kind, so even a single byte, too short to hold a
// length, passes. Limits come from the derived classes.
TEST(ValidatePlainBlock, AcceptsAnything) {
    EXPECT_NO_THROW(RegBlock().Validate());
    EXPECT_NO_THROW(RegBlock(Bytes{0x01}).Validate());
}

}  // namespace
}  // namespace vonnet
