// What the user is told when a history does not load, or loads only in part: the code, the
// path, and beside them the reason in words.
#include "core/app/HistoryLoading.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/history/HistoryLimits.h"
#include "core/history/SettingsHistory.h"
#include "core/text/Base64.h"
#include "decoder/HistoryContainer.h"
#include "tests/support/TempDir.h"

namespace vonnet {
namespace {

using test::TempDir;

constexpr char kFailed[] = "設定履歴ファイルの読み込みが失敗しました。";

std::string Data() {
    Bytes table = {8, 0, 0xFB, 1, 0x34, 0x12, 0x9C, 0x18};
    Bytes group(22, 0);
    group[0] = 22;
    group[2] = 0xFC;
    table.insert(table.end(), group.begin(), group.end());
    return EncodeBase64(table);
}

std::string History(const std::string& rest) {
    return "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<HISTORY><UINF><SER>189C1234</SER>"
           "</UINF><DTIM><DIFF>+0900</DIFF></DTIM>" +
           rest;
}

const std::string kSetf = "<SETF><DATA>" + Data() + "</DATA></SETF>";

class HistoryLoadingTest : public ::testing::Test {
  protected:
    HistoryLoadingTest() {
        DecoderSettings decoder;
        decoder.libraryPath = VONNET_DECODER_LIBRARY;
        history.setDecoderSettings(decoder);
    }

    std::string Failure(const std::string& path) {
        return LoadHistoryForUser(history, path).value_or("(loaded)");
    }

