#include "core/grid/FactoryPGPEMailSettings.h"

#include <utility>

#include "core/grid/BaseGroupRows.h"
#include "core/grid/DisplayMappings.h"
#include "core/history/SettingsHistory.h"

namespace vonnet {

namespace {

constexpr int kGroupLabel = 2009;
constexpr int kSmtpServerLabel = 2043;
constexpr int kSmtpPortLabel = 2044;
constexpr int kFromLabel = 2045;
constexpr int kSenderNameLabel = 2046;
constexpr int kSmtpAuthLabel = 2047;
constexpr int kSmtpUserLabel = 2048;
constexpr int kPopBeforeSmtpLabel = 2050;
constexpr int kPopServerLabel = 2051;
constexpr int kPopUserLabel = 2052;
constexpr int kEncodingLabel = 2210;

constexpr std::int32_t kNoNSRV = 2100;

}  // namespace

std::unique_ptr<PUPGPBase> FactoryPGPEMailSettings::Build(const SettingsHistory& history) const {
    const XmlNode& nsrv = RequireSection(history.GetNSRV(), kNoNSRV);
    GroupRows group(kGroupLabel);
    group.Add(kSmtpServerLabel, KeyText(nsrv, "SMTPSV"));
    group.Add(kSmtpPortLabel, KeyText(nsrv, "SMTPPT"));
    group.Add(kFromLabel, KeyText(nsrv, "FROM"));
    if (auto senderName = FindKeyText(nsrv, "DESCF")) {
        group.Add(kSenderNameLabel, std::move(*senderName));
    }
    group.Add(kSmtpAuthLabel, FormatOnOff(KeyInt(nsrv, "AUTHEN")));
    group.Add(kSmtpUserLabel, KeyText(nsrv, "AUTHID"));
    group.Add(kPopBeforeSmtpLabel, FormatOnOff(KeyInt(nsrv, "BEFORE")));
    group.Add(kPopServerLabel, KeyText(nsrv, "POPSV"));
    group.Add(kPopUserLabel, KeyText(nsrv, "POPID"));
    if (const XmlNode* encd = history.GetENCD()) {
        if (const auto mail = FindKeyInt(*encd, "MAIL")) {
            std::string encoding = FormatMailEncoding(history.GetHistorySerial(), *mail);
            if (!encoding.empty()) {
                group.Add(kEncodingLabel, std::move(encoding));
            }
        }
    }
    return group.Take();
}

}  // namespace vonnet
