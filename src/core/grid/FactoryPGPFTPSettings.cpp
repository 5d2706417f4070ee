/*
 * Builds the FTP settings group: NSRV is required and supplies four fixed rows, while ENCD may be
 * absent and adds at most one more.
 */
#include "core/grid/FactoryPGPFTPSettings.h"

#include <utility>

#include "core/base/StringIds.h"
#include "core/grid/BaseGroupRows.h"
#include "core/grid/DisplayMappings.h"
#include "core/history/SettingsHistory.h"

namespace vonnet {

namespace {

constexpr std::int32_t kNoNSRV = 2200;

}  // namespace

std::unique_ptr<PUPGPBase> FactoryPGPFTPSettings::Build(const SettingsHistory& history) const {
    const XmlNode& nsrv = RequireSection(history.GetNSRV(), kNoNSRV);
    GroupRows group(ids::kFtpSettingsGroup);
    group.Add(ids::kFtpServerLabel, KeyText(nsrv, "FTPSV"));
    group.Add(ids::kFtpUserLabel, KeyText(nsrv, "FTPID"));
    group.Add(ids::kFtpPortLabel, KeyText(nsrv, "FTPPT"));
    group.Add(ids::kFtpPassiveLabel, FormatOnOff(KeyInt(nsrv, "PASV")));
    if (const XmlNode* encd = history.GetENCD()) {
        // With KeyInt a missing key would read as 0 and could show as "no conversion".
        if (const auto ftp = FindKeyInt(*encd, "FTP")) {
            std::string encoding = FormatFtpEncoding(history.GetHistorySerial(), *ftp);
            // With top serial bits of 4, code 2 has no text, so the row is dropped, not shown
            // blank.
            if (!encoding.empty()) {
                group.Add(ids::kFtpEncodingLabel, std::move(encoding));
            }
        }
    }
    return group.Take();
}

}  // namespace vonnet
