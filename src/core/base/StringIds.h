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

// vonnet-cli: its messages, usage and help pages (2610-2799).
// The program: its overview, its own options and commands, its headings.
inline constexpr int kCliOverviewHelp = 2610;      // COMMAND --help（または…
inline constexpr int kCliOverviewFiles = 2611;     // ファイル: 言語モジュール…
inline constexpr int kCliOverviewStatus = 2612;    // 終了ステータス: 0 成功…
inline constexpr int kCliHelpFlag = 2613;          // このヘルプを表示して終了
inline constexpr int kCliVersionFlag = 2614;       // バージョンを表示して終了
inline constexpr int kCliHelpCommand = 2615;       // この一覧、または COMMAND の…
inline constexpr int kCliHelpTopic = 2616;         // 説明するコマンド
inline constexpr int kCliVersionCommand = 2617;    // バージョンを表示（--version…
inline constexpr int kCliCommandsHeading = 2618;   // コマンド
inline constexpr int kCliOptionsHeading = 2619;    // オプション
inline constexpr int kCliArgumentsHeading = 2620;  // 引数
inline constexpr int kCliUsageHeading = 2621;      // 使い方
inline constexpr int kCliUnknownCommand = 2622;    // '%s' というコマンドは…
inline constexpr int kCliNoSuchCommand = 2623;     // '%s' というコマンドは…: help COMMAND
inline constexpr int kCliRunHelpHint = 2624;       // 詳しくは '%s --help' を…
// A wrong command line, in the forms CLI11 reports it.
inline constexpr int kCliArgumentNotExpected = 2625;  // 次の引数は使えません: %s
inline constexpr int kCliArgumentsNotExpected = 2626;  // 次の引数は使えません: %s（複数）
inline constexpr int kCliRequired = 2627;              // %s を指定してください。
inline constexpr int kCliExcludes = 2628;              // %s と %s は同時に…
inline constexpr int kCliRequires = 2629;              // %s には %s も指定…
inline constexpr int kCliValueMissing = 2630;          // %s: %s を指定してください。
inline constexpr int kCliValuesMissing = 2631;         // %s: %s 個の %s を…
inline constexpr int kCliTooManyValues = 2632;         // %s: 指定できるのは %s 個…
inline constexpr int kCliTooFewValues = 2633;          // %s: %s 個以上指定…
inline constexpr int kCliCannotConvert = 2634;         // %s に %s は指定できません。
inline constexpr int kCliValueNotAllowed = 2635;       // 値 %s は %s に指定…
inline constexpr int kCliTooManyFlagValues = 2636;  // %s: フラグに指定された値が…
inline constexpr int kCliFlagNotTrueFalse = 2637;   // %s: true/false または…
inline constexpr int kCliCommandLineFault = 2638;  // コマンドラインに誤り…（%s）: any other form
// Whole numbers and texts of options.
inline constexpr int kCliNotAWholeNumber = 2640;  // '%s' は %d から %d までの…
inline constexpr int kCliOutsideTheRange = 2641;  // %s は %d から %d までの範囲外…
inline constexpr int kCliEmptyValue = 2642;       // %s を指定してください。空の…
// inspect and show.
inline constexpr int kCliInspectSummary = 2645;   // 設定履歴の表示: 機種、…
inline constexpr int kCliHistoryArgument = 2646;  // 設定履歴ファイル（平文の XML…
inline constexpr int kCliInspectJson = 2647;      // テキストの代わりに 1 つの JSON…
inline constexpr int kCliShowSummary = 2648;      // 設定履歴の設定一覧を…
inline constexpr int kCliShowJson = 2649;         // 行を 1 つの JSON 配列で出力…
// encode.
inline constexpr int kCliEncodeSummary = 2650;       // 平文の設定履歴 IN を暗号化…
inline constexpr int kCliEncodeInput = 2651;         // 暗号化する平文 XML の設定履歴
inline constexpr int kCliEncodeOutput = 2652;        // 書き込むファイル（新しい…
inline constexpr int kCliEncodeForce = 2653;         // 既存の OUT を置き換える
inline constexpr int kCliEncodeNotes = 2654;         // - でないときは、書き込んだ…
inline constexpr int kCliEncodeInputIsDash = 2655;   // IN にはファイルを指定…
inline constexpr int kCliEncodeToTerminal = 2656;    // 標準出力が端末です。…
inline constexpr int kCliFileExists = 2657;          // %s はすでにあります…
inline constexpr int kCliFileIsLink = 2658;          // %s はシンボリックリンクです…
inline constexpr int kCliNotARegularFile = 2659;     // %s は通常のファイルでは…
inline constexpr int kCliSameFileAs = 2660;          // %s は %s と同じファイルです。
inline constexpr int kCliCannotWriteFile = 2661;     // %s に書き込めません: %s
inline constexpr int kCliCannotReadFile = 2662;      // %s を読み込めません: %s
inline constexpr int kCliNotPlainXml = 2663;         // %s は平文 XML の設定履歴では…
inline constexpr int kCliReplacedWhileRead = 2664;   // %s は読み込み中に置き換え…
inline constexpr int kCliTooLargeToEncipher = 2665;  // %s は大きすぎて暗号化…
// copy.
inline constexpr int kCliCopySummary = 2670;          // 設定履歴を USB 接続の親機に…
inline constexpr int kCliCopyHistoryArgument = 2671;  // 書き込む設定履歴
inline constexpr int kCliCopyYes = 2672;     // 確認しない: 確認の文を表示し…
inline constexpr int kCliCopyJson = 2673;    // コピーの結果を 1 つの JSON…
inline constexpr int kCliCopyNotes = 2674;   // 対応する親機が接続される…
inline constexpr int kCliCopyStatus = 2675;  // 終了ステータス: 0 設定を…
// plan.
inline constexpr int kCliPlanSummary = 2680;          // 予行演習: MODEL（LX-900NW…
inline constexpr int kCliPlanHistoryArgument = 2681;  // コピーを計画する設定履歴
inline constexpr int kCliPlanModelOption = 2682;      // 親機の機種: LX-900NW、…
inline constexpr int kCliPlanJson = 2683;          // 計画を 1 つの JSON オブジェクト…
inline constexpr int kCliPlanNotes = 2684;         // 終了ステータス: 0 コピーは…
inline constexpr int kCliPlanUnknownModel = 2685;  // 機種 '%s' へのコピー手順は…
inline constexpr int kCliPlanNoSerial = 2686;      // %s（設定履歴の UINF/SER に…
inline constexpr int kCliPlanWouldFail = 2687;     // コピーは %s で失敗します: %s
// What the commands that talk to a unit share: options, library, a wait cut short.
inline constexpr int kCliCommLibraryOption = 2690;    // 読み込む USB 通信ライブラリ…
inline constexpr int kCliTimeoutOption = 2691;        // 親機の待機を SECONDS 秒で…
inline constexpr int kCliQuietOption = 2692;          // お知らせを出さない: …
inline constexpr int kCliVerboseOption = 2693;        // 親機とのやり取りをすべて…
inline constexpr int kCliLibraryNotLocated = 2694;    // USB 通信ライブラリが見つかり…
inline constexpr int kCliLibraryNotAFullPath = 2695;  // USB 通信ライブラリはフルパス…
inline constexpr int kCliNoLibraryAt = 2696;          // %s に USB 通信ライブラリが…
inline constexpr int kCliLibraryNotLoaded = 2697;     // USB 通信ライブラリ %s を…
inline constexpr int kCliCancelled = 2698;            // 中止しました。%s
inline constexpr int kCliNoUnitWithinSecond = 2699;   // %d 秒以内に親機が…（1 秒）
inline constexpr int kCliNoUnitWithinSeconds = 2700;  // %d 秒以内に親機が…
inline constexpr int kCliNothingWasWritten = 2701;    // 何も書き込んでいません。
inline constexpr int kCliNothingWasRead = 2702;       // 何も読み込んでいません。
inline constexpr int kCliNothingWasChanged = 2703;    // 何も変更していません。
// base-channel.
inline constexpr int kCliBaseChannelSummary = 2710;  // USB 接続の親機の登録グループ…
inline constexpr int kCliBaseChannelNotes = 2711;    // どちらも対応する親機が…
inline constexpr int kCliBaseChannelShowSummary = 2712;  // グループごとに 1 行、…
inline constexpr int kCliBaseChannelShowJson = 2713;     // グループを 1 つの JSON…
inline constexpr int kCliBaseChannelSetSummary = 2714;   // グループ N のチャンネル…
inline constexpr int kCliGroupOption = 2715;             // グループの番号（1 から %d）
inline constexpr int kCliChannelOption = 2716;        // 周波数チャンネル（0 から %d）
inline constexpr int kCliBandOption = 2717;           // BAND（0 から %d）
inline constexpr int kCliSetYes = 2718;               // 確認しない: 質問を表示し…
inline constexpr int kCliSetNeedsAValue = 2719;       // set には --channel C か…
inline constexpr int kCliShowOrSet = 2720;            // show か set を指定…
inline constexpr int kCliNoRegistrationGroup = 2721;  // 親機のテーブルに登録グループが…
inline constexpr int kCliNoSuchGroup = 2722;     // 親機のテーブルの登録グループは…
inline constexpr int kCliNothingToWrite = 2723;  // 書き込むものはありません。…
// remote-channel.
inline constexpr int kCliRemoteChannelSummary = 2730;  // USB 接続の親機と光通信…
inline constexpr int kCliRemoteChannelOption = 2731;   // 新しい周波数チャンネル…
inline constexpr int kCliRemoteChannelNotes = 2732;    // 対応する親機が… "%s" "%s"
inline constexpr int kCliRemoteChannelResults = 2733;  // -1 親機との接続を…
inline constexpr int kCliRemoteChannelStatus = 2734;   // 終了ステータス: 0 試行が…
// The end of the program: output that could not be written.
inline constexpr int kCliOutputNotWritten = 2740;  // 出力を書き込めませんでした

