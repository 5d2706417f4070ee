// The inputs that once made loading unbounded, each given to vonnet-cli as a program of its
// own: every one ends with a clear error (exit status 1) within 2 seconds of wall time and
// 200 MB of peak memory (its maximum resident set). Before the bounds, /dev/zero grew past
// 2 GB, a FIFO without a writer hung, 200,000 attributes took 105 s, a 98 KB enciphered file
// of 64 MB of XML took 15 s and 1.45 GB, and 200 MB of small elements 57 s and 4.5 GB.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"

extern char** environ;

namespace vonnet {
namespace {

constexpr auto kWallBound = std::chrono::seconds(2);
constexpr long kPeakBoundKiB = 200'000'000 / 1024;  // ru_maxrss counts KiB
constexpr auto kGiveUp = std::chrono::seconds(20);  // a run that hangs is killed

struct Run {
    int exitStatus = -1;
    bool killed = false;
    std::chrono::duration<double> wall{};
    long peakKiB = 0;
    std::string err;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs vonnet-cli with the arguments, its output and messages in files of the folder. It is
// forked, not spawned: a child spawned by vfork starts from the test's own high-water mark
// of memory, while a forked one starts from what the test holds now, which is little once
// the inputs are written.
Run RunCli(std::vector<std::string> args, const test::TempDir& dir) {
    Run run;
    const std::string errPath = dir.File("stderr.txt");
    std::string program = VONNET_CLI_PROGRAM;
    std::vector<char*> argv = {program.data()};
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open("/dev/null", O_WRONLY);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
            ::dup2(err, STDERR_FILENO) < 0) {
            ::_exit(127);
        }
        ::execve(program.c_str(), argv.data(), environ);
        ::_exit(127);
    }
    if (child < 0) {
        ADD_FAILURE() << "cannot start " << program;
        return run;
    }
    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() - start > kGiveUp) {
            ::kill(child, SIGKILL);
            run.killed = true;
            ::wait4(child, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    run.wall = std::chrono::steady_clock::now() - start;
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKiB = usage.ru_maxrss;
    run.err = ReadAll(errPath);
    return run;
}

void ExpectBoundedFailure(const char* row, const Run& run, const std::string& words) {
    EXPECT_FALSE(run.killed) << row << ": still running after " << kGiveUp.count() << " s";
    EXPECT_EQ(run.exitStatus, 1) << row;
    EXPECT_NE(run.err.find(words), std::string::npos) << row << ": " << run.err;
    EXPECT_LT(run.wall, kWallBound) << row << ": " << run.wall.count() << " s";
    EXPECT_LT(run.peakKiB, kPeakBoundKiB) << row << ": " << run.peakKiB << " KiB";
    std::cout << "[ figures  ] " << row << ": exit " << run.exitStatus << " in " << run.wall.count()
              << " s, peak " << run.peakKiB << " KiB\n";
}

const std::string kLoadFailed = "設定履歴ファイルの読み込みが失敗しました。";

TEST(LoadBounds, AnEndlessDeviceIsRefusedAtOnce) {
    const test::TempDir dir;
    ExpectBoundedFailure("inspect /dev/zero", RunCli({"inspect", "/dev/zero"}, dir),
                         kLoadFailed + "(9203)\n/dev/zero\n通常のファイルではなくデバイスです。");
}

TEST(LoadBounds, AFifoWithoutAWriterIsRefusedAsAHistoryAndByEncode) {
    const test::TempDir dir;
    const std::string fifo = dir.File("fifo.dat");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ExpectBoundedFailure("inspect FIFO", RunCli({"inspect", fifo}, dir),
                         "通常のファイルではなく名前付きパイプ（FIFO）です。");
    ExpectBoundedFailure("show FIFO", RunCli({"show", fifo}, dir),
                         "通常のファイルではなく名前付きパイプ（FIFO）です。");
    ExpectBoundedFailure("encode FIFO input", RunCli({"encode", fifo, dir.File("out.dat")}, dir),
                         fifo + " は通常のファイルではありません。");
    const std::string plain = std::string(VONNET_SAMPLES_DIR) + "/LX-900DC.dat";
    ExpectBoundedFailure("encode FIFO output", RunCli({"encode", plain, fifo}, dir),
                         fifo + " は通常のファイルではありません。");
}

TEST(LoadBounds, TwoHundredThousandAttributesOnOneElementStopReadingThere) {
    const test::TempDir dir;
    std::string xml = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<HISTORY";
    for (int i = 0; i < 200'000; ++i) {
        xml += " a" + std::to_string(i) + "=\"" + std::to_string(i % 10) + "\"";
    }
    xml += "><UINF><SER>189C1234</SER></UINF></HISTORY>\r\n";
    ASSERT_GT(xml.size(), 2'200'000u);
    const std::string path = dir.Write("attributes.dat", xml);
    ExpectBoundedFailure("inspect 2.2 MB of 200,000 attributes", RunCli({"inspect", path}, dir),
                         kLoadFailed + "(9231)\n" + path +
                             "\n設定履歴ファイルの最初のセクションより前に誤りがあります。");
}

// A container of the XML, written to the folder; nothing of it is held afterwards.
std::string WriteEnciphered(const test::TempDir& dir) {
    std::string xml = "<?xml version=\"1.0\"?><HISTORY>";
    while (xml.size() < (std::size_t{64} << 20)) {
        xml += "<UINF><SER>189C1234</SER></UINF>";
    }
    xml += "</HISTORY>";
    std::string file = "VNTHIST1VonnetHistory01";
    for (int i = 0; i < 4; ++i) {
        file += static_cast<char>(static_cast<std::uint32_t>(xml.size()) >> (8 * i));
    }
    uLongf packed = compressBound(static_cast<uLong>(xml.size()));
    std::string stream(packed, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(stream.data()), &packed,
                        reinterpret_cast<const Bytef*>(xml.data()), static_cast<uLong>(xml.size()),
                        Z_BEST_COMPRESSION),
              Z_OK);
    stream.resize(packed);
    EXPECT_LT(file.size() + stream.size(), 400'000u);
    return dir.Write("bomb.dat", file + stream);
}

TEST(LoadBounds, AnEncipheredFileOfSixtyFourMebibytesOfXmlIsRefusedBeforeUnpacking) {
    const test::TempDir dir;
    const std::string path = WriteEnciphered(dir);
    ExpectBoundedFailure("inspect enciphered 64 MiB", RunCli({"inspect", path}, dir),
                         kLoadFailed + "(9201)\n" + path + "\n復号した設定履歴が大きすぎます。");
}

TEST(LoadBounds, TwoHundredMegabytesOfSmallElementsAreRefusedUnread) {
    const test::TempDir dir;
    const std::string path = dir.File("large.dat");
    {
        std::ofstream out(path, std::ios::binary);
        out << "<?xml version=\"1.0\"?><HISTORY>";
        std::string block;
        while (block.size() < (std::size_t{1} << 20)) {
            block += "<a/>";
        }
        for (int i = 0; i < 200; ++i) {
            out << block;
        }
    }
    ExpectBoundedFailure(
        "inspect 200 MB of elements", RunCli({"inspect", path}, dir),
        kLoadFailed + "(9203)\n" + path + "\nファイルが大きすぎます。設定履歴ファイルは 4 MiB");
}

}  // namespace
}  // namespace vonnet
