#include "core/recovery/FactoryWNSRV.h"

#include <array>
#include <cstddef>

#include "core/recovery/SectionKeys.h"

namespace vonnet {

namespace {

using namespace section_keys;

// The array's length is deduced from its rows, so a key is added by adding its row; the existing
// codes should stay with their keys.
constexpr std::array kKeys{
    Text("FTPSV", &CmdNSRV::SetFTPSV, 6100),     Text("FTPID", &CmdNSRV::SetFTPID, 6101),
    Text("FTPPW", &CmdNSRV::SetFTPPW, 6102),     Number("FTPPT", &CmdNSRV::SetFTPPT, 6103),
    Number("PASV", &CmdNSRV::SetPASV, 6104),     Text("SMTPSV", &CmdNSRV::SetSMTPSV, 6105),
    Number("SMTPPT", &CmdNSRV::SetSMTPPT, 6106), Number("AUTHEN", &CmdNSRV::SetAUTHEN, 6107),
    Text("AUTHID", &CmdNSRV::SetAUTHID, 6108),   Text("AUTHPW", &CmdNSRV::SetAUTHPW, 6109),
    Number("BEFORE", &CmdNSRV::SetBEFORE, 6110), Text("POPSV", &CmdNSRV::SetPOPSV, 6111),
    Text("POPID", &CmdNSRV::SetPOPID, 6112),     Text("POPPW", &CmdNSRV::SetPOPPW, 6113),
    Number("POPPT", &CmdNSRV::SetPOPPT, 6114),   Text("FROM", &CmdNSRV::SetFROM, 6115),
    Text("DESCF", &CmdNSRV::SetDESCF, 6116),     Text("SNTP1", &CmdNSRV::SetSNTP1, 6117),
    Text("SNTP2", &CmdNSRV::SetSNTP2, 6118),     Number("SOCPT", &CmdNSRV::SetSOCPT, 6119),
    Number("UDPPT", &CmdNSRV::SetUDPPT, 6120),   Number("RESPT", &CmdNSRV::SetRESPT, 6121),
};

// Holds the first 17 rows of kKeys with every code raised by 100: FTPPT is 6103 there and 6203
// here, so the code alone tells which table was in use.
constexpr std::array kKeysLX900MBS{
    Text("FTPSV", &CmdNSRV::SetFTPSV, 6200),     Text("FTPID", &CmdNSRV::SetFTPID, 6201),
    Text("FTPPW", &CmdNSRV::SetFTPPW, 6202),     Number("FTPPT", &CmdNSRV::SetFTPPT, 6203),
    Number("PASV", &CmdNSRV::SetPASV, 6204),     Text("SMTPSV", &CmdNSRV::SetSMTPSV, 6205),
    Number("SMTPPT", &CmdNSRV::SetSMTPPT, 6206), Number("AUTHEN", &CmdNSRV::SetAUTHEN, 6207),
    Text("AUTHID", &CmdNSRV::SetAUTHID, 6208),   Text("AUTHPW", &CmdNSRV::SetAUTHPW, 6209),
    Number("BEFORE", &CmdNSRV::SetBEFORE, 6210), Text("POPSV", &CmdNSRV::SetPOPSV, 6211),
    Text("POPID", &CmdNSRV::SetPOPID, 6212),     Text("POPPW", &CmdNSRV::SetPOPPW, 6213),
    Number("POPPT", &CmdNSRV::SetPOPPT, 6214),   Text("FROM", &CmdNSRV::SetFROM, 6215),
    Text("DESCF", &CmdNSRV::SetDESCF, 6216),
};

// N is a template parameter because the tables, with 22 and 17 rows, are arrays of different
// types.
template <std::size_t N>
std::shared_ptr<CmdWNSRV> MakeWNSRV(const SettingsHistory& history,
                                    const std::array<KeyRule<CmdNSRV>, N>& keys) {
    const XmlNode* section = history.GetNSRV();
    // Null tells the caller that there is nothing to write, which differs from a command that ends
    // up without keys.
    if (section == nullptr) {
        return nullptr;
    }
    auto cmd = std::make_shared<CmdWNSRV>();
    ApplyKeys(*section, *cmd, keys);
    return cmd;
}

}  // namespace

std::shared_ptr<CmdWNSRV> FactoryWNSRV::Create(const SettingsHistory& history) const {
    return MakeWNSRV(history, kKeys);
}

std::shared_ptr<CmdWNSRV> FactoryWNSRV_LX900MBS::Create(const SettingsHistory& history) const {
    return MakeWNSRV(history, kKeysLX900MBS);
}

}  // namespace vonnet