// The copy's checks before writing, its read-back and its result (2800-2849).
inline constexpr int kCopyInterrupted = 2800;       // 書き込みを中断しました。
inline constexpr int kPreflightKeyValue = 2801;     // 設定履歴の %s の %s の値「%s」…
inline constexpr int kPreflightKeyMissing = 2802;   // 設定履歴の %s に %s がない…
inline constexpr int kPreflightSection = 2803;      // 設定履歴の %s はこの機器に…
inline constexpr int kPreflightNothingSent = 2804;  // 機器には何も送信して…
inline constexpr int kVerifyVerified = 2810;        // …確かめました（%s）。
inline constexpr int kVerifyAreaMismatch = 2811;    // 読み出した %s が…%d バイト目…
inline constexpr int kVerifyKeyMismatch = 2812;     // 読み出した %s の %s が…
inline constexpr int kVerifyReadRefused = 2813;     // 機器から %s を読み出せ…(%d)
inline constexpr int kVerifyNothingToRead = 2814;   // 書き込んだ設定のうち…

// The copy log (2850-2899).
inline constexpr int kLogKindCopy = 2850;             // 設定の書き込み
inline constexpr int kLogKindBaseChannel = 2851;      // 親機の周波数チャンネル
inline constexpr int kLogKindRemoteChannel = 2852;    // 子機の周波数チャンネル
inline constexpr int kLogOutcomeVerified = 2853;      // 照合済み
inline constexpr int kLogOutcomeWritten = 2854;       // 書き込み済み
inline constexpr int kLogOutcomeMismatch = 2855;      // 不一致
inline constexpr int kLogOutcomeFailed = 2856;        // 失敗
inline constexpr int kLogOutcomeCancelled = 2857;     // 中止
inline constexpr int kLogOutcomeInterrupted = 2858;   // 中断
inline constexpr int kLogReasonDeclined = 2859;       // 書き込みを取りやめ
inline constexpr int kLogReasonWaitCancelled = 2860;  // 親機の待機を中止
inline constexpr int kLogReasonTimedOut = 2861;       // 親機の待機が時間切れ
inline constexpr int kLogReasonNoHistory = 2862;      // 設定履歴なし
inline constexpr int kLogReasonUnsupported = 2863;    // 対応していない機種
inline constexpr int kLogReasonSeveralUnits = 2864;   // 複数の親機
inline constexpr int kLogReasonPreflight = 2865;      // 書き込み前の確認
inline constexpr int kLogOutcomeWithReason = 2866;    // %s（%s）
inline constexpr int kLogColumnStart = 2867;          // 開始
inline constexpr int kLogColumnKind = 2868;           // 種類
inline constexpr int kLogColumnUnit = 2869;           // 親機
inline constexpr int kLogColumnHistory = 2870;        // 設定履歴ファイル
inline constexpr int kLogColumnOutcome = 2871;        // 結果
inline constexpr int kLogColumnFailureCode = 2872;    // 失敗コード
inline constexpr int kLogNoPlace = 2873;              // …記録の場所がありません。
inline constexpr int kLogFolderNotFolder = 2874;  // …%s はフォルダではありません。
inline constexpr int kLogPathIsLink = 2875;       // …%s はシンボリックリンクです。
inline constexpr int kLogFolderFailed = 2876;    // …フォルダ %s を作れません（%s）。
inline constexpr int kLogFileNotRegular = 2877;  // …%s は通常のファイルでは…
inline constexpr int kLogFileFailed = 2878;      // …%s に書き込めません（%s）。
inline constexpr int kLogFileShort = 2879;       // 書き込みの記録は %s に途中まで…
inline constexpr int kLogEmpty = 2880;  // 書き込みの記録はまだありません（%…
inline constexpr int kLogUnreadableLines = 2881;  // 読めない行が %d 行あり、読み飛…
inline constexpr int kLogReadFailed = 2882;       // 書き込みの記録 %s を読めません…
inline constexpr int kLogNotRegular = 2883;       // 書き込みの記録 %s は通常のファ…
inline constexpr int kLogIsLink = 2884;           // 書き込みの記録 %s はシンボリッ…
inline constexpr int kLogNoneSelected = 2885;  // 条件に合う書き込みの記録はありませ…
inline constexpr int kLogBadSince = 2886;      // '%s' は日時ではありません。Y…
inline constexpr int kLogBadSerial = 2887;  // '%s' はシリアル番号（16進数…
inline constexpr int kLogCommandSummary = 2888;  // 親機への書き込みの記録を古い順に表…
inline constexpr int kLogJsonOption = 2889;    // 記録をそのまま1行に1件の JSO…
inline constexpr int kLogSerialOption = 2890;  // このシリアル番号（16進数8桁）の…
inline constexpr int kLogSinceOption = 2891;  // この日時以降に始まった書き込みだけ…
inline constexpr int kLogNotes = 2892;        // log の説明（記録の場所、時刻）
inline constexpr int kLogNoPlaceToRead = 2893;  // …記録の場所がありません。

