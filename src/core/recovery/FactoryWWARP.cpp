#include "core/recovery/FactoryWWARP.h"

#include <array>
#include <cstddef>
#include <optional>

#include "core/recovery/SectionKeys.h"

namespace vonnet {

namespace {

using namespace section_keys;

// The LX-900MBS is given no monitoring interval below 5: a shorter one is raised to 5.
std::optional<std::int32_t> AtLeastFive(std::int32_t minutes) {
    // An INT of 3, 0 or -1 becomes 5, while 5 and 10 pass unchanged. The result always holds a
    // value, so this rule never leaves INT out, unlike LeaveOutTwo, which holds back a ROUTE of 2.
    return minutes < 5 ? 5 : minutes;
}

constexpr std::array kKeysLX900W{
    Number("ENABLE", &CmdWARP::SetENABLE, 7100),
    Number("ROUTE", &CmdWARP::SetROUTE, 7101, &LeaveOutTwo),
    Number("INT", &CmdWARP::SetINT, 7102),
    Text("SBJ", &CmdWARP::SetSBJ, 7103),
    Text("BODY", &CmdWARP::SetBODY, 7104),
    Text("TO1", &CmdWARP::SetTO1, 7105),
    Text("TO2", &CmdWARP::SetTO2, 7106),
    Text("TO3", &CmdWARP::SetTO3, 7107),
    Text("TO4", &CmdWARP::SetTO4, 7108),
    Number("FN1", &CmdWARP::SetFN1, 7109),
    Number("FN2", &CmdWARP::SetFN2, 7110),
    Number("FN3", &CmdWARP::SetFN3, 7111),
    Number("FN4", &CmdWARP::SetFN4, 7112),
    Number("EXT", &CmdWARP::SetEXT, 7113),
};

// 7001 is unused: this variant never sends ROUTE.
constexpr std::array kKeysLX900MBS{
    Number("ENABLE", &CmdWARP::SetENABLE, 7000),
    Number("INT", &CmdWARP::SetINT, 7002, &AtLeastFive),
    Text("SBJ", &CmdWARP::SetSBJ, 7003),
    Text("BODY", &CmdWARP::SetBODY, 7004),
    Text("TO1", &CmdWARP::SetTO1, 7005),
    Text("TO2", &CmdWARP::SetTO2, 7006),
    Text("TO3", &CmdWARP::SetTO3, 7007),
    Text("TO4", &CmdWARP::SetTO4, 7008),
    Number("FN1", &CmdWARP::SetFN1, 7009),
    Number("FN2", &CmdWARP::SetFN2, 7010),
    Number("FN3", &CmdWARP::SetFN3, 7011),
    Number("FN4", &CmdWARP::SetFN4, 7012),
    Number("EXT", &CmdWARP::SetEXT, 7013),
};

// Takes either table, as their lengths differ by the ROUTE row.
template <std::size_t N>
std::shared_ptr<CmdWWARP> MakeWWARP(const SettingsHistory& history,
                                    const std::array<KeyRule<CmdWARP>, N>& keys) {
    const XmlNode* section = history.GetWARP();
    // A history without the section gives no command at all, rather than an empty one.
    if (section == nullptr) {
        return nullptr;
    }
    auto cmd = std::make_shared<CmdWWARP>();
    ApplyKeys(*section, *cmd, keys);
    return cmd;
}

}  // namespace

std::shared_ptr<CmdWWARP> FactoryWWARP_LX900W::Create(const SettingsHistory& history) const {
    return MakeWWARP(history, kKeysLX900W);
}

std::shared_ptr<CmdWWARP> FactoryWWARP_LX900MBS::Create(const SettingsHistory& history) const {
    return MakeWWARP(history, kKeysLX900MBS);
}

}  // namespace vonnet
