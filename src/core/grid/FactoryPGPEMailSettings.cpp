/*
 * Builds the mail settings group from the required NSRV section, then appends an encoding row if
 * the optional ENCD section leads to a text.
 */
#include "core/grid/FactoryPGPEMailSettings.h"

#include <utility>

#include "core/base/StringIds.h"
#include "core/grid/BaseGroupRows.h"
#include "core/grid/DisplayMappings.h"
#include "core/history/SettingsHistory.h"

namespace vonnet {

namespace {

constexpr std::int32_t kNoNSRV = 2100;

}  // namespace

std::unique_ptr<PUPGPBase> FactoryPGPEMailSettings::Build(const SettingsHistory& history) const {
    const XmlNode& nsrv = RequireSection(history.GetNSRV(), kNoNSRV);
    GroupRows group(ids::kEMailSettingsGroup);
    group.Add(ids::kSmtpServerLabel, KeyText(nsrv, "SMTPSV"));
    group.Add(ids::kSmtpPortLabel, KeyText(nsrv, "SMTPPT"));
    group.Add(ids::kSenderAddressLabel, KeyText(nsrv, "FROM"));
    // The test is for presence, not content: an empty DESCF still gets its row.
    if (auto senderName = FindKeyText(nsrv, "DESCF")) {
        group.Add(ids::kSenderNameLabel, std::move(*senderName));
    }
    group.Add(ids::kSmtpAuthLabel, FormatOnOff(KeyInt(nsrv, "AUTHEN")));
    group.Add(ids::kSmtpUserLabel, KeyText(nsrv, "AUTHID"));
    group.Add(ids::kPopBeforeSmtpLabel, FormatOnOff(KeyInt(nsrv, "BEFORE")));
    group.Add(ids::kPopServerLabel, KeyText(nsrv, "POPSV"));
    group.Add(ids::kPopUserLabel, KeyText(nsrv, "POPID"));
    if (const XmlNode* encd = history.GetENCD()) {
        // Absence must stay apart from 0, because 0 is a real code: with top serial bits of 4 it
        // names ISO-8859-1, so KeyInt would show an encoding the history does not hold.
        if (const auto mail = FindKeyInt(*encd, "MAIL")) {
            std::string encoding = FormatMailEncoding(history.GetHistorySerial(), *mail);
            if (!encoding.empty()) {
                group.Add(ids::kMailEncodingLabel, std::move(encoding));
            }
        }
    }
    return group.Take();
}

}  // namespace vonnet