// The window's copy question, result and log list (2900-2949).
inline constexpr int kCopyHistoryFileLine = 2900;  // 設定履歴ファイル: %s
inline constexpr int kConnectedUnitsLine = 2901;   // 接続されている対応機器: %d 台
inline constexpr int kCopyMismatch = 2902;         // …読み出した設定が違います
inline constexpr int kCommandsWritten = 2903;      // 書き込んだコマンド: %s
inline constexpr int kNoCommandWritten = 2904;   // 書き込んだコマンドはありません。
inline constexpr int kCopyPartlyWritten = 2905;  // 機器には一部の設定だけが…
inline constexpr int kWritingNotice = 2906;      // コピーは最後まで続けます…
inline constexpr int kSeveralUnits = 2907;       // 対応する親機が %d 台…--serial
inline constexpr int kWantedUnitWait = 2908;     // シリアル番号 %08X の親機を…
inline constexpr int kSerialOption = 2909;       // --serial の説明
inline constexpr int kNoVerifyOption = 2910;     // --no-verify の説明
inline constexpr int kUnitListLine = 2911;       // 一覧の 1 行: シリアル番号、機種
inline constexpr int kCopyNotesMore = 2912;      // 端末では 1 行に…
inline constexpr int kSeriesQuestion = 2913;     // 連続書き込みの質問
inline constexpr int kSeriesCountLine = 2914;    // …%d 台になると終わります
inline constexpr int kSeriesOpenEnded = 2915;    // 止めるまで続けます。
inline constexpr int kSeriesUnplug = 2916;       // …を外して、次の親機を…
inline constexpr int kSeriesSkipped = 2917;      // …書き込み済みのため、飛ばします
inline constexpr int kSeriesWaiting = 2918;      // 次の親機を待っています…
inline constexpr int kSeriesOption = 2919;       // --series の説明
inline constexpr int kSeriesCountOption = 2920;  // --count の説明
inline constexpr int kSeriesAgainOption = 2921;  // --again の説明
inline constexpr int kSeriesReportOption = 2922;    // --report の説明
inline constexpr int kSeriesSerialHeading = 2923;   // 一覧の見出し
inline constexpr int kSeriesModelHeading = 2924;    // 一覧の見出し
inline constexpr int kSeriesOutcomeHeading = 2925;  // 一覧の見出し
inline constexpr int kSeriesCommandHeading = 2926;  // 一覧の見出し
inline constexpr int kSeriesSecondsHeading = 2927;  // 一覧の見出し
inline constexpr int kSeriesTotals = 2928;          // 合計
inline constexpr int kSeriesReportFailed = 2929;    // 一覧を書き出せません
inline constexpr int kLogDialogCaption = 2930;      // 書き込みの記録
inline constexpr int kLogMenuItem = 2931;           // 書き込みの記録(&L)…
inline constexpr int kLogDialogClose = 2932;        // 閉じる
inline constexpr int kLogDialogEmpty = 2933;  // 書き込みの記録はまだありません。
inline constexpr int kSeriesWindowCaption = 2934;  // 連続書き込み
inline constexpr int kSeriesMenuItem = 2935;       // 連続書き込み(&S)…
inline constexpr int kSeriesCountLabel = 2936;     // 照合する台数:
inline constexpr int kSeriesNoLimit = 2937;        // 制限なし（台数 0）
inline constexpr int kSeriesStartText = 2938;      // 開始
inline constexpr int kSeriesStopText = 2939;       // 停止
inline constexpr int kSeriesSaveText = 2940;       // 一覧を保存…
inline constexpr int kSeriesCloseText = 2941;      // 閉じる
inline constexpr int kSeriesStateWaiting = 2942;   // 待機中
inline constexpr int kSeriesStateWriting = 2943;   // 書き込み中（%s）
inline constexpr int kSeriesStateVerified = 2944;  // 照合済み
inline constexpr int kSeriesStateMismatch = 2945;  // 不一致
inline constexpr int kSeriesStateFailed = 2946;    // 失敗
inline constexpr int kSeriesStateSkipped = 2947;   // 飛ばした
inline constexpr int kSeriesCloseRefused = 2948;   // 書き込み中は閉じられません…
inline constexpr int kSeriesEnded = 2949;          // 連続書き込みを終えました。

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
