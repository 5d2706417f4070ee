/*
 * Builds the network group from NETP and NSRV, both required, and appends wireless rows when a
 * WLAN section applies. The device type taken from the history's serial number decides whether
 * WLAN is looked up at all.
 */
#include "core/grid/FactoryPGPNetworkSettings.h"

#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/grid/BaseGroupRows.h"
#include "core/grid/DisplayMappings.h"
#include "core/history/SettingsHistory.h"
#include "core/identity/DeviceType.h"

namespace vonnet {

namespace {

constexpr std::int32_t kNoNETP = 2500;
constexpr std::int32_t kNoNSRV = 2501;

// Only this model has a wireless LAN.
constexpr DeviceType kLX900AW = 80;

std::string WirelessChannel(std::int32_t channel) {
    // Channel 0 stands for automatic selection; any other number is shown as it is.
    return channel == 0 ? LoadResString(ids::kAutomaticChannel) : FormatText("%d", {channel});
}

// The text id is kSecurityNone plus the mode, so the five ids must stay consecutive and in this
// order. A mode outside 0 to 4 gives an empty text.
std::string SecurityMode(std::int32_t mode) {
    // 0 none, 1 WEP64, 2 WEP128, 3 WPA_TKIP, 4 WPA2_AES.
    return mode >= 0 && mode <= 4 ? LoadResString(ids::kSecurityNone + mode) : std::string();
}

}  // namespace

std::unique_ptr<PUPGPBase> FactoryPGPNetworkSettings::Build(const SettingsHistory& history) const {
    const XmlNode& netp = RequireSection(history.GetNETP(), kNoNETP);
    const XmlNode& nsrv = RequireSection(history.GetNSRV(), kNoNSRV);
    // Stays null for other models, and may be null for this one too; either way the wireless rows
    // are skipped without an error.
    const XmlNode* wlan = nullptr;
    if (DeviceTypeOf(history.GetHistorySerial()) == kLX900AW) {
        wlan = history.GetWLAN();
    }

    GroupRows group(ids::kNetworkSettingsGroup);
    group.Add(ids::kDhcpLabel, FormatOnOff(KeyInt(netp, "DHCP")));
    group.Add(ids::kIpAddressLabel, KeyText(netp, "IP"));
    group.Add(ids::kNetworkPortLabel, KeyText(nsrv, "SOCPT"));
    group.Add(ids::kSubnetMaskLabel, KeyText(netp, "MASK"));
    group.Add(ids::kGatewayLabel, KeyText(netp, "GW"));
    group.Add(ids::kDns1Label, KeyText(netp, "DNS1"));
    group.Add(ids::kDns2Label, KeyText(netp, "DNS2"));
    if (wlan != nullptr) {
        group.Add(ids::kWirelessChannelLabel, WirelessChannel(KeyInt(*wlan, "CH")));
        group.Add(ids::kSsidLabel, KeyText(*wlan, "SSID"));
        group.Add(ids::kSecurityModeLabel, SecurityMode(KeyInt(*wlan, "SEC")));
    }
    return group.Take();
}

}  // namespace vonnet
