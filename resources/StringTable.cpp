// The program's own string table: every user-interface text by its identifier.
#include "core/base/StringTable.h"

namespace vonnet {
namespace {

// Holds the built-in texts as a compile-time array of identifier and text pairs, which the
// function at the end hands out as a read-only view. Entries stand in strictly ascending order of
// identifier, with gaps, and no identifier occurs twice, so a new entry belongs at its numeric
// place. Equal texts may sit under different identifiers, as "FTP" does under 2068 and 2102, so
// changing one leaves the other as it was. Many texts carry printf-style placeholders: 2226 has
// %s, %08X, %s, %08X, and an edit must keep their number, kinds and order to match the arguments
// supplied.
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
    // vonnet-cli: its messages, usage and help pages (2610-2799)
    // the program: its overview, its own options and commands, its headings
    StringEntry{
        2610,
        "COMMAND --help（または help COMMAND）で各コマンドの説明を表示します。--json の出力は\n"
        "cli-json.md（PREFIX/share/doc/vonnet）で説明しています。結果は標準出力に、質問、待機、\n"
        "進行状況、お知らせとエラーは標準エラー出力に出します。-- はオプションの終わりを表し、\n"
        "その後の引数は - で始まるものも含めてすべて FILE として扱います。"},
    StringEntry{
        2611,
        "ファイル: 言語モジュール vonnet.lang とヘルプファイル vonnet.chm はプログラムと同じ\n"
        "フォルダから、なければ PREFIX/share/vonnet から、ライブラリ libVxCryptFunc.so と\n"
        "libVxLX900Comm.so はプログラムと同じフォルダから、なければ PREFIX/lib/vonnet "
        "から読み込み\n"
        "ます（PREFIX はプログラムのフォルダの一つ上で、/usr/bin/vonnet-cli なら /usr）。"},
    StringEntry{
        2612,
        "終了ステータス: 0 成功、1 コマンドが失敗、2 コマンドラインの誤り、124 親機の待機が\n"
        "--timeout に達した、130 待機または質問を Ctrl-C で中止。\n"
        "出力をすべては書き込めなかったとき（ディスクがいっぱい）も 1 で、メッセージを出します。\n"
        "読み手がいなくなったとき（閉じたパイプ）は 141 で、メッセージは出しません。"},
    StringEntry{2613, "このヘルプを表示して終了"},
    StringEntry{2614, "バージョンを表示して終了"},
    StringEntry{2615, "この一覧、または COMMAND のヘルプを表示"},
    StringEntry{2616, "説明するコマンド"},
    StringEntry{2617, "バージョンを表示（--version と同じ）"},
    StringEntry{2618, "コマンド"},
    StringEntry{2619, "オプション"},
    StringEntry{2620, "引数"},
    StringEntry{2621, "使い方"},
    StringEntry{2622, "'%s' というコマンドはありません。"},
    StringEntry{2623, "'%s' というコマンドはありません。"},
    StringEntry{2624, "詳しくは '%s --help' を実行してください。"},
    // a wrong command line, in the forms CLI11 reports it
    StringEntry{2625, "次の引数は使えません: %s"},
    StringEntry{2626, "次の引数は使えません: %s"},
    StringEntry{2627, "%s を指定してください。"},
    StringEntry{2628, "%s と %s は同時に指定できません。"},
    StringEntry{2629, "%s には %s も指定してください。"},
    StringEntry{2630, "%s: %s を指定してください。"},
    StringEntry{2631, "%s: %s 個の %s を指定してください。"},
    StringEntry{2632, "%s: 指定できるのは %s 個までですが、%s 個指定されています。"},
    StringEntry{2633, "%s: %s 個以上指定してください（%s 個指定されています）。"},
    StringEntry{2634, "%s に %s は指定できません。"},
    StringEntry{2635, "値 %s は %s に指定できません。"},
    StringEntry{2636, "%s: フラグに指定された値が多すぎます。"},
    StringEntry{2637, "%s: true/false または数値を指定してください。"},
    StringEntry{2638, "コマンドラインに誤りがあります（%s）。"},
    // whole numbers and texts of options
    StringEntry{2640, "'%s' は %d から %d までの整数ではありません。"},
    StringEntry{2641, "%s は %d から %d までの範囲外です。"},
    StringEntry{2642, "%s を指定してください。空の文字列は指定できません。"},
    // inspect and show
    StringEntry{2645,
                "設定履歴の表示: 機種、シリアル番号、すべての設定、登録テーブル\n"
                "（パスワードとキーは伏せ字）"},
    StringEntry{2646, "設定履歴ファイル（平文の XML または暗号化したもの）"},
    StringEntry{2647, "テキストの代わりに 1 つの JSON オブジェクトで出力（cli-json.md）"},
    StringEntry{2648,
                "設定履歴の設定一覧を、メインウィンドウと同じ内容で 1 行ずつ出力\n"
                "（グループは字下げ。テキスト中のタブ、改行などの制御文字は \\t、\\n、\\xNN、\n"
                "バックスラッシュは \\\\ と書きます）"},
    StringEntry{2649, "行を 1 つの JSON 配列で出力（cli-json.md）"},
    // encode
    StringEntry{2650,
                "平文の設定履歴 IN を暗号化形式で OUT（- なら標準出力）に書き込み\n"
                "（既存の OUT を置き換えるのは --force のときだけで、入力そのもの、\n"
                "シンボリックリンク、通常のファイル以外のものは置き換えない）"},
    StringEntry{2651, "暗号化する平文 XML の設定履歴"},
    StringEntry{2652,
                "書き込むファイル（新しいファイルに書き、書き終えてからこの名前に\n"
                "する）。- なら標準出力（端末は不可）"},
    StringEntry{2653, "既存の OUT を置き換える"},
    StringEntry{2654,
                "- でないときは、書き込んだファイルの名前を標準出力に出します。終了ステータス:\n"
                "0 書き込んだ、1 書き込まなかった（理由はメッセージ）、2 コマンドラインの誤り。"},
    StringEntry{2655, "IN にはファイルを指定してください。- は OUT に指定する標準出力です。"},
    StringEntry{2656,
                "標準出力が端末です。暗号化形式はバイナリなので、ファイルかパイプにリダイレクトして"
                "ください。"},
    StringEntry{2657, "%s はすでにあります（--force で置き換えます）。"},
    StringEntry{2658, "%s はシンボリックリンクです。シンボリックリンクを通しては書き込みません。"},
    StringEntry{2659, "%s は通常のファイルではありません。"},
    StringEntry{2660, "%s は %s と同じファイルです。"},
    StringEntry{2661, "%s に書き込めません: %s"},
    StringEntry{2662, "%s を読み込めません: %s"},
    StringEntry{2663, "%s は平文 XML の設定履歴ではありません。"},
    StringEntry{2664, "%s は読み込み中に置き換えられました。"},
    StringEntry{2665, "%s は大きすぎて暗号化できません。"},
    // copy
    StringEntry{2670,
                "設定履歴を USB 接続の親機に書き込み（メインウィンドウの [開始] と同じ）:\n"
                "親機を待ち、--yes がなければ y/N で確認"},
    StringEntry{2671, "書き込む設定履歴"},
    StringEntry{2672, "確認しない: 確認の文を表示し、y と答えたものとする"},
    StringEntry{2673, "コピーの結果を 1 つの JSON オブジェクトで出力（cli-json.md）"},
    StringEntry{
        2674,
        "対応する親機が接続されるまで待ち（Ctrl-C で待機を中止して 130 で終了、--timeout で\n"
        "あきらめて 124 で終了）、設定履歴からすべてのコマンドを作れることを確かめ、設定履歴と\n"
        "親機を表示して y/N で確認し、書き込んだ後、機器から読み出せる設定を読み出して比べます\n"
        "（--no-verify で省略）。質問とメッセージは標準エラー出力に、結果は標準出力に出し\n"
        "ます。"},
    StringEntry{
        2675,
        "終了ステータス: 0 設定をコピーした（読み出して一致）、1 コピーしなかった、または読み\n"
        "出した設定が違う（理由はメッセージ）、2 コマンドラインの誤り、または複数の親機があり\n"
        "--serial がない、124 --timeout までに親機が来なかった、130 Ctrl-C で中止または\n"
        "中断。"},
    // plan
    StringEntry{2680,
                "予行演習: MODEL（LX-900NW、LX-900AW、LX-900DC、LX-900MBS）へのコピーが\n"
                "送るすべてのコマンド、機種に合わせた後の登録テーブル、そのとき外れるもの\n"
                "を表示（何も送信しない）"},
    StringEntry{2681, "コピーを計画する設定履歴"},
    StringEntry{2682, "親機の機種: LX-900NW、LX-900AW、LX-900DC、LX-900MBS のいずれか"},
    StringEntry{2683, "計画を 1 つの JSON オブジェクトで出力（cli-json.md）"},
    StringEntry{2684,
                "終了ステータス: 0 コピーは通る、1 失敗する（場所はメッセージ）か設定履歴を\n"
                "読み込めない、2 コマンドラインの誤りまたは不明な MODEL。"},
    StringEntry{2685,
                "機種 '%s' へのコピー手順はありません。機種は "
                "LX-900NW、LX-900AW、LX-900DC、LX-900MBS です。"},
    StringEntry{2686, "%s（設定履歴の UINF/SER にシリアル番号がありません）"},
    StringEntry{2687, "コピーは %s で失敗します: %s"},
    // what the commands that talk to a unit share: options, library, a wait cut short
    StringEntry{2690,
                "読み込む USB 通信ライブラリ。相対パスの PATH はカレント\n"
                "フォルダから探す。指定がなければ $VONNET_COMM_LIBRARY\n"
                "（フルパス）、それもなければプログラムと同じフォルダの\n"
                "libVxLX900Comm.so（インストールしたものは PREFIX/lib/vonnet。\n"
                "PREFIX はプログラムのフォルダの一つ上）"},
    StringEntry{2691,
                "親機の待機を SECONDS 秒（0 から %d）であきらめて\n"
                "終了ステータス 124 で終了。指定がなければ親機が来る\n"
                "まで待つ"},
    StringEntry{2692,
                "お知らせを出さない: 待機の案内、進行状況、y とみなした確認、\n"
                "行わなかったことのどれも表示しない（--verbose とは同時に\n"
                "指定できない）"},
    StringEntry{2693,
                "親機とのやり取りをすべて 1 行ずつ標準エラー出力に表示\n"
                "（秘密の値は伏せ字。VONNET_TRACE=1 と同じ）"},
    StringEntry{2694,
                "USB 通信ライブラリが見つかりません。%s にフルパスを設定するか、--comm-library "
                "PATH を指定してください。"},
    StringEntry{2695, "USB 通信ライブラリはフルパスで指定してください。'%s' は使えません（%s）。"},
    StringEntry{2696, "%s に USB 通信ライブラリがありません。"},
    StringEntry{2697, "USB 通信ライブラリ %s を読み込めないか、7 つの関数のどれかがありません。"},
    StringEntry{2698, "中止しました。%s"},
    StringEntry{2699, "%d 秒以内に親機が接続されませんでした。%s"},
    StringEntry{2700, "%d 秒以内に親機が接続されませんでした。%s"},
    StringEntry{2701, "何も書き込んでいません。"},
    StringEntry{2702, "何も読み込んでいません。"},
    StringEntry{2703, "何も変更していません。"},
    // base-channel
    StringEntry{2710,
                "USB 接続の親機の登録グループの周波数チャンネルと BAND を\n"
                "一覧表示、または変更"},
    StringEntry{
        2711,
        "どちらも対応する親機が接続されるまで待ち（Ctrl-C で待機を中止して 130 で終了、\n"
        "--timeout であきらめて 124 で終了）、親機の登録テーブルを読み込みます。\n"
        "\n"
        "終了ステータス: 0 テーブルを読み込んだ（show）か書き込んだ（set）、1 そうでない\n"
        "（理由はメッセージ。set では指定した値がグループの値と同じときも）、2 コマンド\n"
        "ラインの誤り（範囲外の値、--serial なしで複数の親機も。何も送信しない）、124 --timeout\n"
        "までに親機が来なかった、130 Ctrl-C で中止。"},
    StringEntry{2712,
                "グループごとに 1 行、タブ区切りで: グループの番号（1 から）、\n"
                "グループ名、チャンネル、BAND"},
    StringEntry{2713, "グループを 1 つの JSON オブジェクトで出力（cli-json.md）"},
    StringEntry{2714,
                "グループ N のチャンネル（0 から %d）と BAND（0 から %d）を変更。\n"
                "--yes がなければ y/N で確認し、親機をもう一度待ってテーブルを書き戻す\n"
                "（書き戻すのはテーブルを読み込んだ親機だけ）"},
    StringEntry{2715, "グループの番号（1 から %d）"},
    StringEntry{2716, "周波数チャンネル（0 から %d）"},
    StringEntry{2717, "BAND（0 から %d）"},
    StringEntry{2718, "確認しない: 質問を表示し、y と答えたものとする"},
    StringEntry{2719, "set には --channel C か --band B を指定してください。"},
    StringEntry{2720, "show か set を指定してください。"},
    StringEntry{2721, "親機のテーブルに登録グループがありません。"},
    StringEntry{2722, "親機のテーブルの登録グループは %d 個で、グループ %d はありません。"},
    StringEntry{2723,
                "書き込むものはありません。グループ %d はすでにチャンネル %d、BAND %d です。"},
    // remote-channel
    StringEntry{2730,
                "USB 接続の親機と光通信している子機の周波数チャンネルを\n"
                "N（0 から %d）に変更"},
    StringEntry{2731, "新しい周波数チャンネル（0 から %d）"},
    StringEntry{
        2732,
        "対応する親機が接続されるまで待ち（Ctrl-C で待機を中止、--timeout であきらめる）、\n"
        "その親機（複数接続しているときは --serial で指定したもの）を通して、子機の\n"
        "データブロックを読み込み、子機の識別情報、名前、番号を新しい\n"
        "チャンネルとともに送り返します。成功すると標準出力に \"%s\" を、失敗した試行ごとに\n"
        "標準エラー出力に \"%s\" を出します:"},
    StringEntry{
        2733,
        "  -1 親機との接続を開けなかった、-2 子機のデータブロックを読み込めなかった（光通信\n"
        "  している子機がない、拒否された、ブロックが短すぎる）、-3 DC 以外の LX-900 シリーズ\n"
        "  の親機が一覧にない、-11 子機名が 8 バイトより長い、-12 子機番号が 250 より大きい、\n"
        "  -19 登録を拒否された。"},
    StringEntry{
        2734,
        "終了ステータス: 0 試行が成功した、1 どれも成功しなかった（または親機が見つからな\n"
        "かった）、2 コマンドラインの誤り（--serial なしで複数の親機も）、124 --timeout までに\n"
        "親機が来なかった、130 待機を Ctrl-C で中止。"},
    // the end of the program: output that could not be written
    StringEntry{2740, "出力を書き込めませんでした"},
    // the copy's checks before writing, its read-back and its result (2800-2849)
    StringEntry{2800, "書き込みを中断しました。"},
    StringEntry{2801, "設定履歴の %s の %s の値「%s」はこの機器に書き込めません。(%d)"},
    StringEntry{2802, "設定履歴の %s に %s がないため、この機器に書き込めません。(%d)"},
    StringEntry{2803, "設定履歴の %s はこの機器に書き込めません。(%d)"},
    StringEntry{2804, "機器には何も送信していません。"},
    StringEntry{
        2810, "書き込んだ設定を機器から読み出し、書き込んだとおりであることを確かめました（%s）。"},
    StringEntry{2811, "機器から読み出した %s が、書き込んだ内容と %d バイト目で異なります。"},
    StringEntry{2812, "機器から読み出した %s の %s が、書き込んだ値と異なります。"},
    StringEntry{2813,
                "機器から %s を読み出せなかったため、書き込んだとおりか確かめられません。(%d)"},
    StringEntry{2814, "書き込んだ設定のうち、機器から読み出して確かめられるものはありません。"},
    // the copy log (2850-2899)
    StringEntry{2850, "設定の書き込み"},
    StringEntry{2851, "親機の周波数チャンネル"},
    StringEntry{2852, "子機の周波数チャンネル"},
    StringEntry{2853, "照合済み"},
    StringEntry{2854, "書き込み済み"},
    StringEntry{2855, "不一致"},
    StringEntry{2856, "失敗"},
    StringEntry{2857, "中止"},
    StringEntry{2858, "中断"},
    StringEntry{2859, "書き込みを取りやめ"},
    StringEntry{2860, "親機の待機を中止"},
    StringEntry{2861, "親機の待機が時間切れ"},
    StringEntry{2862, "設定履歴なし"},
    StringEntry{2863, "対応していない機種"},
    StringEntry{2864, "複数の親機"},
    StringEntry{2865, "書き込み前の確認"},
    StringEntry{2866, "%s（%s）"},
    StringEntry{2867, "開始"},
    StringEntry{2868, "種類"},
    StringEntry{2869, "親機"},
    StringEntry{2870, "設定履歴ファイル"},
    StringEntry{2871, "結果"},
    StringEntry{2872, "失敗コード"},
    StringEntry{2873,
                "書き込みの記録を残せませんでした。XDG_STATE_HOME も HOME も設定されていない"
                "ため、記録の場所がありません。"},
    StringEntry{2874, "書き込みの記録を残せませんでした。%s はフォルダではありません。"},
    StringEntry{2875, "書き込みの記録を残せませんでした。%s はシンボリックリンクです。"},
    StringEntry{2876, "書き込みの記録を残せませんでした。フォルダ %s を作れません（%s）。"},
    StringEntry{2877, "書き込みの記録を残せませんでした。%s は通常のファイルではありません。"},
    StringEntry{2878, "書き込みの記録を残せませんでした。%s に書き込めません（%s）。"},
    StringEntry{2879, "書き込みの記録は %s に途中までしか書けませんでした（%d / %d バイト）。"},
    StringEntry{2880, "書き込みの記録はまだありません（%s）。"},
    StringEntry{2881, "読めない行が %d 行あり、読み飛ばしました。"},
    StringEntry{2882, "書き込みの記録 %s を読めません（%s）。"},
    StringEntry{2883, "書き込みの記録 %s は通常のファイルではありません。"},
    StringEntry{2884, "書き込みの記録 %s はシンボリックリンクです。"},
    StringEntry{2885, "条件に合う書き込みの記録はありません。"},
    StringEntry{2886,
                "'%s' は日時ではありません。YYYY-MM-DD か YYYY-MM-DDTHH:MM:SSZ で指定してください"},
    StringEntry{2887, "'%s' はシリアル番号（16進数8桁）ではありません"},
    StringEntry{2888, "親機への書き込みの記録を古い順に表示します"},
    StringEntry{2889, "記録をそのまま1行に1件の JSON で表示\n（JSON Lines、cli-json.md）"},
    StringEntry{2890, "このシリアル番号（16進数8桁）の親機への書き込みだけ"},
    StringEntry{2891,
                "この日時以降に始まった書き込みだけ\n（YYYY-MM-DD はその日の0時から、現地時刻。\n"
                "YYYY-MM-DDTHH:MM:SSZ は UTC）"},
    StringEntry{2892,
                "記録は $XDG_STATE_HOME/vonnet/log.jsonl にあります（XDG_STATE_HOME が絶対パス\n"
                "で設定されていないときは ~/.local/state/vonnet/log.jsonl）。開始の日時は現地時刻\n"
                "で表示します。記録がないときは標準エラーに知らせ、終了コードは 0 です。"},
    StringEntry{
        2893, "XDG_STATE_HOME も HOME も設定されていないため、書き込みの記録の場所がありません。"},
    // the window's copy question, result and log list (2900-2949)
    StringEntry{2900, "設定履歴ファイル: %s"},
    StringEntry{2901, "接続されている対応機器: %d 台"},
    StringEntry{2902, "%s(%08X)に書き込みましたが、読み出した設定が書き込んだ設定と違います。"},
    StringEntry{2903, "書き込んだコマンド: %s"},
    StringEntry{2904, "書き込んだコマンドはありません。"},
    StringEntry{2905, "機器には一部の設定だけが書き込まれています。"},
    StringEntry{2906,
                "コピーは最後まで続けます（数秒かかります）。もう一度押すと中断し、機器には一部の設"
                "定だけが残ります。"},
    StringEntry{2907, "対応する親機が %d 台接続されています。--serial で 1 台を選んでください:"},
    StringEntry{2908, "シリアル番号 %08X の親機を待っています。"},
    StringEntry{2909, "このシリアル番号（16進数8桁）の親機だけを使う"},
    StringEntry{2910, "書き込んだ後で機器から読み出して確かめない"},
    StringEntry{2911, "  %08X  %s"},
    StringEntry{
        2912,
        "端末では 1 行に、ステップ、送信中のコマンド、設定エリアでは送信したバイト数を表示し\n"
        "ます。対応する親機が複数接続されているときは、書き込む親機を --serial で指定します。\n"
        "書き込み中の最初の Ctrl-C ではコピーを最後まで続け、2 回目で中断します（親機には一部\n"
        "の設定だけが残ります）。どのコピーも書き込みの記録に残ります（log を参照）。"},
    StringEntry{2913,
                "設定履歴 %s(%08X)の内容を、親機に 1 台ずつ続けて書き込みます。よろしいですか？"},
    StringEntry{2914, "照合できた親機が %d 台になると終わります。"},
    StringEntry{2915, "止めるまで続けます。"},
    StringEntry{2916, "%s(%08X)を外して、次の親機をつないでください。"},
    StringEntry{2917, "%s(%08X)はこの連続書き込みで書き込み済みのため、飛ばします。"},
    StringEntry{2918, "次の親機を待っています（照合済み %d 台）。"},
    StringEntry{2919, "親機に 1 台ずつ続けて書き込む（連続書き込み）"},
    StringEntry{2920, "照合できた親機がこの台数になったら終える"},
    StringEntry{2921, "書き込み済みの親機も、つなぎ直したらもう一度書き込む"},
    StringEntry{2922, "一覧を PATH に書き出す（CSV、.json で終わる名前なら JSON）"},
    StringEntry{2923, "シリアル番号"},
    StringEntry{2924, "機種"},
    StringEntry{2925, "結果"},
    StringEntry{2926, "失敗したコマンド"},
    StringEntry{2927, "秒"},
    StringEntry{2928, "照合済み %d 台、不一致 %d 台、失敗 %d 台、飛ばした %d 台"},
    StringEntry{2929, "一覧を %s に書き出せませんでした（%s）。"},
    StringEntry{2930, "書き込みの記録"},
    StringEntry{2931, "書き込みの記録(&L)…"},
    StringEntry{2932, "閉じる"},
    StringEntry{2933, "書き込みの記録はまだありません。"},
    StringEntry{2934, "連続書き込み"},
    StringEntry{2935, "連続書き込み(&S)…"},
    StringEntry{2936, "照合する台数:"},
    StringEntry{2937, "制限なし"},
    StringEntry{2938, "開始"},
    StringEntry{2939, "停止"},
    StringEntry{2940, "一覧を保存…"},
    StringEntry{2941, "閉じる"},
    StringEntry{2942, "待機中"},
    StringEntry{2943, "書き込み中（%s）"},
    StringEntry{2944, "照合済み"},
    StringEntry{2945, "不一致"},
    StringEntry{2946, "失敗"},
    StringEntry{2947, "飛ばした"},
    StringEntry{2948,
                "親機に書き込んでいる間は閉じられません。書き込みが終わってから閉じてください。"},
    StringEntry{2949, "連続書き込みを終えました。"},
};

}  // namespace

// The view owns nothing and copies nothing. It stays valid for the whole run because the array has
// static storage duration, and the const elements mean a caller can read the entries but not
// change them. The array is a compile-time constant, so calling this during the initialization of
// another static object already gives the full table. The array itself has internal linkage, which
// leaves this function as the way to reach it from other source files.
std::span<const StringEntry> BuiltInStringTable() {
    // The span takes its length from the array's type, so entries can be added or removed above
    // without a count to keep in step here. This works only while kStrings is a real array: a bare
    // pointer would not convert, as it carries no length.
    return kStrings;
}

}  // namespace vonnet
