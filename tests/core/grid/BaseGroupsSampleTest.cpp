/*
 * Loads sample histories of three base unit models from disk, builds their property rows with the
 * factories and compares selected rows with the expected texts. Each test first calls LoadSample,
 * then Build for one factory after another, and last ExpectNoSecretShown. Build also gathers the
 * label and value texts of what it made, so the closing check covers just the groups built up to
 * then. A group that should be searched for secrets therefore has to go through Build, even if no
 * row of it is compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BaseGroupsFixture.h"
#include "core/grid/FactoryPGPBaseSettings.h"
#include "core/grid/FactoryPGPDeviceType.h"
#include "core/grid/FactoryPGPEMailSettings.h"
#include "core/grid/FactoryPGPFTPSettings.h"
#include "core/grid/FactoryPGPMoniWarSettings.h"
#include "core/grid/FactoryPGPNetworkSettings.h"
#include "core/grid/FactoryPGPRecSendSettings.h"
#include "core/grid/FactoryPGPSerial.h"
#include "core/grid/FactoryPGPTimeSettings.h"

namespace vonnet {
namespace {

using test::ValueOf;

// The sample loaded from disk, as the main window loads it.
class SampleTest : public testing::Test {
  protected:
    void LoadSample(const char* name) {
        history_.Load(std::string(VONNET_SAMPLES_DIR) + "/" + name);
    }

    // Hands the row tree to the caller and keeps copies of its texts in texts_, so the secret
    // check still has them after the tree is gone. The method is const because it changes nothing
    // but that mutable list.
    std::unique_ptr<PUPGPBase> Build(const FactoryPGP& factory) const {
        auto row = factory.Build(history_);
        EXPECT_NE(row, nullptr);
        if (row != nullptr) {
            test::CollectTexts(*row, texts_);
        }
        return row;
    }

    // No value of a password or key of the samples, all of which hold "secret" or "pw12".
    void ExpectNoSecretShown() const {
        // With nothing collected the loop below would pass without having looked at a single text.
        ASSERT_FALSE(texts_.empty());
        for (const std::string& text : texts_) {
            EXPECT_EQ(text.find("secret"), std::string::npos) << text;
            EXPECT_EQ(text.find("pw12"), std::string::npos) << text;
        }
    }

    SettingsHistory history_{DecoderSettings{}};
    // Grows with each Build call of one test. GoogleTest makes a new fixture object for each test,
    // so texts of one sample do not reach the next.
    mutable std::vector<std::string> texts_;
};

TEST_F(SampleTest, LX900NW) {
    LoadSample("LX-900NW.dat");
    EXPECT_EQ(Build(FactoryPGPDeviceType())->ValueText(), "LX-900NW");
    EXPECT_EQ(Build(FactoryPGPSerial())->ValueText(), "509C1234");
    const auto base = Build(FactoryPGPBaseSettings_LX900W());
    EXPECT_EQ(ValueOf(*base, "親機名"), "本社倉庫 温度監視");
    EXPECT_EQ(ValueOf(*base, "温度単位"), "°C");
    const auto time = Build(FactoryPGPTimeSettings());
    EXPECT_EQ(ValueOf(*time, "サマータイム"), "OFF");
    EXPECT_EQ(ValueOf(*time, "SNTPサーバ"), "ntp1.example.jp");
    const auto network = Build(FactoryPGPNetworkSettings());
    EXPECT_EQ(network->subRows().size(), 7u);
    EXPECT_EQ(ValueOf(*network, "無線LAN SSID"), "<none>");
    EXPECT_EQ(ValueOf(*network, "通信ポート番号"), "62500");
    const auto mail = Build(FactoryPGPEMailSettings());
    EXPECT_EQ(ValueOf(*mail, "差出人（名前）"), "本社倉庫ロガー");
    EXPECT_EQ(ValueOf(*mail, "文字エンコーディング"), "ISO-2022-JP");
    const auto ftp = Build(FactoryPGPFTPSettings());
    EXPECT_EQ(ValueOf(*ftp, "文字エンコーディング"), "変換しない");
    const auto moniWar = Build(FactoryPGPMoniWarSettings_LX900W());
    // CURP INT 10 with WARP ENABLE 1 and INT 5.
    EXPECT_EQ(ValueOf(*moniWar, "モニタリング間隔"), "5 min.");
    EXPECT_EQ(ValueOf(*moniWar, "現在値送信間隔"), "10 min.");
    // The file name is shown as a pattern: the parts filled in by the unit appear as placeholders,
    // not as codes.
    EXPECT_EQ(ValueOf(*moniWar, "現在値ファイル名"), "<base>_<time>");
    EXPECT_EQ(ValueOf(*moniWar, "送信条件2"), "上下限値警報 / センサエラー");
    EXPECT_EQ(ValueOf(*moniWar, "送信条件4"), "");
    EXPECT_EQ(ValueOf(*moniWar, "警報条件（接点出力）"), "上下限値警報");
    const auto recSend = Build(FactoryPGPRecSendSettings());
    EXPECT_EQ(ValueOf(*recSend, "送信日時の指定方法"), "間隔による指定");
    EXPECT_EQ(ValueOf(*recSend, "送信間隔"), "3時間間隔(00分)");
    EXPECT_EQ(ValueOf(*recSend, "送信日時１"), "毎日  08:00");
    EXPECT_EQ(ValueOf(*recSend, "送信日時２"), "毎日  17:00");
    // The third send time keeps its row although it has nothing to show.
    EXPECT_EQ(ValueOf(*recSend, "送信日時３"), "");
    EXPECT_EQ(ValueOf(*recSend, "ファイル名"), "<base>_<remote>_<time>");
    EXPECT_EQ(ValueOf(*recSend, "初回データ送信範囲"), "<none>");
    ExpectNoSecretShown();
}

TEST_F(SampleTest, LX900AW) {
    LoadSample("LX-900AW.dat");
    EXPECT_EQ(Build(FactoryPGPDeviceType())->ValueText(), "LX-900AW");
    EXPECT_EQ(Build(FactoryPGPSerial())->ValueText(), "50A03A7C");
    const auto network = Build(FactoryPGPNetworkSettings());
    EXPECT_EQ(ValueOf(*network, "DHCP"), "ON");
    EXPECT_EQ(ValueOf(*network, "無線LANチャンネル番号"), "自動");
    EXPECT_EQ(ValueOf(*network, "無線LAN SSID"), "FACTORY2-AP");
    EXPECT_EQ(ValueOf(*network, "セキュリティーモード"), "WPA2_AES");
    const auto mail = Build(FactoryPGPEMailSettings());
    EXPECT_EQ(ValueOf(*mail, "文字エンコーディング"), "UTF-8");
    const auto ftp = Build(FactoryPGPFTPSettings());
    EXPECT_EQ(ValueOf(*ftp, "文字エンコーディング"), "EUC-JP");
    EXPECT_EQ(ValueOf(*ftp, "PASVモード"), "OFF");
    const auto moniWar = Build(FactoryPGPMoniWarSettings_LX900W());
    EXPECT_EQ(ValueOf(*moniWar, "モニタリング間隔"), "10 min.");
    EXPECT_EQ(ValueOf(*moniWar, "現在値送信間隔"), "30 min.");
    EXPECT_EQ(ValueOf(*moniWar, "現在値送信方法"), "FTP");
    EXPECT_EQ(ValueOf(*moniWar, "現在値ファイル名"), "cur_<base>_<time>");
    const auto recSend = Build(FactoryPGPRecSendSettings());
    EXPECT_EQ(ValueOf(*recSend, "送信日時の指定方法"), "日時による指定");
    // Sending by date and time leaves the interval row out; it is not shown empty.
    EXPECT_EQ(ValueOf(*recSend, "送信間隔"), "<none>");
    EXPECT_EQ(ValueOf(*recSend, "送信日時３"), "月曜日  09:00");
    // The returned rows are dropped at once. These two calls are here for the texts they add to
    // the secret check.
    Build(FactoryPGPBaseSettings_LX900W());
    Build(FactoryPGPTimeSettings());
    ExpectNoSecretShown();
}

TEST_F(SampleTest, LX900MBS) {
    LoadSample("LX-900MBS.dat");
    EXPECT_EQ(Build(FactoryPGPDeviceType())->ValueText(), "LX-900MBS");
    EXPECT_EQ(Build(FactoryPGPSerial())->ValueText(), "E0A20F15");
    const auto base = Build(FactoryPGPBaseSettings_LX900MBS());
    EXPECT_EQ(ValueOf(*base, "親機名"), "配送センター");
    EXPECT_EQ(ValueOf(*base, "親機の説明"), "<none>");
    EXPECT_EQ(ValueOf(*base, "SMSコマンド"), "ON");
    EXPECT_EQ(ValueOf(*base, "GPS機能"), "ON");
    // Stops the test before the index below if the group has another size.
    ASSERT_EQ(base->subRows().size(), 5u);
    // Refers to a row owned by base, so base has to stay alive while mobile is used.
    const PUPGPBase& mobile = *base->subRows()[2];
    EXPECT_EQ(mobile.label(), "モバイルデータ通信");
    EXPECT_EQ(ValueOf(mobile, "APN"), "iot.example.jp");
    EXPECT_EQ(ValueOf(mobile, "認証タイプ"), "PAP");
    EXPECT_EQ(ValueOf(mobile, "ユーザID"), "lxuser");
    const auto time = Build(FactoryPGPTimeSettings_LX900MBS());
    EXPECT_EQ(time->subRows().size(), 4u);
    EXPECT_EQ(ValueOf(*time, "SNTPサーバ"), "<none>");
    // No ENCD section in this history.
    const auto mail = Build(FactoryPGPEMailSettings());
    EXPECT_EQ(ValueOf(*mail, "文字エンコーディング"), "<none>");
    const auto ftp = Build(FactoryPGPFTPSettings());
    EXPECT_EQ(ValueOf(*ftp, "文字エンコーディング"), "<none>");
    const auto moniWar = Build(FactoryPGPMoniWarSettings_LX900MBS());
    // The MBS group has no monitoring row and no alarm interval row, so both lookups come back as
    // missing.
    EXPECT_EQ(ValueOf(*moniWar, "モニタリング"), "<none>");
    EXPECT_EQ(ValueOf(*moniWar, "警報監視間隔"), "<none>");
    EXPECT_EQ(ValueOf(*moniWar, "現在値送信間隔"), "60 min.");
    const auto recSend = Build(FactoryPGPRecSendSettings_LX900MBS());
    EXPECT_EQ(ValueOf(*recSend, "送信間隔"), "2時間間隔(15分)");
    EXPECT_EQ(ValueOf(*recSend, "初回データ送信範囲"), "全データ");
    EXPECT_EQ(recSend->subRows().back()->label(), "初回データ送信範囲");
    ExpectNoSecretShown();
    // This history has no NETP: the network group is not one of this model's.
    EXPECT_EQ(test::FailureCode([&] { FactoryPGPNetworkSettings().Build(history_); }), 2500);
}

}  // namespace
}  // namespace vonnet