    TempDir files;
    SettingsHistory history;
};

TEST_F(HistoryLoadingTest, ANamedPipeIsRefusedWithoutWaitingForAWriter) {
    const std::string path = files.File("fifo.dat");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(Failure(path), std::string(kFailed) + "(9203)\n" + path +
                                 "\n通常のファイルではなく名前付きパイプ（FIFO）です。");
}

TEST_F(HistoryLoadingTest, ADeviceAFolderAndASocketAreNamedForWhatTheyAre) {
    EXPECT_EQ(Failure("/dev/zero"),
              std::string(kFailed) + "(9203)\n/dev/zero\n通常のファイルではなくデバイスです。");
    const std::string folder = files.path().string();
    EXPECT_EQ(Failure(folder),
              std::string(kFailed) + "(9203)\n" + folder + "\nファイルではなくフォルダです。");

    const std::string socketPath = files.File("s.dat");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(Failure(socketPath), std::string(kFailed) + "(9203)\n" + socketPath +
                                       "\n通常のファイルではなくソケットです。");
    ::close(listening);
}

// A loop is not a missing file.
TEST_F(HistoryLoadingTest, ALoopOfLinksIsToldApartFromAMissingFile) {
    std::filesystem::create_symlink(files.File("b.dat"), files.File("a.dat"));
    std::filesystem::create_symlink(files.File("a.dat"), files.File("b.dat"));
    EXPECT_EQ(Failure(files.File("a.dat")), std::string(kFailed) + "(9203)\n" +
                                                files.File("a.dat") +
                                                "\nシンボリックリンクが循環しています。");
    EXPECT_EQ(Failure(files.File("missing.dat")),
              "ファイルが見つかりませんでした。\n" + files.File("missing.dat"));
}

TEST_F(HistoryLoadingTest, WhatTheSystemSaysIsPassedOn) {
    const std::string path = files.File(std::string(5000, 'n'));
    EXPECT_EQ(Failure(path), std::string(kFailed) + "(9203)\n" + path +
                                 "\nファイルを読み込めませんでした。（File name too long）");
}

TEST_F(HistoryLoadingTest, TheLimitsAreNamedInTheMessage) {
    const std::string large = files.Write("large.dat", History(kSetf));
    std::filesystem::resize_file(large, history_limits::kMaxFileBytes + 1);
    EXPECT_EQ(Failure(large),
              std::string(kFailed) + "(9203)\n" + large +
                  "\nファイルが大きすぎます。設定履歴ファイルは 4 MiB（4194304 バイト）までです。");

    std::string bomb(container::kMagic);
    bomb += kDefaultApplicationId;
    bomb += std::string("\x01\x00\x00\x04", 4);  // 64 MiB and one byte, little-endian
    bomb += "stream";
    const std::string enciphered = files.Write("bomb.dat", bomb);
    EXPECT_EQ(
        Failure(enciphered),
        std::string(kFailed) + "(9201)\n" + enciphered +
            "\n復号した設定履歴が大きすぎます。設定履歴は 16 MiB（16777216 バイト）までです。");
}

TEST_F(HistoryLoadingTest, AFailureCausedByAnEarlyStopSaysWhereAndWhy) {
    std::string attributes;
    for (int i = 0; i < 200'000; ++i) {
        attributes += " a" + std::to_string(i) + "=\"1\"";
    }
    const std::string path =
        files.Write("attributes.dat",
                    "<?xml version=\"1.0\"?><HISTORY" + attributes + ">" + kSetf + "</HISTORY>");
    EXPECT_EQ(Failure(path),
              std::string(kFailed) + "(9231)\n" + path +
                  "\n設定履歴ファイルの最初のセクションより前に誤りがあります。セクションは読み込ま"
                  "れていません。\n1つの要素の属性が 64 個を超えているか、ファイルの名前空間の宣言"
                  "が 64 個を超えています。");

    const std::string utf7 =
        files.Write("utf7.dat", "<?xml version=\"1.0\" encoding=\"UTF-7\"?><HISTORY/>");
    EXPECT_EQ(Failure(utf7), std::string(kFailed) + "(9231)\n" + utf7 +
                                 "\n設定履歴ファイルの最初のセクションより前に誤りがあります。"
                                 "セクションは読み込まれていません。\n設定履歴ファイルには使われ"
                                 "ない文字コード（UTF-7）で書かれています。");

    const std::string broken = files.Write("broken.dat", History("<NETP><IP>1</IPX>") + kSetf);
    EXPECT_EQ(Failure(broken),
              std::string(kFailed) + "(9231)\n" + broken +
                  "\n設定履歴ファイルの NETP セクションに誤りがあり、このセクションは一部だけ読み込"
                  "まれました。NSRV セクションは読み込まれていません。");
}

// The first section not read is one the history's model has: an LX-900NW history holds no
// GSMP, so after SETF comes ENCD.
TEST_F(HistoryLoadingTest, AFileWithAnErrorAfterSetfLoadsAndTheNoteNamesWhatWasNotRead) {
    const std::string path = files.Write("broken.dat", History(kSetf + "<ENC"));
    EXPECT_EQ(LoadHistoryForUser(history, path), std::nullopt);
    EXPECT_EQ(history.GetHistorySerial(), 0x189C1234u);
    EXPECT_EQ(PartialReadNote(history),
              "設定履歴ファイルの SETF セクションの後に誤りがあります。ENCD "
              "セクションは読み込まれていません。\n誤りより前の設定を読み込みました。");
}

// Without a model to go by, the usual order of the sections names the next one.
TEST_F(HistoryLoadingTest, WithoutAModelTheUsualOrderNamesTheSectionNotRead) {
    const std::string path =
        files.Write("broken.dat", "<?xml version=\"1.0\"?><HISTORY><UINF/>" + kSetf + "<ENC");
    EXPECT_EQ(LoadHistoryForUser(history, path), std::nullopt);
    EXPECT_EQ(history.GetHistorySerial(), 0u);
    EXPECT_EQ(PartialReadNote(history),
              "設定履歴ファイルの SETF セクションの後に誤りがあります。GSMP "
              "セクションは読み込まれていません。\n誤りより前の設定を読み込みました。");
}

TEST_F(HistoryLoadingTest, WithNoSectionToNameTheNoteSaysWhatWasReadLast) {
    const std::string path =
        files.Write("trailing.dat", History(kSetf + "<ENCD/></HISTORY><junk/>"));
    EXPECT_EQ(LoadHistoryForUser(history, path), std::nullopt);
    EXPECT_EQ(PartialReadNote(history),
              "設定履歴ファイルの ENCD セクションの後に誤りがあります。\n"
              "誤りより前の設定を読み込みました。");
}

TEST_F(HistoryLoadingTest, AValueOverTheReadersLimitHasItsOwnWords) {
    const std::string xml =
        History(kSetf + "<ENCD><KEY>" + std::string(10'000'001, 'k') + "</KEY></ENCD></HISTORY>");
    const Bytes enciphered =
        container::Encode(Bytes(xml.begin(), xml.end()), kDefaultApplicationId);
    const std::string path =
        files.Write("long.dat", std::string(enciphered.begin(), enciphered.end()));
    EXPECT_EQ(LoadHistoryForUser(history, path), std::nullopt);
    EXPECT_EQ(PartialReadNote(history),
              "設定履歴ファイルの ENCD セクションに誤りがあり、このセクションは一部だけ読み込まれ"
              "ました。\n値の長さが読み込みの上限（10000000 バイト）を超えています。\n誤りより前の"
              "設定を読み込みました。");
}

TEST_F(HistoryLoadingTest, AWholeFileHasNoNote) {
    const std::string path = files.Write("whole.dat", History(kSetf + "</HISTORY>\r\n"));
    EXPECT_EQ(LoadHistoryForUser(history, path), std::nullopt);
    EXPECT_EQ(PartialReadNote(history), std::nullopt);
}

}  // namespace
}  // namespace vonnet
