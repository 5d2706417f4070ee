// A factory that refuses one key says which: ExceptionKey with the section, the key and the
// history's text (masked for a secret key, none for a missing one), with the code and text
// every display already shows.
#include "core/recovery/ExceptionKey.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "FactoryTestSupport.h"
#include "core/base/SecretKeys.h"
#include "core/recovery/FactoryEAPNS.h"
#include "core/recovery/FactoryWDTIM.h"
#include "core/recovery/FactoryWNETP.h"
#include "core/recovery/FactoryWNSRV.h"
#include "core/recovery/FactoryWUINF.h"
#include "core/recovery/FactoryWWLAN.h"

namespace vonnet::test {
namespace {

// A complete set of network keys. Cases change a single key through With, so that the failure can
// be traced to that key. It must be defined above kCases, which uses it during initialization in
// the same order as the source.
const Keys kNetwork{{"IP", "192.168.0.10"},  {"MASK", "255.255.255.0"}, {"GW", "192.168.0.1"},
                    {"DNS1", "192.168.0.1"}, {"DNS2", "0.0.0.0"},       {"DHCP", "0"},
                    {"PW", "secret123"}};
const Keys kWireless{
    {"CH", "6"}, {"SSID", "plant"}, {"SEC", "1"}, {"WEP", "0123456789"}, {"PSK", ""}};

// The history section and keys handed to the factory, and the failure expected from it. An absent
// value means that the key itself is missing, which differs from a key with an empty text.
struct KeyCase {
    std::string name;
    std::function<std::shared_ptr<CmdBase>(const SettingsHistory&)> create;
    std::string section;
    Keys keys;
    std::int32_t code;
    std::string key;
    std::optional<std::string> value;
};

void PrintTo(const KeyCase& value, std::ostream* out) {
    *out << value.name;
}

// Hides the factory's type so that factories of different classes fit into one table. Each call
// builds a new factory, so no state passes from one case to the next.
template <typename Factory>
std::function<std::shared_ptr<CmdBase>(const SettingsHistory&)> Make() {
    return [](const SettingsHistory& history) { return Factory().Create(history); };
}

// Parentheses are needed: with braces the string would be the two characters 65 and 's' instead of
// 65 times 's'.
const std::string kLongSecret(65, 's');

// Values are compared with the history's text unchanged, including the leading space and the
// trailing letter of " 14x". For secret keys the expected value is the same mask whether the text
// was too short or too long.
const KeyCase kCases[] = {
    {"TimeDifferenceWithAColon",
     Make<FactoryWDTIM_LX900W>(),
     "DTIM",
     {{"DIFF", "+09:00"}},
     5602,
     "DIFF",
     "+09:00"},
    {"MobileTimeDifference",
     Make<FactoryWDTIM_LX900GSM>(),
     "DTIM",
     {{"DIFF", "0900"}},
     5402,
     "DIFF",
     "0900"},
    {"DCTimeDifference",
     Make<FactoryWDTIM_LX900DC>(),
     "DTIM",
     {{"DIFF", "+9"}},
     5300,
     "DIFF",
     "+9"},
    // A number key shows the history's text, not the number read from it.
    {"UnitsOutOfRange",
     Make<FactoryWUINF>(),
     "UINF",
     {{"NAME", "a"}, {"UNITS", "07"}},
     6901,
     "UNITS",
     "07"},
    {"ChannelOutOfRange", Make<FactoryWWLAN>(), "WLAN", With(kWireless, "CH", " 14x"), 7201, "CH",
     " 14x"},
    {"MissingRequiredKey", Make<FactoryWNETP>(), "NETP", With(kNetwork, "DNS2", nullptr), 6008,
     "DNS2", std::nullopt},
    {"MissingFirstRequiredKey", Make<FactoryWWLAN>(), "WLAN", With(kWireless, "CH", nullptr), 7200,
     "CH", std::nullopt},
    // Secret keys: the mask, whatever the text.
    {"NetworkPasswordTooShort", Make<FactoryWNETP>(), "NETP", With(kNetwork, "PW", "abc"), 6013,
     "PW", std::string(kSecretMask)},
    {"WepKeyTooLong", Make<FactoryWWLAN>(), "WLAN", With(kWireless, "WEP", kLongSecret.c_str()),
     7207, "WEP", std::string(kSecretMask)},
    {"ApnPasswordTooLong",
     Make<FactoryEAPNS>(),
     "GSMP",
     {{"APPW", kLongSecret}},
     5002,
     "APPW",
     std::string(kSecretMask)},
    {"MailPasswordTooLong",
     Make<FactoryWNSRV>(),
     "NSRV",
     {{"AUTHPW", kLongSecret}},
     6109,
     "AUTHPW",
     std::string(kSecretMask)},
};

class KeyFailure : public ::testing::TestWithParam<KeyCase> {};

// If the factory throws nothing, FAIL ends the test. An exception that is not an ExceptionKey
// passes the handler and is reported by GoogleTest as a failure, so the type is checked as well.
TEST_P(KeyFailure, NamesSectionKeyAndValueWithTheUsualCodeAndText) {
    const KeyCase& c = GetParam();
    const auto history = HistoryWith(c.section, c.keys);
    try {
        c.create(*history);
        FAIL() << "the factory took the history";
    } catch (const ExceptionKey& failure) {
        EXPECT_EQ(failure.code(), c.code);
        EXPECT_EQ(failure.message(), FailureMessage(c.code));
        EXPECT_EQ(failure.section(), c.section);
        EXPECT_EQ(failure.key(), c.key);
        EXPECT_EQ(failure.value(), c.value);
    }
}

// Catches through the base class, as code unaware of ExceptionKey does. The handler takes a
// reference, so the object is not sliced and dynamic_cast can still find the derived type.
TEST_P(KeyFailure, IsCaughtAsTheFactoryFailureItWasBefore) {
    const KeyCase& c = GetParam();
    const auto history = HistoryWith(c.section, c.keys);
    try {
        c.create(*history);
        FAIL() << "the factory took the history";
    } catch (const ExceptionVNT& failure) {
        EXPECT_EQ(failure.code(), c.code);
        EXPECT_NE(dynamic_cast<const ExceptionKey*>(&failure), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Factories, KeyFailure, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return param.param.name; });

// The key decides about masking, not the text: the same text is masked under PW and kept as it is
// under DIFF. Since what() may end up in a log, the text must not appear there either.
TEST(ExceptionKey, KeepsNoSecretText) {
    const ExceptionKey failure(6013, "NETP", "PW", std::string_view("hunter22"));
    ASSERT_TRUE(failure.value().has_value());
    EXPECT_EQ(*failure.value(), kSecretMask);
    EXPECT_EQ(std::string(failure.what()).find("hunter22"), std::string::npos);
    const ExceptionKey plain(5602, "DTIM", "DIFF", std::string_view("hunter22"));
    EXPECT_EQ(plain.value(), std::optional<std::string>("hunter22"));
}

}  // namespace
}  // namespace vonnet::test
