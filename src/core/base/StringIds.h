// The string-table identifiers the program asks for, each named once, grouped by what
// shows them; the texts themselves are in resources/StringTable.cpp and the language module.
#pragma once

namespace vonnet::ids {

// Model names, by device type and LX-915 sensor variant (core/identity/DeviceType.cpp).
inline constexpr int kModelLX900C = 1010;
inline constexpr int kModelLX900NW = 1011;
inline constexpr int kModelLX900AW = 1012;
inline constexpr int kModelLX900DC = 1013;
inline constexpr int kModelLX900GSM = 1014;
inline constexpr int kModelLX900MBS = 1015;
inline constexpr int kModelLX911 = 1016;
inline constexpr int kModelLX912 = 1017;
inline constexpr int kModelLX913 = 1018;
inline constexpr int kModelLX934 = 1019;
inline constexpr int kModelLX915TC = 1020;
inline constexpr int kModelLX915Pt = 1021;
inline constexpr int kModelLX915V = 1022;
inline constexpr int kModelLX915mA = 1023;
inline constexpr int kModelLX915P = 1024;
inline constexpr int kModelLX936 = 1025;
inline constexpr int kModelLX917 = 1026;
inline constexpr int kModelLX961 = 1027;

// Start-up, the version texts and the help.
inline constexpr int kVersion = 1028;          // "Ver.1.03"
inline constexpr int kLocaleName = 1029;       // "Japanese": the locale of the table
inline constexpr int kAppName = 2221;          // "Vonnet": caption of every message box
inline constexpr int kHelpMissing = 2300;      // ヘルプファイルが見つかりません…
inline constexpr int kHelpNotShown = 2301;     // ヘルプファイルを開けません…
inline constexpr int kToolkitLanguage = 2304;  // "ja": the toolkit's own translation

// Failures, loading a history and the copy's messages.
inline constexpr int kFailedWithCode = 2222;       // 失敗しました。(%d)
inline constexpr int kFileNotFound = 2223;         // ファイルが見つかりません…
inline constexpr int kHistoryLoadFailed = 2224;    // 設定履歴ファイルの読み込み…
inline constexpr int kChooseHistoryPrompt = 2225;  // 設定履歴ファイルを選んで…
inline constexpr int kCopyConfirmation = 2226;     // 設定履歴 %s(%08X)の内容を…
inline constexpr int kModelCaution = 2227;         // 注意\n指定した設定履歴と…
inline constexpr int kUnitUnsupported = 2228;      // この機器(%08X)には対応して…
inline constexpr int kSettingsCopied = 2229;       // %s(%08X)に設定をコピー…
inline constexpr int kWaitForBaseUnit = 2108;      // 設定を書き込む機器をUSB接続…

// Loading a history: why a file was refused, and where reading one stopped early
// (core/app/HistoryLoading.cpp).
inline constexpr int kErrorAfterSectionNotRead = 2500;  // …%s セクションの後に誤り…%s…
inline constexpr int kErrorAfterSection = 2501;         // …%s セクションの後に誤り…
inline constexpr int kErrorInSectionNotRead = 2502;     // …%s セクションに誤り…%s…
inline constexpr int kErrorInSection = 2503;            // …%s セクションに誤り…
inline constexpr int kErrorBeforeSections = 2504;  // …最初のセクションより前に…
inline constexpr int kTextTooLong = 2505;          // 値の長さが…上限（%d バイト）…
inline constexpr int kTooManyAttributes = 2506;    // 1つの要素の属性が %d 個…
inline constexpr int kTooManyElements = 2507;      // 要素の数が %d 個を超え…
inline constexpr int kDocumentTypeFound = 2508;    // 文書型宣言があります。…
inline constexpr int kUnusedEncoding = 2509;       // …文字コード（%s）で…
inline constexpr int kIsFolder = 2510;             // ファイルではなくフォルダです。
inline constexpr int kIsDevice = 2511;             // …デバイスです。
inline constexpr int kIsFifo = 2512;               // …名前付きパイプ（FIFO）です。
inline constexpr int kIsSocket = 2513;             // …ソケットです。
inline constexpr int kNotRegularFile = 2514;       // 通常のファイルではありません。
inline constexpr int kFileTooLarge = 2515;         // …%s（%d バイト）までです。
inline constexpr int kPlainTooLarge = 2516;        // 復号した設定履歴が大きすぎ…
inline constexpr int kLinkLoop = 2517;             // シンボリックリンクが循環…
inline constexpr int kFileUnreadable = 2518;       // …読み込めませんでした。（%s）
inline constexpr int kLoadedBeforeError = 2520;    // 誤りより前の設定を読み込み…

// A failed exchange with a unit (core/protocol/FormatFailure.cpp): the headline by the
// command's result, then the detail line.
inline constexpr int kLanConnectionError = 2190;  // LANコネクションエラー
inline constexpr int kUsbOpenError = 2191;        // USBオープンエラー
inline constexpr int kCommunicating = 2192;       // 通信中
inline constexpr int kSendError = 2193;           // 送信エラー
inline constexpr int kBadReceivedData = 2194;     // 受信データ異常
inline constexpr int kBadReceivedSize = 2195;     // 受信データサイズ異常
inline constexpr int kReceiveTimeout = 2196;      // 受信タイムアウト
inline constexpr int kCommunicationError = 2197;  // 通信エラー
inline constexpr int kFailureDetailLine = 2198;   // ( %s = %d )
inline constexpr int kPowerNotConfirmed = 2199;   // 電源を確認することが…
inline constexpr int kReplyNotDecoded = 2519;     // 受信データを解読できません…

// The settings list: the rows above the groups, and the group captions.
inline constexpr int kModelLabel = 2000;             // 機種
inline constexpr int kSerialLabel = 2001;            // シリアル番号
inline constexpr int kBaseSettingsGroup = 2004;      // 親機設定
inline constexpr int kTimeSettingsGroup = 2005;      // 時刻設定
inline constexpr int kRemoteSettingsGroup = 2006;    // 子機設定
inline constexpr int kRepeaterSettingsGroup = 2007;  // 中継機設定
inline constexpr int kNetworkSettingsGroup = 2008;   // ネットワーク設定
inline constexpr int kEMailSettingsGroup = 2009;     // Eメール設定
inline constexpr int kFtpSettingsGroup = 2010;       // FTP設定
inline constexpr int kMoniWarSettingsGroup = 2011;   // 警報 / モニタリング設定
inline constexpr int kRecSendSettingsGroup = 2012;   // 記録データ送信設定

// Values several groups show.
inline constexpr int kOn = 2017;             // ON
inline constexpr int kOff = 2018;            // OFF
inline constexpr int kMinutesFormat = 2060;  // %d min.
inline constexpr int kSecondsFormat = 2063;  // %d sec.

// Base unit settings.
inline constexpr int kBaseNameLabel = 2002;         // 親機名
inline constexpr int kBaseDescriptionLabel = 2003;  // 親機の説明
inline constexpr int kTemperatureUnitLabel = 2118;  // 温度単位
inline constexpr int kCelsius = 2119;               // °C
inline constexpr int kFahrenheit = 2120;            // °F
inline constexpr int kMobileDataLabel = 2109;       // モバイルデータ通信
inline constexpr int kApnLabel = 2110;              // APN
inline constexpr int kAuthTypeLabel = 2111;         // 認証タイプ
inline constexpr int kAuthTypeNone = 2114;          // なし
inline constexpr int kAuthTypePap = 2115;           // PAP
inline constexpr int kAuthTypeChap = 2116;          // CHAP
inline constexpr int kApnUserLabel = 2117;          // ユーザID
inline constexpr int kSmsLabel = 2112;              // SMSコマンド
inline constexpr int kGpsLabel = 2113;              // GPS機能

// Time settings.
inline constexpr int kTimeZoneLabel = 2013;    // タイムゾーン
inline constexpr int kDateFormatLabel = 2014;  // 日付書式
inline constexpr int kClockSyncLabel = 2015;   // 自動補正
inline constexpr int kSntpServerLabel = 2016;  // SNTPサーバ
inline constexpr int kSummerTimeLabel = 2025;  // サマータイム
// A date format shown as a sample date.
inline constexpr int kDateSampleYearMonthDay = 2019;  // 2009-03-01 09:00:00
inline constexpr int kDateSampleYearMonDay = 2020;    // 2009-Mar-01 09:00:00
inline constexpr int kDateSampleMonthDayYear = 2021;  // 03-01-2009 09:00:00
inline constexpr int kDateSampleMonDayYear = 2022;    // Mar-01-2009 09:00:00
inline constexpr int kDateSampleDayMonthYear = 2023;  // 01-03-2009 09:00:00
inline constexpr int kDateSampleDayMonYear = 2024;    // 01-Mar-2009 09:00:00

// Network settings.
inline constexpr int kDhcpLabel = 2200;             // DHCP
inline constexpr int kIpAddressLabel = 2201;        // IPアドレス
inline constexpr int kNetworkPortLabel = 2202;      // 通信ポート番号
inline constexpr int kSubnetMaskLabel = 2203;       // サブネットマスク
inline constexpr int kGatewayLabel = 2204;          // デフォルトゲートウェイ
inline constexpr int kDns1Label = 2205;             // DNSサーバ（プライマリ）
inline constexpr int kDns2Label = 2206;             // DNSサーバ（セカンダリ）
inline constexpr int kWirelessChannelLabel = 2207;  // 無線LANチャンネル番号
inline constexpr int kSsidLabel = 2208;             // 無線LAN SSID
inline constexpr int kSecurityModeLabel = 2209;     // セキュリティーモード
inline constexpr int kAutomaticChannel = 2042;      // 自動
// The wireless LAN security modes by their number, 0 to 4: counted from the first.
inline constexpr int kSecurityNone = 2037;     // なし
inline constexpr int kSecurityWep64 = 2038;    // WEP64
inline constexpr int kSecurityWep128 = 2039;   // WEP128
inline constexpr int kSecurityWpaTkip = 2040;  // WPA_TKIP
inline constexpr int kSecurityWpa2Aes = 2041;  // WPA2_AES
static_assert(kSecurityWpa2Aes - kSecurityNone == 4);

// E-mail settings.
inline constexpr int kSmtpServerLabel = 2043;     // SMTPサーバ
inline constexpr int kSmtpPortLabel = 2044;       // SMTPポート番号
inline constexpr int kSenderAddressLabel = 2045;  // 差出人（Eメールアドレス）
inline constexpr int kSenderNameLabel = 2046;     // 差出人（名前）
inline constexpr int kSmtpAuthLabel = 2047;       // SMTP認証
inline constexpr int kSmtpUserLabel = 2048;       // SMTP認証ユーザID
inline constexpr int kPopBeforeSmtpLabel = 2050;  // POP before SMTP
inline constexpr int kPopServerLabel = 2051;      // POP3サーバ
inline constexpr int kPopUserLabel = 2052;        // POP3ユーザID
inline constexpr int kMailEncodingLabel = 2210;   // 文字エンコーディング
inline constexpr int kMailIso2022Jp = 2211;       // ISO-2022-JP
inline constexpr int kMailIso8859 = 2212;         // ISO-8859-1
inline constexpr int kMailUtf8 = 2213;            // UTF-8

// FTP settings.
inline constexpr int kFtpServerLabel = 2054;    // FTPサーバ
inline constexpr int kFtpUserLabel = 2055;      // FTPユーザID
inline constexpr int kFtpPortLabel = 2056;      // FTPポート番号
inline constexpr int kFtpPassiveLabel = 2057;   // PASVモード
inline constexpr int kFtpEncodingLabel = 2217;  // 文字エンコーディング
inline constexpr int kFtpNoConversion = 2218;   // 変換しない
inline constexpr int kFtpUtf8 = 2219;           // UTF-8
inline constexpr int kFtpEucJp = 2220;          // EUC-JP

// Alarm and monitoring settings.
inline constexpr int kMonitoringLabel = 2058;          // モニタリング
inline constexpr int kMonitoringIntervalLabel = 2064;  // モニタリング間隔
inline constexpr int kCurrentMethodLabel = 2065;       // 現在値送信方法
inline constexpr int kCurrentSendLabel = 2066;         // 現在値送信
inline constexpr int kCurrentByEMail = 2067;           // Eメール
inline constexpr int kCurrentByFtp = 2068;             // FTP
inline constexpr int kCurrentNotSent = 2251;           // 送信しない
inline constexpr int kCurrentIntervalLabel = 2069;     // 現在値送信間隔
inline constexpr int kCurrentToLabel = 2070;           // 現在値メールの送信先
inline constexpr int kCurrentSubjectLabel = 2071;      // 現在値メールの件名
inline constexpr int kCurrentAttachLabel = 2072;       // 現在値メールの添付ファイル
inline constexpr int kCurrentFileLabel = 2073;         // 現在値ファイル名
inline constexpr int kCurrentFolderLabel = 2074;       // 現在値転送先フォルダ
inline constexpr int kAlarmLabel = 2075;               // 警報監視
inline constexpr int kAlarmSendLabel = 2076;           // 警報送信
inline constexpr int kAlarmSubjectLabel = 2081;        // 警報メール件名
inline constexpr int kAlarmCommentLabel = 2082;        // 警報メールコメント
inline constexpr int kAlarmIntervalLabel = 2083;       // 警報監視間隔
inline constexpr int kContactOutputLabel = 2230;       // 警報条件（接点出力）
// The four alarm addresses and their send conditions: counted from the first.
inline constexpr int kAlarmTo1Label = 2077;        // 警報監視先１
inline constexpr int kAlarmTo2Label = 2078;        // 警報監視先２
inline constexpr int kAlarmTo3Label = 2079;        // 警報監視先３
inline constexpr int kAlarmTo4Label = 2080;        // 警報監視先４
inline constexpr int kSendCondition1Label = 2247;  // 送信条件1
inline constexpr int kSendCondition2Label = 2248;  // 送信条件2
inline constexpr int kSendCondition3Label = 2249;  // 送信条件3
inline constexpr int kSendCondition4Label = 2250;  // 送信条件4
static_assert(kAlarmTo4Label - kAlarmTo1Label == 3);
static_assert(kSendCondition4Label - kSendCondition1Label == 3);
// The alarm conditions by bit, 0 to 4, and what joins them.
inline constexpr int kConditionLimits = 2231;        // 上下限値警報
inline constexpr int kConditionSensorError = 2232;   // センサエラー
inline constexpr int kConditionRadioError = 2233;    // 無線通信エラー
inline constexpr int kConditionBattery = 2234;       // 電池警報
inline constexpr int kConditionContactInput = 2235;  // 接点入力
inline constexpr int kConditionSeparator = 2236;     // " / "

// Recorded data sending settings.
inline constexpr int kRecSendEnableLabel = 2084;   // 記録データ自動送信
inline constexpr int kSendTimeModeLabel = 2237;    // 送信日時の指定方法
inline constexpr int kByDateAndTime = 2238;        // 日時による指定
inline constexpr int kByInterval = 2239;           // 間隔による指定
inline constexpr int kSendIntervalLabel = 2240;    // 送信間隔
inline constexpr int kMinuteInterval = 2241;       // 分間隔
inline constexpr int kHourInterval = 2242;         // 時間間隔
inline constexpr int kMinute = 2243;               // 分
inline constexpr int kSendRouteLabel = 2103;       // 送信方法
inline constexpr int kSendByEMail = 2101;          // Eメール
inline constexpr int kSendByFtp = 2102;            // FTP
inline constexpr int kSendFileLabel = 2104;        // ファイル名
inline constexpr int kSendToLabel = 2105;          // 送信先
inline constexpr int kSendSubjectLabel = 2106;     // 件名
inline constexpr int kSendFolderLabel = 2107;      // 転送先フォルダ
inline constexpr int kFirstSendRangeLabel = 2244;  // 初回データ送信範囲
inline constexpr int kSendAllData = 2245;          // 全データ
inline constexpr int kSendDataAfterStart = 2246;   // 開始後のデータ
// The eight send times: counted from the first.
inline constexpr int kSendTime1Label = 2085;  // 送信日時１
inline constexpr int kSendTime2Label = 2086;
inline constexpr int kSendTime3Label = 2087;
inline constexpr int kSendTime4Label = 2088;
inline constexpr int kSendTime5Label = 2089;
inline constexpr int kSendTime6Label = 2090;
inline constexpr int kSendTime7Label = 2091;
inline constexpr int kSendTime8Label = 2092;  // 送信日時８
static_assert(kSendTime8Label - kSendTime1Label == 7);
// The send day, 0 every day then 1 Sunday to 7 Saturday: counted from the first.
inline constexpr int kEveryDay = 2093;   // 毎日
inline constexpr int kSunday = 2094;     // 日曜日
inline constexpr int kMonday = 2095;     // 月曜日
inline constexpr int kTuesday = 2096;    // 火曜日
inline constexpr int kWednesday = 2097;  // 水曜日
inline constexpr int kThursday = 2098;   // 木曜日
inline constexpr int kFriday = 2099;     // 金曜日
inline constexpr int kSaturday = 2100;   // 土曜日
static_assert(kSaturday - kEveryDay == 7);

// Remote unit and repeater rows and captions: "子機(<group>,子機番号:<n>)".
inline constexpr int kRemoteUnit = 2121;              // 子機
inline constexpr int kRemoteNumberLabel = 2122;       // 子機番号
inline constexpr int kGroupNameLabel = 2123;          // グループ名
inline constexpr int kRemoteNameLabel = 2124;         // 子機名
inline constexpr int kFrequencyChannelLabel = 2125;   // 周波数チャンネル
inline constexpr int kRecordingModeLabel = 2126;      // 記録モード
inline constexpr int kRecordingIntervalLabel = 2127;  // 記録間隔
inline constexpr int kEndless = 2128;                 // エンドレス
inline constexpr int kOneTime = 2129;                 // ワンタイム
inline constexpr int kAlarmMonitoringLabel = 2130;    // 警報監視
inline constexpr int kJudgementTimeLabel = 2131;      // 警報判定時間
inline constexpr int kDownloadLabel = 2132;           // 吸い上げ
inline constexpr int kUpperLimitLabel = 2133;         // Ch.%d 上限値 %s
inline constexpr int kLowerLimitLabel = 2134;         // Ch.%d 下限値 %s
inline constexpr int kRepeaterNumberLabel = 2188;     // 中継機番号
inline constexpr int kRepeater = 2189;                // 中継機
// What a channel measures, bracketed in its limit rows.
inline constexpr int kTemperature = 2135;            // 温度
inline constexpr int kHumidity = 2136;               // 湿度
inline constexpr int kIlluminance = 2137;            // 照度
inline constexpr int kUvIntensity = 2138;            // 紫外線強度
inline constexpr int kCumulativeIlluminance = 2139;  // 積算照度
inline constexpr int kCumulativeUv = 2140;           // 積算紫外線量
inline constexpr int kCo2 = 2141;                    // CO2
inline constexpr int kCurrent4To20mA = 2142;         // 4-20mA
inline constexpr int kVoltage = 2143;                // 電圧
// LX-934 and LX-936.
inline constexpr int kRotationLabel = 2146;    // 巡回表示チャンネル
inline constexpr int kButtonLockLabel = 2147;  // ボタン操作のロック
// The LX-915 family.
inline constexpr int kSensorTypeLabel = 2148;       // センサタイプ
inline constexpr int kThermocoupleK = 2149;         // K
inline constexpr int kThermocoupleJ = 2150;         // J
inline constexpr int kThermocoupleT = 2151;         // T
inline constexpr int kThermocoupleS = 2152;         // S
inline constexpr int kPt100 = 2153;                 // Pt100
inline constexpr int kPt1000 = 2154;                // Pt1000
inline constexpr int kInstantaneous = 2155;         // 瞬時値
inline constexpr int kAverage = 2156;               // 平均値
inline constexpr int kRecordingMethodLabel = 2157;  // 記録方式
inline constexpr int kPreheatLabel = 2158;          // プレヒート
inline constexpr int kPreheatTimeLabel = 2159;      // プレヒート時間
inline constexpr int kMeasuringRangeLabel = 2160;   // 測定レンジ
inline constexpr int kRangeV = 2161;                // V
inline constexpr int kRangeMV = 2162;               // mV
inline constexpr int kScaleChannel1Label = 2163;    // Ch.1 スケール変換式
inline constexpr int kScaleChannel2Label = 2164;    // Ch.2 スケール変換式
inline constexpr int kNotConverted = 2165;          // 変換しない: no scale formula
inline constexpr int kPulseTypeLabel = 2166;        // パルスの種類
inline constexpr int kRising = 2167;                // 立ち上がり
inline constexpr int kFalling = 2168;               // 立ち下がり
inline constexpr int kChatterFilterLabel = 2169;    // チャタリングフィルタ
inline constexpr int kDisplayLabel = 2170;          // 液晶表示
inline constexpr int kPulseRate = 2171;             // パルスレート
inline constexpr int kTotalPulses = 2172;           // 総パルス数
inline constexpr int kAlarmTargetLabel = 2173;      // 警報監視対象
inline constexpr int kPulsesPerInterval = 2174;     // パルス/記録間隔
inline constexpr int kTargetPulse = 2175;           // パルス
inline constexpr int kTargetRisingEvent = 2176;     // イベント(立ち上がり)
inline constexpr int kTargetFallingEvent = 2177;    // イベント(立ち下がり)

// The main window and its menu.
inline constexpr int kChooseHistoryLabel = 2400;     // 親機に書き込む設定履歴…
inline constexpr int kBrowseText = 2401;             // ...
inline constexpr int kWriteLabel = 2402;             // 設定を書き込みます。
inline constexpr int kStartText = 2403;              // 開始
inline constexpr int kLoadText = 2404;               // 設定履歴ファイルを読み込む
inline constexpr int kCloseText = 2405;              // 閉じる
inline constexpr int kHelpText = 2406;               // ヘルプ
inline constexpr int kSettingsListLabel = 2407;      // 設定一覧
inline constexpr int kPlaceholderText = 2408;        // Static
inline constexpr int kFileMenu = 2409;               // ファイル(&F)
inline constexpr int kExitMenuItem = 2410;           // 終了(&X)
inline constexpr int kOperationMenu = 2411;          // 操作(&O)
inline constexpr int kRemoteChannelMenuItem = 2412;  // 子機の周波数チャンネルを…
inline constexpr int kBaseChannelMenuItem = 2413;    // 親機の周波数チャンネルとBAND…
inline constexpr int kHelpMenu = 2302;               // ヘルプ(&H)
inline constexpr int kShowHelpMenuItem = 2303;       // ヘルプの表示(&H)

// The wait window and the copy's progress window.
inline constexpr int kWaitInitialMessage = 2420;    // 待ってます。
inline constexpr int kWaitCancelText = 2421;        // キャンセル
inline constexpr int kCopyHeading = 2430;           // 設定を書き込んでいます…
inline constexpr int kSendingCommandFormat = 2431;  // "%s を送信中": the command's name
inline constexpr int kBytesSentFormat = 2432;       // "%u / %u バイト": bytes sent, total

// vonnet-cli's own words around the copy and the settings list: the wait's line, what was
// not written, a history without a settings list.
inline constexpr int kWaitCancelHint = 2600;  // "%s（Ctrl-C で中止）": the wait's text
inline constexpr int kNothingWritten = 2601;  // 何も書き込んでいません。
inline constexpr int kShowNoSerial = 2602;    // 設定履歴にシリアル番号がない…
inline constexpr int kShowNoLayout = 2603;    // %s（機器タイプ %d）の設定一覧は…
inline constexpr int kShowThisModel = 2604;   // この機種

// The base unit's channel and BAND dialog.
inline constexpr int kBaseChannelCaption = 2440;    // 親機の周波数チャンネルとBAND…
inline constexpr int kBaseChannelReadText = 2441;   // 読み込み
inline constexpr int kBaseChannelWriteText = 2442;  // 書き込み
inline constexpr int kBaseChannelCloseText = 2443;  // 閉じる

// The remote unit's channel dialog.
inline constexpr int kRemoteChannelCaption = 2460;      // 子機の周波数チャンネルを…
inline constexpr int kRemoteChannelInstruction = 2461;  // 周波数チャンネルを変更…
inline constexpr int kNewChannelLabel = 2462;           // 新しい周波数チャンネル
inline constexpr int kRemoteChannelStartText = 2463;    // 開始
inline constexpr int kRemoteChannelCloseText = 2464;    // 閉じる

}  // namespace vonnet::ids
