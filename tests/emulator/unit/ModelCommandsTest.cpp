// Which commands each model takes, and the model table's names, types and families.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "UnitTestSupport.h"
#include "emulator/unit/ModelTable.h"
#include "emulator/unit/UnitStatus.h"

namespace vonnet::emu::test {
namespace {

// A request each command takes from a fresh unit without a remote unit in contact.
ParamMap MinimalRequest(std::string_view command) {
    // Entries here carry the keys a command cannot do without. A command that isn't listed is sent
    // with no keys at all and must still be taken.
    if (command == "RSETF") {
        return {{"OFFSET", "0"}, {"SIZE", "8"}};
    }
    if (command == "WSETF") {
        return {{"OFFSET", "16"}, {"DATA", "x"}};
    }
    if (command == "EISET") {
        return {{"ACT", "1"}};
    }
    if (command == "EIREG") {
        // ID and NAME are eight bytes because the unit refuses other lengths. The count
        // constructor is needed: a literal made of zero characters would convert to an empty
        // string.
        return {{"BAND", "0"},
                {"CH", "1"},
                {"ID", std::string(8, '\0')},
                {"NAME", std::string(8, '\0')},
                {"NUM", "1"}};
    }
    return {};
}

// What a taking unit answers to that request.
std::int32_t TakenAnswer(std::string_view command) {
    if (command == "EISET" || command == "EIREG") {
        return 50000 + kDetailNoRemote;  // taken, but nothing is in optical contact
    }
    // With default options a unit gives two "still working" answers first, so a single EAPNS ends
    // at 30090, not 30000.
    if (command == "EAPNS") {
        return 30090;
    }
    return 20000;
}

// Lists what the model refuses; any other name from AllCommandNames() is expected to be taken, so
// a newly added command needs an entry here for the models that lack it.
struct ModelCase {
    Model model;
    std::vector<std::string> refused;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ModelCase. It puts the model name in failure messages in place of raw bytes.
void PrintTo(const ModelCase& c, std::ostream* os) {
    *os << ModelName(c.model);
}

class ModelCommandTest : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ModelCommandTest, TakesItsCommandsAndRefusesTheOthers) {
    const ModelCase& c = GetParam();
    // One unit serves the whole loop, so state carries over between commands. EAPNS still gets its
    // first answer because each name is sent once.
    EmulatedUnit unit(c.model, SerialOf(c.model), {});
    for (const std::string_view command : AllCommandNames()) {
        const bool refused =
            std::find(c.refused.begin(), c.refused.end(), command) != c.refused.end();
        const Reply reply = Exchange(unit, command, MinimalRequest(command));
        EXPECT_EQ(reply.code(), refused ? 20000 + kDetailUnknownCommand : TakenAnswer(command))
            << ModelName(c.model) << " " << command;
        // The table lookup is checked next to the real exchange, so the table and the unit's own
        // dispatch cannot drift apart.
        EXPECT_EQ(ModelTakesCommand(c.model, command), !refused) << command;
    }
}

// Refused by the four models other than LX900MBS and LX900GSM, which in turn refuse the list
// below.
const std::vector<std::string> kMobileOnly{"EAPNS", "WGSMP"};
const std::vector<std::string> kNotOnMobile{"WNETP", "WWLAN", "RENCD", "WENCD"};

INSTANTIATE_TEST_SUITE_P(Models, ModelCommandTest,
                         ::testing::Values(ModelCase{Model::LX900AW, kMobileOnly},
                                           ModelCase{Model::LX900NW, {"WWLAN", "EAPNS", "WGSMP"}},
                                           ModelCase{Model::LX900C, {"WWLAN", "EAPNS", "WGSMP"}},
                                           ModelCase{Model::LX900MBS, kNotOnMobile},
                                           ModelCase{Model::LX900GSM, kNotOnMobile},
                                           ModelCase{Model::LX900DC,
                                                     {"WDTIM", "WNETP", "WNSRV", "WWLAN", "WCURP",
                                                      "WWARP", "RSUCP", "WSUCP", "RENCD", "WENCD",
                                                      "EISET", "EIREG", "EAPNS", "WGSMP"}}));

// A plain TEST may share the fixture's name because the parameterised runs are registered under
// the prefix "Models/", which makes them a separate suite.
TEST(ModelCommandTest, AnUnknownCommandIsRefused) {
    EmulatedUnit unit(Model::LX900AW, kAwSerial, {});
    const Reply reply = Exchange(unit, "WXYZ", {{"A", "1"}});
    EXPECT_EQ(reply.name, "WXYZ");
    EXPECT_EQ(reply.code(), 20000 + kDetailUnknownCommand);
}

struct IdentityCase {
    Model model;
    const char* name;
    std::uint8_t deviceType;
    std::uint32_t selector;
    std::int32_t flag;
};

TEST(ModelTableTest, NamesTypesAndFamilies) {
    // The LX-900DC row is the one with a different selector and a flag of 1; the other five share
    // 0x500 and 0.
    const IdentityCase cases[] = {
        {Model::LX900NW, "LX-900NW", 78, 0x500, 0},  {Model::LX900AW, "LX-900AW", 80, 0x500, 0},
        {Model::LX900DC, "LX-900DC", 41, 0xDC01, 1}, {Model::LX900MBS, "LX-900MBS", 81, 0x500, 0},
        {Model::LX900C, "LX-900C", 77, 0x500, 0},    {Model::LX900GSM, "LX-900GSM", 79, 0x500, 0},
    };
    for (const IdentityCase& c : cases) {
        EXPECT_EQ(ModelName(c.model), c.name);
        EXPECT_EQ(ParseModel(c.name), c.model);
        EXPECT_EQ(ModelDeviceType(c.model), c.deviceType);
        EXPECT_EQ(ModelSelector(c.model).selector, c.selector);
        EXPECT_EQ(ModelSelector(c.model).flag, c.flag);
    }
    // Parsing wants the exact name: a bare prefix, lower case, a trailing space and an empty
    // string all give no model.
    EXPECT_EQ(ParseModel("LX-900"), std::nullopt);
    EXPECT_EQ(ParseModel("lx-900nw"), std::nullopt);
    EXPECT_EQ(ParseModel("LX-900NW "), std::nullopt);
    EXPECT_EQ(ParseModel(""), std::nullopt);
}

TEST(ModelTableTest, EveryModelCommandIsKnownOnce) {
    for (const Model model : AllModels()) {
        const auto commands = ModelCommands(model);
        // A name listed twice collapses in the set, so its size falls below the list's.
        const std::set<std::string_view> distinct(commands.begin(), commands.end());
        EXPECT_EQ(distinct.size(), commands.size()) << ModelName(model);
        for (const std::string_view command : commands) {
            EXPECT_TRUE(IsKnownCommand(command)) << command;
        }
    }
}

}  // namespace
}  // namespace vonnet::emu::test
