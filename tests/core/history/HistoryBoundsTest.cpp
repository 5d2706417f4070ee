// Loading is bounded whatever the file holds: only regular files are read, and only up to
// the sizes a history may have; the XML reader's cost follows the file's length; a file
// that ends in an error loads what came before it and says where reading stopped.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "HistoryFixtures.h"
#include "core/history/HistoryLimits.h"
#include "core/history/LoadFailure.h"
#include "core/history/SectionsRead.h"
#include "core/history/SettingsHistory.h"
#include "tests/support/TempDir.h"

namespace vonnet {
namespace {

using test::SampleData;
using test::ScopedEnv;
using test::TempDir;

// The number that SER spells in hex in the histories below. Reading it back after a failed load
// shows that the earlier history is still in place.
constexpr std::uint32_t kFirstSerial = 0x189C1234;

DecoderSettings Decoder(const char* library) {
    DecoderSettings settings;
    settings.libraryPath = library;
    return settings;
}

// The keys go in as they stand, without escaping, so they may hold markup of their own.
std::string Section(const std::string& name, const std::string& keys) {
    return "<" + name + ">" + keys + "</" + name + ">";
}

// A plain history of the given sections after UINF and DTIM.
std::string History(const std::string& sections) {
    // HISTORY is left open: a caller adds the closing tag for a whole file, or ends with a broken
    // element to make reading stop there.
    return "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<HISTORY VERSION=\"1.00\">" +
           Section("UINF", "<SER>189C1234</SER>") + Section("DTIM", "<DIFF>+0900</DIFF>") +
           sections;
}

// The section a load cannot do without: when reading stops before it, the load fails with 9231.
const std::string kSetf = Section("SETF", "<DATA>" + SampleData(kFirstSerial, 7) + "</DATA>");

class HistoryBoundsTest : public ::testing::Test {
  protected:
    // The failure of loading the path; fails the test when it loads.
    HistoryLoadError LoadFailure(const std::string& path) {
        try {
            history.Load(path);
        } catch (const HistoryLoadError& failure) {
            // Returned by value, so the caller can look at the failure after the handler has
            // ended.
            return failure;
        }
        ADD_FAILURE() << path << " loaded";
        // ADD_FAILURE records the failure but does not leave the function, so something has to be
        // returned. Code 0 matches none of the codes expected below.
        return HistoryLoadError(0, "", LoadProblem::None);
    }

    // Gives the history contents that a later refused load must leave alone.
    void LoadFirst() {
        ASSERT_EQ(history.TryLoad(files.Write("first.dat", History(kSetf) + "</HISTORY>")), 0);
    }

