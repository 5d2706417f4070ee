#include "core/grid/FactoryPGPNetworkSettings.h"

#include "core/base/Format.h"
#include "core/base/StringTable.h"
#include "core/grid/BaseGroupRows.h"
#include "core/grid/DisplayMappings.h"
#include "core/history/SettingsHistory.h"
#include "core/identity/DeviceType.h"

namespace vonnet {

namespace {

constexpr int kGroupLabel = 2008;
constexpr int kDhcpLabel = 2200;
constexpr int kIpLabel = 2201;
constexpr int kPortLabel = 2202;
constexpr int kMaskLabel = 2203;
constexpr int kGatewayLabel = 2204;
constexpr int kDns1Label = 2205;
constexpr int kDns2Label = 2206;
constexpr int kChannelLabel = 2207;
constexpr int kSsidLabel = 2208;
constexpr int kSecurityLabel = 2209;

constexpr std::int32_t kNoNETP = 2500;
constexpr std::int32_t kNoNSRV = 2501;

// Only this model has a wireless LAN.
constexpr DeviceType kLX900AW = 80;

std::string WirelessChannel(std::int32_t channel) {
    constexpr int kAutomatic = 2042;
    return channel == 0 ? LoadResString(kAutomatic) : FormatText("%d", {channel});
}

std::string SecurityMode(std::int32_t mode) {
    // 0 none, 1 WEP64, 2 WEP128, 3 WPA_TKIP, 4 WPA2_AES.
    constexpr int kFirstMode = 2037;
    return mode >= 0 && mode <= 4 ? LoadResString(kFirstMode + mode) : std::string();
}

}  // namespace

std::unique_ptr<PUPGPBase> FactoryPGPNetworkSettings::Build(const SettingsHistory& history) const {
    const XmlNode& netp = RequireSection(history.GetNETP(), kNoNETP);
    const XmlNode& nsrv = RequireSection(history.GetNSRV(), kNoNSRV);
    const XmlNode* wlan = nullptr;
    if (DeviceTypeOf(history.GetHistorySerial()) == kLX900AW) {
        wlan = history.GetWLAN();
    }

    GroupRows group(kGroupLabel);
    group.Add(kDhcpLabel, FormatOnOff(KeyInt(netp, "DHCP")));
    group.Add(kIpLabel, KeyText(netp, "IP"));
    group.Add(kPortLabel, KeyText(nsrv, "SOCPT"));
    group.Add(kMaskLabel, KeyText(netp, "MASK"));
    group.Add(kGatewayLabel, KeyText(netp, "GW"));
    group.Add(kDns1Label, KeyText(netp, "DNS1"));
    group.Add(kDns2Label, KeyText(netp, "DNS2"));
    if (wlan != nullptr) {
        group.Add(kChannelLabel, WirelessChannel(KeyInt(*wlan, "CH")));
        group.Add(kSsidLabel, KeyText(*wlan, "SSID"));
        group.Add(kSecurityLabel, SecurityMode(KeyInt(*wlan, "SEC")));
    }
    return group.Take();
}

}  // namespace vonnet
