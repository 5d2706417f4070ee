// The program's own string table: every user-interface text by its identifier.
#include "core/base/StringTable.h"

namespace vonnet {
namespace {

constexpr StringEntry kStrings[] = {
    // Base unit model names
    StringEntry{1010, "LX-900C"},
    StringEntry{1011, "LX-900NW"},
    StringEntry{1012, "LX-900AW"},
    StringEntry{1013, "LX-900DC"},
    StringEntry{1014, "LX-900GSM"},
    StringEntry{1015, "LX-900MBS"},
    // Remote unit model names
    StringEntry{1016, "LX-911"},
    StringEntry{1017, "LX-912"},
    StringEntry{1018, "LX-913"},
    StringEntry{1019, "LX-934"},
    StringEntry{1020, "LX-915-TC"},
    StringEntry{1021, "LX-915-Pt"},
    StringEntry{1022, "LX-915-V"},
    StringEntry{1023, "LX-915-mA"},
    StringEntry{1024, "LX-915-P"},
    StringEntry{1025, "LX-936"},
    StringEntry{1026, "LX-917"},
    StringEntry{1027, "LX-961"},
    // Program version and locale
    StringEntry{1028, "Ver.1.03"},
    StringEntry{1029, "Japanese"},
    // Model and serial number rows
    StringEntry{2000, "機種"},
    StringEntry{2001, "シリアル番号"},
    // Base unit settings rows
    StringEntry{2002, "親機名"},
    StringEntry{2003, "親機の説明"},
    // Settings group captions
    StringEntry{2004, "親機設定"},
    StringEntry{2005, "時刻設定"},
    StringEntry{2006, "子機設定"},
    StringEntry{2007, "中継機設定"},
    StringEntry{2008, "ネットワーク設定"},
    StringEntry{2009, "Eメール設定"},
    StringEntry{2010, "FTP設定"},
    StringEntry{2011, "警報 / モニタリング設定"},
    StringEntry{2012, "記録データ送信設定"},
    // Time settings rows
    StringEntry{2013, "タイムゾーン"},
    StringEntry{2014, "日付書式"},
    StringEntry{2015, "自動補正"},
    StringEntry{2016, "SNTPサーバ"},
    // On/off values
    StringEntry{2017, "ON"},
    StringEntry{2018, "OFF"},
    // Date formats as shown
    StringEntry{2019, "2009-03-01 09:00:00"},
    StringEntry{2020, "2009-Mar-01 09:00:00"},
    StringEntry{2021, "03-01-2009 09:00:00"},
    StringEntry{2022, "Mar-01-2009 09:00:00"},
    StringEntry{2023, "01-03-2009 09:00:00"},
    StringEntry{2024, "01-Mar-2009 09:00:00"},
    // Summer time row
    StringEntry{2025, "サマータイム"},
    // Wireless LAN security modes and automatic channel
    StringEntry{2037, "なし"},
    StringEntry{2038, "WEP64"},
    StringEntry{2039, "WEP128"},
    StringEntry{2040, "WPA_TKIP"},
    StringEntry{2041, "WPA2_AES"},
    StringEntry{2042, "自動"},
    // E-mail settings rows
    StringEntry{2043, "SMTPサーバ"},
    StringEntry{2044, "SMTPポート番号"},
    StringEntry{2045, "差出人（Eメールアドレス）"},
    StringEntry{2046, "差出人（名前）"},
    StringEntry{2047, "SMTP認証"},
    StringEntry{2048, "SMTP認証ユーザID"},
    StringEntry{2050, "POP before SMTP"},
    StringEntry{2051, "POP3サーバ"},
    StringEntry{2052, "POP3ユーザID"},
    // FTP settings rows
    StringEntry{2054, "FTPサーバ"},
    StringEntry{2055, "FTPユーザID"},
    StringEntry{2056, "FTPポート番号"},
    StringEntry{2057, "PASVモード"},
    // Monitoring row
    StringEntry{2058, "モニタリング"},
    // Interval texts
    StringEntry{2060, "%d min."},
    StringEntry{2063, "%d sec."},
    // Alarm and monitoring rows and values
    StringEntry{2064, "モニタリング間隔"},
    StringEntry{2065, "現在値送信方法"},
    StringEntry{2066, "現在値送信"},
    StringEntry{2067, "Eメール"},
    StringEntry{2068, "FTP"},
    StringEntry{2069, "現在値送信間隔"},
    StringEntry{2070, "現在値メールの送信先"},
    StringEntry{2071, "現在値メールの件名"},
    StringEntry{2072, "現在値メールの添付ファイル"},
    StringEntry{2073, "現在値ファイル名"},
    StringEntry{2074, "現在値転送先フォルダ"},
    StringEntry{2075, "警報監視"},
    StringEntry{2076, "警報送信"},
    StringEntry{2077, "警報監視先１"},
    StringEntry{2078, "警報監視先２"},  // text not given verbatim
    StringEntry{2079, "警報監視先３"},  // text not given verbatim
    StringEntry{2080, "警報監視先４"},
    StringEntry{2081, "警報メール件名"},
    StringEntry{2082, "警報メールコメント"},
    StringEntry{2083, "警報監視間隔"},
    // Recorded data sending rows
    StringEntry{2084, "記録データ自動送信"},
    StringEntry{2085, "送信日時１"},
    StringEntry{2086, "送信日時２"},  // text not given verbatim
    StringEntry{2087, "送信日時３"},  // text not given verbatim
    StringEntry{2088, "送信日時４"},  // text not given verbatim
    StringEntry{2089, "送信日時５"},  // text not given verbatim
    StringEntry{2090, "送信日時６"},  // text not given verbatim
    StringEntry{2091, "送信日時７"},  // text not given verbatim
    StringEntry{2092, "送信日時８"},
    // Send days
    StringEntry{2093, "毎日"},
    StringEntry{2094, "日曜日"},
    StringEntry{2095, "月曜日"},
    StringEntry{2096, "火曜日"},
    StringEntry{2097, "水曜日"},
    StringEntry{2098, "木曜日"},
    StringEntry{2099, "金曜日"},
    StringEntry{2100, "土曜日"},
    // Recorded data sending method and destination
    StringEntry{2101, "Eメール"},
    StringEntry{2102, "FTP"},
    StringEntry{2103, "送信方法"},
    StringEntry{2104, "ファイル名"},
    StringEntry{2105, "送信先"},
    StringEntry{2106, "件名"},
    StringEntry{2107, "転送先フォルダ"},
    // Wait for a base unit
    StringEntry{2108, "設定を書き込む機器をUSB接続して下さい。"},
    // Mobile data rows and authentication types
    StringEntry{2109, "モバイルデータ通信"},
    StringEntry{2110, "APN"},
    StringEntry{2111, "認証タイプ"},
    StringEntry{2112, "SMSコマンド"},
    StringEntry{2113, "GPS機能"},
    StringEntry{2114, "なし"},
    StringEntry{2115, "PAP"},
    StringEntry{2116, "CHAP"},
    StringEntry{2117, "ユーザID"},
    // Temperature unit row and values
    StringEntry{2118, "温度単位"},
    StringEntry{2119, "°C"},
    StringEntry{2120, "°F"},
    // Remote unit and repeater rows
    StringEntry{2121, "子機"},
    StringEntry{2122, "子機番号"},
    StringEntry{2123, "グループ名"},
    StringEntry{2124, "子機名"},
    StringEntry{2125, "周波数チャンネル"},
    StringEntry{2126, "記録モード"},
    StringEntry{2127, "記録間隔"},
    StringEntry{2128, "エンドレス"},
    StringEntry{2129, "ワンタイム"},
    StringEntry{2130, "警報監視"},
    StringEntry{2131, "警報判定時間"},
    StringEntry{2132, "吸い上げ"},
    // Warning limit rows and channel names
    StringEntry{2133, "Ch.%d 上限値 %s"},
    StringEntry{2134, "Ch.%d 下限値 %s"},
    StringEntry{2135, "温度"},
    StringEntry{2136, "湿度"},
    StringEntry{2137, "照度"},
    StringEntry{2138, "紫外線強度"},
    StringEntry{2139, "積算照度"},
    StringEntry{2140, "積算紫外線量"},
    StringEntry{2141, "CO2"},
    StringEntry{2142, "4-20mA"},
    StringEntry{2143, "電圧"},
    // Display rotation and button lock rows
    StringEntry{2146, "巡回表示チャンネル"},
    StringEntry{2147, "ボタン操作のロック"},
    // Remote unit rows for sensor, recording method, preheat, range, scale and pulse
    StringEntry{2148, "センサタイプ"},
    StringEntry{2149, "K"},
    StringEntry{2150, "J"},
    StringEntry{2151, "T"},
    StringEntry{2152, "S"},
    StringEntry{2153, "Pt100"},
    StringEntry{2154, "Pt1000"},
    StringEntry{2155, "瞬時値"},
    StringEntry{2156, "平均値"},
    StringEntry{2157, "記録方式"},
    StringEntry{2158, "プレヒート"},
    StringEntry{2159, "プレヒート時間"},
    StringEntry{2160, "測定レンジ"},
    StringEntry{2161, "V"},
    StringEntry{2162, "mV"},
    StringEntry{2163, "Ch.1 スケール変換式"},
    StringEntry{2164, "Ch.2 スケール変換式"},
    StringEntry{2165, "変換しない"},
    StringEntry{2166, "パルスの種類"},
    StringEntry{2167, "立ち上がり"},
    StringEntry{2168, "立ち下がり"},
    StringEntry{2169, "チャタリングフィルタ"},
    StringEntry{2170, "液晶表示"},
    StringEntry{2171, "パルスレート"},
    StringEntry{2172, "総パルス数"},
    StringEntry{2173, "警報監視対象"},
    StringEntry{2174, "パルス/記録間隔"},
    StringEntry{2175, "パルス"},
    StringEntry{2176, "イベント(立ち上がり)"},
    StringEntry{2177, "イベント(立ち下がり)"},
    // Repeater captions
    StringEntry{2188, "中継機番号"},
    StringEntry{2189, "中継機"},
    // Communication failure texts
    StringEntry{2190, "LANコネクションエラー"},
    StringEntry{2191, "USBオープンエラー"},
    StringEntry{2192, "通信中"},
    StringEntry{2193, "送信エラー"},
    StringEntry{2194, "受信データ異常"},
    StringEntry{2195, "受信データサイズ異常"},
    StringEntry{2196, "受信タイムアウト"},
    StringEntry{2197, "通信エラー"},
    StringEntry{2198, "( %s = %d )"},
    StringEntry{
        2199,
        "電源を確認することができませんでした。\nACアダプタを接続するか、電池を入れてください。"},
    // Network settings rows and values
    StringEntry{2200, "DHCP"},
    StringEntry{2201, "IPアドレス"},
    StringEntry{2202, "通信ポート番号"},
    StringEntry{2203, "サブネットマスク"},
    StringEntry{2204, "デフォルトゲートウェイ"},
    StringEntry{2205, "DNSサーバ（プライマリ）"},
    StringEntry{2206, "DNSサーバ（セカンダリ）"},
    StringEntry{2207, "無線LANチャンネル番号"},
    StringEntry{2208, "無線LAN SSID"},
    StringEntry{2209, "セキュリティーモード"},
    // E-mail character encodings
    StringEntry{2210, "文字エンコーディング"},
    StringEntry{2211, "ISO-2022-JP"},
    StringEntry{2212, "ISO-8859-1"},
    StringEntry{2213, "UTF-8"},
    // FTP character encodings
    StringEntry{2217, "文字エンコーディング"},
    StringEntry{2218, "変換しない"},
    StringEntry{2219, "UTF-8"},
    StringEntry{2220, "EUC-JP"},
    // Application name, failures and main window messages
    StringEntry{2221, "Vonnet"},
    StringEntry{2222, "失敗しました。(%d)"},
    StringEntry{2223, "ファイルが見つかりませんでした。"},
    StringEntry{2224, "設定履歴ファイルの読み込みが失敗しました。"},
    StringEntry{2225, "設定履歴ファイルを選んで下さい。"},
    StringEntry{2226, "設定履歴 %s(%08X)の内容を%s(%08X)に書き込みます。よろしいですか？"},
    StringEntry{2227, "注意\n指定した設定履歴と機種が異なるので、一部の設定は反映されません。"},
    StringEntry{2228, "この機器(%08X)には対応していません。"},
    StringEntry{2229, "%s(%08X)に設定をコピーしました。"},
    // Alarm conditions
    StringEntry{2230, "警報条件（接点出力）"},
    StringEntry{2231, "上下限値警報"},
    StringEntry{2232, "センサエラー"},
    StringEntry{2233, "無線通信エラー"},
    StringEntry{2234, "電池警報"},
    StringEntry{2235, "接点入力"},
    StringEntry{2236, " / "},
    // Send time mode, send interval and first sending range
    StringEntry{2237, "送信日時の指定方法"},
    StringEntry{2238, "日時による指定"},
    StringEntry{2239, "間隔による指定"},
    StringEntry{2240, "送信間隔"},
    StringEntry{2241, "分間隔"},
    StringEntry{2242, "時間間隔"},
    StringEntry{2243, "分"},
    StringEntry{2244, "初回データ送信範囲"},
    StringEntry{2245, "全データ"},
    StringEntry{2246, "開始後のデータ"},
    // Alarm send conditions
    StringEntry{2247, "送信条件1"},
    StringEntry{2248, "送信条件2"},  // text not given verbatim
    StringEntry{2249, "送信条件3"},  // text not given verbatim
    StringEntry{2250, "送信条件4"},
    // Current value sending method: none
    StringEntry{2251, "送信しない"},
    // The main window's help
    StringEntry{2300, "ヘルプファイルが見つかりませんでした。"},
    StringEntry{2301, "ヘルプファイルを開けませんでした。"},
    StringEntry{2302, "ヘルプ(&H)"},
    StringEntry{2303, "ヘルプの表示(&H)"},
    // The toolkit's own translation, for its buttons and file dialog ("qtbase_" + this)
    StringEntry{2304, "ja"},
    // Main window (template 102) and its menu (131)
    StringEntry{2400, "親機に書き込む設定履歴ファイルを選択します。"},
    StringEntry{2401, "..."},
    StringEntry{2402, "設定を書き込みます。"},
    StringEntry{2403, "開始"},
    StringEntry{2404, "設定履歴ファイルを読み込む"},
    StringEntry{2405, "閉じる"},
    StringEntry{2406, "ヘルプ"},
    StringEntry{2407, "設定一覧"},
    StringEntry{2408, "Static"},
    StringEntry{2409, "ファイル(&F)"},
    StringEntry{2410, "終了(&X)"},
    StringEntry{2411, "操作(&O)"},
    StringEntry{2412, "子機の周波数チャンネルを変更する..."},
    StringEntry{2413, "親機の周波数チャンネルとBANDを変更する..."},
    // Wait dialog (template 412)
    StringEntry{2420, "待ってます。"},
    StringEntry{2421, "キャンセル"},
    // Copy progress window
    StringEntry{2430, "設定を書き込んでいます…"},
    StringEntry{2431, "%s を送信中"},
    StringEntry{2432, "%u / %u バイト"},
    // Base unit channel and BAND dialog (template 134)
    StringEntry{2440, "親機の周波数チャンネルとBANDを変更する"},
    StringEntry{2441, "読み込み"},
    StringEntry{2442, "書き込み"},
    StringEntry{2443, "閉じる"},
    // Remote unit channel dialog (template 132)
    StringEntry{2460, "子機の周波数チャンネルを変更します。"},
    StringEntry{
        2461,
        "周波数チャンネルを変更したい子機と光通信できる状態にしてから[開始]ボタンを押して下さい。"},
    StringEntry{2462, "新しい周波数チャンネル"},
    StringEntry{2463, "開始"},
    StringEntry{2464, "閉じる"},
    // Loading a history: why a file was refused, where reading one stopped early
    StringEntry{2500,
                "設定履歴ファイルの %s セクションの後に誤りがあります。%s "
                "セクションは読み込まれていません。"},
    StringEntry{2501, "設定履歴ファイルの %s セクションの後に誤りがあります。"},
    StringEntry{2502,
                "設定履歴ファイルの %s "
                "セクションに誤りがあり、このセクションは一部だけ読み込まれました。%s "
                "セクションは読み込まれていません。"},
    StringEntry{
        2503,
        "設定履歴ファイルの %s セクションに誤りがあり、このセクションは一部だけ読み込まれました。"},
    StringEntry{2504,
                "設定履歴ファイルの最初のセクションより前に誤りがあります。セクションは読み込まれて"
                "いません。"},
    StringEntry{2505, "値の長さが読み込みの上限（%d バイト）を超えています。"},
    StringEntry{
        2506,
        "1つの要素の属性が %d 個を超えているか、ファイルの名前空間の宣言が %d 個を超えています。"},
    StringEntry{2507, "要素の数が %d 個を超えています。"},
    StringEntry{2508, "文書型宣言があります。設定履歴ファイルに文書型宣言はありません。"},
    StringEntry{2509, "設定履歴ファイルには使われない文字コード（%s）で書かれています。"},
    StringEntry{2510, "ファイルではなくフォルダです。"},
    StringEntry{2511, "通常のファイルではなくデバイスです。"},
    StringEntry{2512, "通常のファイルではなく名前付きパイプ（FIFO）です。"},
    StringEntry{2513, "通常のファイルではなくソケットです。"},
    StringEntry{2514, "通常のファイルではありません。"},
    StringEntry{2515, "ファイルが大きすぎます。設定履歴ファイルは %s（%d バイト）までです。"},
    StringEntry{2516, "復号した設定履歴が大きすぎます。設定履歴は %s（%d バイト）までです。"},
    StringEntry{2517, "シンボリックリンクが循環しています。"},
    StringEntry{2518, "ファイルを読み込めませんでした。（%s）"},
    StringEntry{2519, "受信データを解読できませんでした。"},
    StringEntry{2520, "誤りより前の設定を読み込みました。"},
    // vonnet-cli: the copy's wait and notices, show's notes
    StringEntry{2600, "%s（Ctrl-C で中止）"},
    StringEntry{2601, "何も書き込んでいません。"},
    StringEntry{2602, "設定履歴にシリアル番号がないため、表示する機種がありません。"},
    StringEntry{2603, "%s（機器タイプ %d）の設定一覧はありません。"},
    StringEntry{2604, "この機種"},
};

}  // namespace

std::span<const StringEntry> BuiltInStringTable() {
    return kStrings;
}

}  // namespace vonnet