    TempDir files;
    TempDir temp;
    // Keeps temporary files apart from the test's own. It is declared after temp, whose path it
    // needs, and before history, which is thus built with the variable already set.
    ScopedEnv tmpdir{"TMPDIR", temp.path().string()};
    SettingsHistory history{Decoder(VONNET_DECODER_LIBRARY)};
};

struct RefusedCase {
    const char* label;
    // A plain function pointer, so the lambdas in the table may capture nothing. It makes the file
    // in the given folder and returns the path to load.
    std::string (*make)(const TempDir& files);
    LoadProblem problem;
};

// GoogleTest finds this by the argument's namespace and prints the label instead of the raw bytes
// of the struct.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.label;
}

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in Test a second time.
class RefusedFileTest : public HistoryBoundsTest,
                        public ::testing::WithParamInterface<RefusedCase> {};

// Each is refused at once: none is opened for reading in a way that could block or grow.
TEST_P(RefusedFileTest, Fails9203WithItsProblemAndKeepsThePreviousHistory) {
    LoadFirst();
    const std::string path = GetParam().make(files);
    // Taken once the file has been made, so the load alone is timed.
    const auto start = std::chrono::steady_clock::now();
    const HistoryLoadError failure = LoadFailure(path);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(failure.code(), 9203);
    EXPECT_EQ(failure.problem(), GetParam().problem);
    // The message carries just the code and is the same for each case; problem() is what tells
    // them apart.
    EXPECT_EQ(failure.message(), "失敗しました。(9203)");
    EXPECT_EQ(history.GetHistorySerial(), kFirstSerial);
}

std::string MakeFifo(const TempDir& files) {
    const std::string path = files.File("fifo.dat");
    ::mkfifo(path.c_str(), 0600);  // nothing ever writes to it
    return path;
}

std::string MakeSocket(const TempDir& files) {
    const std::string path = files.File("socket.dat");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than sun_path holds, and the zeroed structure supplies the
    // terminator. The path must fit there for the socket to appear under the name returned.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return path;  // the descriptor stays open for the test's life; the file is what counts
}

std::string MakeLinkLoop(const TempDir& files) {
    // The target is the first argument: a.dat points to b.dat, which need not exist yet, and then
    // b.dat points back, so following either one does not end.
    std::filesystem::create_symlink(files.File("b.dat"), files.File("a.dat"));
    std::filesystem::create_symlink(files.File("a.dat"), files.File("b.dat"));
    return files.File("a.dat");
}

// A sparse file: its size says it all, and none of it is read.
std::string MakeSized(const TempDir& files, std::uintmax_t size) {
    // Begins like a plain history, so that the size and not the contents decides. Growing the file
    // leaves a hole after these few bytes.
    const std::string path = files.Write("large.dat", "<?xml version=\"1.0\"?><H><a/><a/>");
    std::filesystem::resize_file(path, size);
    return path;
}

// The labels hold blanks, which test names may not, so the cases are numbered and the labels
// appear through PrintTo. 4 MiB is 4,194,304 bytes, so the smallest size refused is 4,194,305.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(
        RefusedCase{"folder", [](const TempDir& f) { return f.path().string(); },
                    LoadProblem::Folder},
        RefusedCase{"endless device", [](const TempDir&) { return std::string("/dev/zero"); },
                    LoadProblem::Device},
        RefusedCase{"FIFO without a writer", MakeFifo, LoadProblem::Fifo},
        RefusedCase{"socket", MakeSocket, LoadProblem::Socket},
        RefusedCase{"loop of links", MakeLinkLoop, LoadProblem::LinkLoop},
        RefusedCase{"missing", [](const TempDir& f) { return f.File("missing.dat"); },
                    LoadProblem::Missing},
        RefusedCase{"dangling link",
                    [](const TempDir& f) {
                        // The link itself exists but its target does not, and that counts as a
                        // missing file.
                        std::filesystem::create_symlink(f.File("gone.dat"), f.File("l.dat"));
                        return f.File("l.dat");
                    },
                    LoadProblem::Missing},
        RefusedCase{"path too long for the system",
                    [](const TempDir& f) { return f.File(std::string(5000, 'n')); },
                    LoadProblem::Unreadable},
        RefusedCase{
            "one byte over 4 MiB",
            [](const TempDir& f) { return MakeSized(f, history_limits::kMaxFileBytes + 1); },
            LoadProblem::TooLarge},
        RefusedCase{"200 MB", [](const TempDir& f) { return MakeSized(f, 200'000'000); },
                    LoadProblem::TooLarge}));

TEST_F(HistoryBoundsTest, UnreadableFileCarriesTheSystemsReason) {
    // Linux allows 255 bytes for a name and 4096 for a path, so the system rejects this one
    // itself. The problem is just Unreadable, and the errno value kept beside it gives the reason.
    const HistoryLoadError failure = LoadFailure(files.File(std::string(5000, 'n')));
    EXPECT_EQ(failure.systemError(), ENAMETOOLONG);
}

TEST_F(HistoryBoundsTest, AFileOfExactlyFourMebibytesIsRead) {
    // Blanks only: plain by its first bytes, and no document, so SETF is missing.
    const std::string path = files.Write("blank.dat", "");
    std::filesystem::resize_file(path, 0);
    {
        // The inner scope closes the stream, and so writes out its buffer, before the file is
        // loaded.
        std::ofstream out(path, std::ios::binary);
        out << std::string(history_limits::kMaxFileBytes, ' ');
    }
    const HistoryLoadError failure = LoadFailure(path);
    // 9231 and not 9203 shows that the size was accepted and the contents were looked at.
    EXPECT_EQ(failure.code(), 9231);
    EXPECT_EQ(failure.problem(), LoadProblem::None);
}

