#include "core/grid/FactoryPGPFTPSettings.h"

#include <utility>

#include "core/grid/BaseGroupRows.h"
#include "core/grid/DisplayMappings.h"
#include "core/history/SettingsHistory.h"

namespace vonnet {

namespace {

constexpr int kGroupLabel = 2010;
constexpr int kServerLabel = 2054;
constexpr int kUserLabel = 2055;
constexpr int kPortLabel = 2056;
constexpr int kPassiveLabel = 2057;
constexpr int kEncodingLabel = 2217;

constexpr std::int32_t kNoNSRV = 2200;

}  // namespace

std::unique_ptr<PUPGPBase> FactoryPGPFTPSettings::Build(const SettingsHistory& history) const {
    const XmlNode& nsrv = RequireSection(history.GetNSRV(), kNoNSRV);
    GroupRows group(kGroupLabel);
    group.Add(kServerLabel, KeyText(nsrv, "FTPSV"));
    group.Add(kUserLabel, KeyText(nsrv, "FTPID"));
    group.Add(kPortLabel, KeyText(nsrv, "FTPPT"));
    group.Add(kPassiveLabel, FormatOnOff(KeyInt(nsrv, "PASV")));
    if (const XmlNode* encd = history.GetENCD()) {
        if (const auto ftp = FindKeyInt(*encd, "FTP")) {
            std::string encoding = FormatFtpEncoding(history.GetHistorySerial(), *ftp);
            if (!encoding.empty()) {
                group.Add(kEncodingLabel, std::move(encoding));
            }
        }
    }
    return group.Take();
}

}  // namespace vonnet