TEST_F(HistoryBoundsTest, BytesInMemoryHaveTheSameLimit) {
    LoadFirst();
    const Bytes over(history_limits::kMaxFileBytes + 1, ' ');
    try {
        history.LoadBytes(over);
        FAIL() << "no failure";
    } catch (const HistoryLoadError& failure) {
        EXPECT_EQ(failure.code(), 9203);
        EXPECT_EQ(failure.problem(), LoadProblem::TooLarge);
    }
    EXPECT_EQ(history.GetHistorySerial(), kFirstSerial);
    const std::string xml = History(kSetf) + "</HISTORY>";
    // A refusal does not spoil the object: the same history loads good bytes right afterwards.
    EXPECT_EQ(history.TryLoadBytes(test::AsBytes(xml)), 0);
}

// 98 KB that would unpack to 64 MiB: refused by the header, before anything is unpacked.
TEST_F(HistoryBoundsTest, EncipheredFileOfAPlainFormOverSixteenMebibytesFails9201AtOnce) {
    const std::string xml = History(std::string(64u << 20, ' ')) + "</HISTORY>";
    const std::string path = files.Write("bomb.dat", test::EncipheredUnchecked(xml));
    // Makes sure the packed file is far below the file limit, so that the length of the plain form
    // is what gets it refused.
    ASSERT_LT(std::filesystem::file_size(path), 200'000u);
    const auto start = std::chrono::steady_clock::now();
    const HistoryLoadError failure = LoadFailure(path);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_EQ(failure.code(), 9201);
    EXPECT_EQ(failure.problem(), LoadProblem::PlainTooLarge);
}

// At the limit the library is called; one byte more and it is not.
TEST_F(HistoryBoundsTest, TheDeclaredPlainLengthIsCheckedBeforeTheLibraryIsCalled) {
    history.setDecoderSettings(Decoder(VONNET_FAKE_DECODER_LIBRARY));
    const std::string log = files.File("decoder.log");
    const ScopedEnv logEnv("VONNET_FAKE_DECODER_LOG", log);
    for (const std::size_t declared :
         {history_limits::kMaxPlainBytes, history_limits::kMaxPlainBytes + 1}) {
        // A log left by the round before would look like a call of the library in this one.
        std::filesystem::remove(log);
        // The real contents stay tiny; just the length declared in the header changes between the
        // rounds.
        std::string file = test::EncipheredUnchecked("<H/>");
        for (std::size_t i = 0; i < 4; ++i) {
            // Writes the declared length over bytes 23 to 26, lowest byte first. One over 16 MiB
            // is 01000001 hex, so the bytes become 01 00 00 01.
            file[23 + i] = static_cast<char>(declared >> (8 * i));
        }
        const HistoryLoadError failure = LoadFailure(files.Write("e.dat", file));
        const bool refused = declared > history_limits::kMaxPlainBytes;
        // At the limit the fake library is called, takes the decoded file away and reports
        // success, so the load fails with 9202 and no particular problem.
        EXPECT_EQ(failure.problem(), refused ? LoadProblem::PlainTooLarge : LoadProblem::None)
            << declared;
        EXPECT_EQ(failure.code(), refused ? 9201 : 9202) << declared;
        EXPECT_EQ(std::filesystem::exists(log), !refused) << declared;
    }
}

// libxml2 compares every attribute of an element with every other one: 200,000 of them
// took 105 seconds. Past 64 reading stops at the element, so the time follows the length.
TEST_F(HistoryBoundsTest, TwoHundredThousandAttributesStopReadingWithinASecond) {
    std::string attributes;
    for (int i = 0; i < 200'000; ++i) {
        // The names must differ, since a repeated attribute is an XML error by itself and would
        // stop reading for another reason.
        attributes += " a" + std::to_string(i) + "=\"" + std::to_string(i % 10) + "\"";
    }
    const std::string xml = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<HISTORY" +
                            attributes + ">" + Section("UINF", "<SER>189C1234</SER>") + kSetf +
                            "</HISTORY>";
    // Big enough for a comparison of all pairs to show in the time, yet below the file limit, so
    // that the XML reader gets to see it.
    ASSERT_GT(xml.size(), 2'000'000u);
    ASSERT_LT(xml.size(), history_limits::kMaxFileBytes);
    const std::string path = files.Write("attributes.dat", xml);
    const auto start = std::chrono::steady_clock::now();
    const HistoryLoadError failure = LoadFailure(path);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(failure.code(), 9231);
    EXPECT_EQ(failure.sectionsRead().stop, XmlStop::TooManyAttributes);
    // Reading stopped at the document element itself, so no section was read, and SETF is missing
    // although the file holds it.
    EXPECT_EQ(failure.sectionsRead().lastWhole, "");
}

TEST_F(HistoryBoundsTest, AnErrorAfterSetfLoadsWhatCameBeforeAndSaysWhereItStopped) {
    const std::string xml =
        History(Section("NETP", "<IP>10.0.0.1</IP>") + kSetf + "<GSMP><APN>x</AP></GSMP>");
    // The APN element is closed by the wrong tag, but SETF was whole by then, so the load
    // succeeds.
    ASSERT_EQ(history.TryLoad(files.Write("broken.dat", xml)), 0);
    EXPECT_EQ(history.GetHistorySerial(), kFirstSerial);
    EXPECT_EQ(history.Registration.groups().size(), 1u);
    const SectionsRead& read = history.sectionsRead();
    EXPECT_EQ(read.stop, XmlStop::SyntaxError);
    EXPECT_EQ(read.lastWhole, "SETF");
    EXPECT_EQ(read.broken, "GSMP");
    // ENCD comes after GSMP in the usual order of sections, whether or not the file holds it.
    EXPECT_EQ(read.firstNotRead, "ENCD");

    // A whole file afterwards says nothing of the kind.
    ASSERT_EQ(history.TryLoad(files.Write("whole.dat", History(kSetf) + "</HISTORY>")), 0);
    EXPECT_EQ(history.sectionsRead().stop, XmlStop::None);
    // Empty although SETF was read: the names are filled in when reading stopped early, not after
    // a whole file.
    EXPECT_EQ(history.sectionsRead().lastWhole, "");
}

TEST_F(HistoryBoundsTest, AnErrorBeforeSetfFails9231AndTellsWhereReadingStopped) {
    LoadFirst();
    // The wrong closing tag breaks NSRV, and SETF stands behind it, so it is not reached.
    const std::string xml = History(Section("NETP", "<IP>10.0.0.1</IP>") + "<NSRV><SMTP>") +
                            "x</SMTPX></NSRV>" + kSetf + "</HISTORY>";
    const HistoryLoadError failure = LoadFailure(files.Write("broken.dat", xml));
    EXPECT_EQ(failure.code(), 9231);
    EXPECT_EQ(failure.message(), "失敗しました。(9231)");
    EXPECT_EQ(failure.sectionsRead().lastWhole, "NETP");
    EXPECT_EQ(failure.sectionsRead().broken, "NSRV");
    EXPECT_EQ(failure.sectionsRead().firstNotRead, "WLAN");
    EXPECT_EQ(history.GetHistorySerial(), kFirstSerial);
    // The failure carries its own record, while the history keeps the one of the first load, which
    // was read to its end.
    EXPECT_EQ(history.sectionsRead().stop, XmlStop::None);
}

// Only the enciphered form can hold a value over the reader's limit: a plain file is 4 MiB
// at most.
TEST_F(HistoryBoundsTest, AValueOverTheReadersLimitStopsReadingInItsSection) {
    // One character more than the ten million the reader takes for a single text.
    const std::string xml =
        History(kSetf + Section("ENCD", "<KEY>" + std::string(10'000'001, 'k') + "</KEY>")) +
        "</HISTORY>";
    ASSERT_EQ(history.TryLoad(files.Write("long.dat", test::Enciphered(xml))), 0);
    const SectionsRead& read = history.sectionsRead();
    EXPECT_EQ(read.stop, XmlStop::TextTooLong);
    EXPECT_EQ(read.lastWhole, "SETF");
    EXPECT_EQ(read.broken, "ENCD");
    // ENCD is the last section of the usual order, so there is none to name after it.
    EXPECT_EQ(read.firstNotRead, "");
    ASSERT_NE(history.GetENCD(), nullptr);
    std::string key;
    // The key is still found, with an empty text, so a caller cannot take part of a value for the
    // whole.
    ASSERT_TRUE(SettingsHistory::GetKeyText(*history.GetENCD(), "KEY", key));
    EXPECT_EQ(key, "");  // never a value cut short
}

struct SectionsCase {
    const char* label;
    std::vector<std::string> sections;  // the document element's children, in order
    // Where and why reading stopped. The default value means it reached the end, and then no
    // section is named.
    XmlReadEnd end;
    std::string lastWhole, broken, firstNotRead;
};

void PrintTo(const SectionsCase& c, std::ostream* out) {
    *out << c.label;
}

class SectionsReadTest : public ::testing::TestWithParam<SectionsCase> {};

TEST_P(SectionsReadTest, NamesTheLastWholeTheBrokenAndTheFirstNotRead) {
    // The tree is built by hand and no XML is parsed, so the result rests on the children's names
    // and the given end alone.
    XmlNode document;
    document.setName("HISTORY");
    for (const std::string& name : GetParam().sections) {
        document.AppendChild().setName(name);
    }
    const SectionsRead read = SectionsReadFrom(document, GetParam().end);
    EXPECT_EQ(read.stop, GetParam().end.stop);
    EXPECT_EQ(read.lastWhole, GetParam().lastWhole);
    EXPECT_EQ(read.broken, GetParam().broken);
    EXPECT_EQ(read.firstNotRead, GetParam().firstNotRead);
}

// The second value is the depth at which reading stopped. At 1 just the document element was open,
// so its last child is whole.
constexpr XmlReadEnd Between{XmlStop::SyntaxError, 1, {}};
// At 3 a section and an element in it were open as well, so the last child is the broken one and
// the child before it the last whole one.
constexpr XmlReadEnd Inside{XmlStop::SyntaxError, 3, {}};

// The first section not read is the one that follows, in the usual order, the latest section seen,
// whole or broken: with NETP broken it is NSRV. In the case out of order XTRA is the last whole
// child, but GSMP is the latest one known to the order, so ENCD is named.
INSTANTIATE_TEST_SUITE_P(
    Ends, SectionsReadTest,
    ::testing::Values(
        SectionsCase{"read to the end", {"UINF", "SETF"}, XmlReadEnd{}, "", "", ""},
        SectionsCase{"between sections", {"UINF", "DTIM", "SUCP"}, Between, "SUCP", "", "SETF"},
        SectionsCase{"inside a section", {"UINF", "DTIM", "NETP"}, Inside, "DTIM", "NETP", "NSRV"},
        SectionsCase{
            "after the last of the order", {"UINF", "SETF", "ENCD"}, Between, "ENCD", "", ""},
        SectionsCase{"in the first section", {"UINF"}, Inside, "", "UINF", "DTIM"},
        SectionsCase{"before any section", {}, Between, "", "", "UINF"},
        SectionsCase{"before the document element",
                     {},
                     XmlReadEnd{XmlStop::DocumentType, 0, {}},
                     "",
                     "",
                     "UINF"},
        SectionsCase{"after the document element",
                     {"UINF", "DTIM", "SETF"},
                     XmlReadEnd{XmlStop::SyntaxError, 0, {}},
                     "SETF",
                     "",
                     "GSMP"},
        // Out of the usual order, the latest of it counts; unknown sections are skipped.
        SectionsCase{
            "out of order", {"UINF", "GSMP", "SETF", "XTRA"}, Between, "XTRA", "", "ENCD"}));

}  // namespace
}  // namespace vonnet
