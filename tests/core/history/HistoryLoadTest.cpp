/*
 * Drives one history record through loads from files and from memory, and checks what it then
 * holds or which code a refusal gives. A file with an XML declaration near its start, or with
 * nothing but blanks there, is read as plain XML; others go to the decoder library, whose output
 * is then read as XML. A load either replaces the record as a whole or leaves it untouched, so
 * many failure tests first load a known history and check it again afterwards. The temporary
 * folder is watched for leftovers.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "HistoryFixtures.h"
#include "core/base/ExceptionVNT.h"
#include "core/history/LoadFailure.h"
#include "core/history/SettingsHistory.h"
#include "core/text/Cp932.h"
#include "core/text/Sha256.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace vonnet {
namespace {

using test::Enciphered;
using test::HistoryXml;
using test::SampleData;
using test::SampleRegistration;
using test::ScopedEnv;
using test::TempDir;

constexpr std::uint32_t kFirstSerial = 0x189C1234;
constexpr std::uint32_t kSecondSerial = 0x189C5678;

// Sets the library path alone, so the application and tool identifiers keep their defaults.
DecoderSettings RealDecoder() {
    DecoderSettings settings;
    settings.libraryPath = VONNET_DECODER_LIBRARY;
    return settings;
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Histories are written to `files`; the record's temporary files go to `temp`, which
// TMPDIR names for the test's whole life, so that leftovers show.
class HistoryLoadTest : public ::testing::Test {
  protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        return files.Write(name, bytes);
    }

    std::string FirstHistory() {
        return Write("first.dat",
                     HistoryXml("189C1234", SampleData(kFirstSerial, 7),
                                "  <NETP><IP>192.168.0.10</IP><PORT>8080</PORT></NETP>\n"));
    }

    // Loads the first history and checks it is whole.
    void LoadFirst() {
        ASSERT_EQ(history.TryLoad(FirstHistory()), 0);
        ExpectFirstLoaded();
    }

    // Runs after a good load and again after failed ones. It looks at the tree, serial,
    // registration table and parent links, so a load that replaced just one of them would show.
    void ExpectFirstLoaded() {
        EXPECT_EQ(history.name(), "HISTORY");
        EXPECT_EQ(history.GetHistorySerial(), kFirstSerial);
        ASSERT_NE(history.GetNETP(), nullptr);
        std::string ip;
        EXPECT_TRUE(SettingsHistory::GetKeyText(*history.GetNETP(), "IP", ip));
        EXPECT_EQ(ip, "192.168.0.10");
        std::int32_t port = 0;
        EXPECT_TRUE(SettingsHistory::GetKeyInt(*history.GetNETP(), "PORT", port));
        EXPECT_EQ(port, 8080);
        const Bytes table = SampleRegistration(kFirstSerial, 7);
        // bytes() holds just the 8-byte table header; the 22-byte group that follows it in the
        // sample is found through groups().
        EXPECT_EQ(history.Registration.bytes(), Bytes(table.begin(), table.begin() + 8));
        ASSERT_EQ(history.Registration.groups().size(), 1u);
        EXPECT_EQ(history.Registration.groups()[0].frequencyChannel(), 7);
        // Each section must point to this very record; a link to another tree, such as one built
        // during a load, would fail.
        for (const auto& section : history.children()) {
            EXPECT_EQ(section->parent(), &history);
        }
    }

    TempDir files;
    TempDir temp;
    ScopedEnv tmpdir{"TMPDIR", temp.path().string()};
    SettingsHistory history{RealDecoder()};
};

TEST_F(HistoryLoadTest, PlainHistoryLoadsTreeAndRegistration) {
    LoadFirst();
    // UINF holds SER and NAME. The serial on the next line comes from the table in DATA, which
    // carries its own copy apart from SER.
    EXPECT_EQ(history.GetUINF().children().size(), 2u);
    EXPECT_EQ(GetBaseSerial(history.Registration), kFirstSerial);
}

TEST_F(HistoryLoadTest, BlanksBeforeTheDeclarationGoToTheXmlReader) {
    LoadFirst();
    // Read as plain XML, not handed to the library (which would answer 9201): the reader
    // takes a declaration only at the very start, so it reads nothing and SETF is missing.
    EXPECT_EQ(
        history.TryLoad(Write("blanks.dat", "\r\n \t" + HistoryXml("189C5678", SampleData(1, 2)))),
        9231);
    ExpectFirstLoaded();
}

TEST_F(HistoryLoadTest, DocumentAfter128BlanksIsReadAsPlainXml) {
    // The first 128 bytes are all blank, which is enough for plain XML; 127 blanks and then a
    // declaration, one of the decoder failure cases, go to the library instead. This document has
    // no declaration, so the blanks do not trouble the XML reader.
    const std::string xml = std::string(200, ' ') +
                            "<H><UINF><SER>189C5678</SER></UINF><SETF><DATA>" + SampleData(1, 1) +
                            "</DATA></SETF></H>";
    ASSERT_EQ(history.TryLoad(Write("blanks.dat", xml)), 0);
    // The table carries serial 1, so this value can only come from SER.
    EXPECT_EQ(history.GetHistorySerial(), kSecondSerial);
}

TEST_F(HistoryLoadTest, ShiftJisHistoryIsDecoded) {
    // The label says Shift_JIS, but the name has a circled digit, which is a code page 932
    // extension, so the reader must treat the label as that code page.
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<HISTORY><UINF><SER>189C1234</SER>"
        "<NAME>" +
        ToCp932("第一倉庫①") + "</NAME></UINF><SETF><DATA>" + SampleData(1, 1) +
        "</DATA></SETF></HISTORY>";
    ASSERT_EQ(history.TryLoad(Write("sjis.dat", xml)), 0);
    std::string name;
    ASSERT_TRUE(SettingsHistory::GetKeyText(history.GetUINF(), "NAME", name));
    EXPECT_EQ(name, "第一倉庫①");
}

TEST_F(HistoryLoadTest, LoadRaisesExceptionVntWithTheDefaultMessage) {
    try {
        history.Load(Write("nosetf.dat", "<?xml version=\"1.0\"?><H><UINF/></H>"));
        FAIL() << "no failure";
    } catch (const ExceptionVNT& failure) {
        EXPECT_EQ(failure.code(), 9231);
        EXPECT_EQ(failure.message(), "失敗しました。(9231)");
    }
}

struct RegistrationCase {
    const char* label;
    std::string sections;  // the document element's content after UINF and DTIM
    std::int32_t code;
};

class RegistrationDataTest : public HistoryLoadTest,
                             public ::testing::WithParamInterface<RegistrationCase> {};

TEST_P(RegistrationDataTest, FailsAndKeepsThePreviousHistoryWhole) {
    LoadFirst();
    // The second document differs from the first in root name, serial and IP, so even a partial
    // takeover shows up in ExpectFirstLoaded.
    const std::string xml =
        "<?xml version=\"1.0\"?>\n<OTHER><UINF><SER>189C5678</SER></UINF>"
        "<DTIM/><NETP><IP>10.0.0.1</IP></NETP>" +
        GetParam().sections + "</OTHER>";
    EXPECT_EQ(history.TryLoad(Write("second.dat", xml)), GetParam().code) << GetParam().label;
    ExpectFirstLoaded();
}

// Without Base64 text in a DATA directly under SETF, the answer is 9231. Names are matched whole
// and by case, so setf and DATA2 do not count. Once there are bytes, the table's own checks
// decide: 9006 for the kind, 9002 for a table that ends too early.
INSTANTIATE_TEST_SUITE_P(
    Failures, RegistrationDataTest,
    ::testing::Values(
        RegistrationCase{"no SETF", "", 9231},
        RegistrationCase{"SETF named in another case",
                         "<setf><DATA>" + SampleData(1, 1) + "</DATA></setf>", 9231},
        RegistrationCase{"SETF without DATA", "<SETF><DATA2>AAAA</DATA2></SETF>", 9231},
        RegistrationCase{"DATA outside SETF", "<SETF/><X><DATA>" + SampleData(1, 1) + "</DATA></X>",
                         9231},
        RegistrationCase{"empty DATA", "<SETF><DATA></DATA></SETF>", 9231},
        RegistrationCase{"blank DATA", "<SETF><DATA>  \n </DATA></SETF>", 9231},
        RegistrationCase{"DATA not Base64", "<SETF><DATA>@@@@</DATA></SETF>", 9231},
        // Header of kind 0x55.
        RegistrationCase{"header of an unknown kind", "<SETF><DATA>CABVAAAAAAA=</DATA></SETF>",
                         9006},
        // Header announcing one group that is not there.
        RegistrationCase{"group missing", "<SETF><DATA>CAD7AQAAAAA=</DATA></SETF>", 9002},
        RegistrationCase{"one byte", "<SETF><DATA>AA==</DATA></SETF>", 9002}));

TEST_F(HistoryLoadTest, MissingFileFailsWith9203AndKeepsThePreviousHistory) {
    LoadFirst();
    EXPECT_EQ(history.TryLoad(files.File("missing.dat")), 9203);
    ExpectFirstLoaded();
}

TEST_F(HistoryLoadTest, MalformedPlainFileLoadsWhatWasReadBeforeTheError) {
    // The wrong end tag comes after UINF and SETF are complete. What was read up to it is kept,
    // including the DTIM section left open, and the load counts as a success.
    const std::string xml =
        "<?xml version=\"1.0\"?><H><UINF><SER>189C5678</SER></UINF><SETF>"
        "<DATA>" +
        SampleData(9, 9) + "</DATA></SETF><DTIM>oops</DTIMX></H>";
    ASSERT_EQ(history.TryLoad(Write("broken.dat", xml)), 0);
    EXPECT_EQ(history.GetHistorySerial(), kSecondSerial);
    EXPECT_NE(history.FindSection("DTIM"), nullptr);
}

TEST_F(HistoryLoadTest, BrokenPlainFileFailsWith9231AndPrintsNothing) {
    LoadFirst();
    testing::internal::CaptureStderr();
    // The stray byte is not valid UTF-8 and stands before SETF, so no registration data is
    // reached. The code is kept in a variable so that the capture ends before the checks.
    const std::int32_t code =
        history.TryLoad(Write("broken.dat", "<?xml version=\"1.0\"?><H><UINF>\xff</UINF></H>"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(code, 9231);
    ExpectFirstLoaded();
}

TEST_F(HistoryLoadTest, EncipheredHistoryIsDecodedThroughTheLibrary) {
    const std::string xml = HistoryXml("189C5678", SampleData(kSecondSerial, 3));
    ASSERT_EQ(history.TryLoad(Write("enciphered.dat", Enciphered(xml))), 0);
    EXPECT_EQ(history.GetHistorySerial(), kSecondSerial);
    EXPECT_EQ(GetBaseSerial(history.Registration), kSecondSerial);
    EXPECT_TRUE(FilesIn(temp.path()).empty());
}

TEST_F(HistoryLoadTest, LibraryAnsweringMinus5CountsAsSuccess) {
    const std::string xml = HistoryXml("189C5678", SampleData(kSecondSerial, 3));
    // The library answers -5 for bytes after the stream but has delivered the whole XML, so the
    // loader accepts it.
    ASSERT_EQ(history.TryLoad(Write("trailing.dat", Enciphered(xml) + "trailing bytes")), 0);
    EXPECT_EQ(history.GetHistorySerial(), kSecondSerial);
    EXPECT_TRUE(FilesIn(temp.path()).empty());
}

TEST_F(HistoryLoadTest, EncipheredShiftJisHistoryUnderAJapanesePathLoads) {
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><H><UINF><SER>189C5678</SER><NAME>" +
        ToCp932("本社") + "</NAME></UINF><SETF><DATA>" + SampleData(1, 1) + "</DATA></SETF></H>";
    std::filesystem::create_directory(files.path() / "設定履歴");
    ASSERT_EQ(history.TryLoad(Write("設定履歴/履歴.dat", Enciphered(xml))), 0);
    std::string name;
    ASSERT_TRUE(SettingsHistory::GetKeyText(history.GetUINF(), "NAME", name));
    EXPECT_EQ(name, "本社");
}

// The digest names the file as it was read: the enciphered bytes for an enciphered file,
// never its plain form; nothing for bytes from memory, and the previous file's after a
// failure, as the record still holds that file.
TEST_F(HistoryLoadTest, TheDigestIsThatOfTheFileBytesRead) {
    EXPECT_EQ(history.FileSha256(), "");
    const std::string plain = HistoryXml("189C5678", SampleData(kSecondSerial, 3));
    const std::string enciphered = Enciphered(plain);
    ASSERT_EQ(history.TryLoad(Write("enciphered.dat", enciphered)), 0);
    const std::string encipheredDigest = Sha256Hex(
        ByteView(reinterpret_cast<const std::uint8_t*>(enciphered.data()), enciphered.size()));
    EXPECT_EQ(history.FileSha256(), encipheredDigest);
    EXPECT_NE(
        history.FileSha256(),
        Sha256Hex(ByteView(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size())));
    EXPECT_EQ(history.FileSha256().size(), 64u);
    EXPECT_EQ(history.FileSha256().find_first_not_of("0123456789abcdef"), std::string::npos);

    // A file that is read and then refused and one that cannot be read both leave the digest as it
    // was.
    EXPECT_EQ(history.TryLoad(Write("broken.dat", "<?xml version=\"1.0\"?><H/>")), 9231);
    EXPECT_EQ(history.FileSha256(), encipheredDigest);
    EXPECT_EQ(history.TryLoad(files.File("missing.dat")), 9203);
    EXPECT_EQ(history.FileSha256(), encipheredDigest);

    LoadFirst();
    const std::string first = ReadAll(files.File("first.dat"));
    EXPECT_EQ(history.FileSha256(), Sha256Hex(Bytes(first.begin(), first.end())));
    // Loading from memory clears the digest of first.dat, which would otherwise name a file the
    // record no longer holds.
    ASSERT_EQ(history.TryLoadBytes(Bytes(plain.begin(), plain.end())), 0);
    EXPECT_EQ(history.FileSha256(), "");
}

struct DecoderFailureCase {
    const char* label;
    std::string bytes;
};

class DecoderFailureTest : public HistoryLoadTest,
                           public ::testing::WithParamInterface<DecoderFailureCase> {};

TEST_P(DecoderFailureTest, Fails9201KeepsThePreviousHistoryAndLeavesNoTemporaryFile) {
    LoadFirst();
    EXPECT_EQ(history.TryLoad(Write("bad.dat", GetParam().bytes)), 9201) << GetParam().label;
    ExpectFirstLoaded();
    EXPECT_TRUE(FilesIn(temp.path()).empty());
}

std::string CorruptContainer() {
    std::string bytes = Enciphered(HistoryXml("189C5678", SampleData(1, 1)));
    // Changes four bits of the middle byte. The middle lies beyond the 27-byte header, so magic,
    // identifier and length stay right and only the stream is damaged.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5A);
    return bytes;
}

// 9201 covers both containers the library refuses and XML that is not recognised as plain. A
// byte-order mark is no blank, so that file is handed to the library. After 127 blanks the
// declaration begins at the 128th byte and does not fit in the window. Cutting at 40 leaves the
// header and 13 bytes of stream.
INSTANTIATE_TEST_SUITE_P(
    Containers, DecoderFailureTest,
    ::testing::Values(
        DecoderFailureCase{"corrupt stream", CorruptContainer()},
        DecoderFailureCase{"cut short",
                           Enciphered(HistoryXml("189C5678", SampleData(1, 1))).substr(0, 40)},
        DecoderFailureCase{"other application",
                           Enciphered(HistoryXml("189C5678", SampleData(1, 1)), "OtherProgram-01")},
        DecoderFailureCase{"empty file", ""},
        DecoderFailureCase{"byte-order mark before the declaration",
                           "\xEF\xBB\xBF" + HistoryXml("189C5678", SampleData(1, 1))},
        DecoderFailureCase{"declaration past the window",
                           std::string(127, ' ') + HistoryXml("189C5678", SampleData(1, 1))}));

TEST_F(HistoryLoadTest, EncipheredRegistrationFailureKeepsThePreviousHistory) {
    LoadFirst();
    // Decoding succeeds, so the failure carries the registration table's code 9006, as for a plain
    // file, and not 9201.
    const std::string xml = HistoryXml("189C5678", "CABVAAAAAAA=");
    EXPECT_EQ(history.TryLoad(Write("bad.dat", Enciphered(xml))), 9006);
    ExpectFirstLoaded();
    EXPECT_TRUE(FilesIn(temp.path()).empty());
}

TEST_F(HistoryLoadTest, MissingLibraryFails9201) {
    LoadFirst();
    DecoderSettings settings = RealDecoder();
    settings.libraryPath = files.File("libVxCryptFunc.so");
    history.setDecoderSettings(settings);
    EXPECT_EQ(history.TryLoad(Write("e.dat", Enciphered(HistoryXml("189C5678", SampleData(1, 1))))),
              9201);
    ExpectFirstLoaded();
    EXPECT_TRUE(FilesIn(temp.path()).empty());
}

TEST_F(HistoryLoadTest, LibraryIsLoadedByFullPathOnly) {
    const std::filesystem::path library(VONNET_DECODER_LIBRARY);
    const std::filesystem::path previous = std::filesystem::current_path();
    // Makes the library's folder the current one, so the bare file name would lead to it if
    // relative paths were followed.
    std::filesystem::current_path(library.parent_path());
    DecoderSettings settings = RealDecoder();
    settings.libraryPath = library.filename().string();
    history.setDecoderSettings(settings);
    const std::int32_t relative =
        history.TryLoad(Write("e.dat", Enciphered(HistoryXml("189C5678", SampleData(1, 1)))));
    // The current folder belongs to the whole process, so it goes back before the check and before
    // later tests.
    std::filesystem::current_path(previous);
    EXPECT_EQ(relative, 9201);
}

TEST_F(HistoryLoadTest, LibraryWithoutTheFunctionFails9201) {
    DecoderSettings settings = RealDecoder();
    settings.libraryPath = VONNET_FAKE_DECODER_WITHOUT_FUNCTION;
    history.setDecoderSettings(settings);
    EXPECT_EQ(history.TryLoad(Write("e.dat", Enciphered(HistoryXml("189C5678", SampleData(1, 1))))),
              9201);
    EXPECT_TRUE(FilesIn(temp.path()).empty());
}

TEST_F(HistoryLoadTest, IdentifiersComeFromTheSettings) {
    const std::string xml = HistoryXml("189C5678", SampleData(1, 1));
    DecoderSettings settings = RealDecoder();
    // The identifier in the settings must equal the one in the container: the default file is now
    // refused, and the one made for the other application is read.
    settings.applicationId = "OtherProgram-01";
    history.setDecoderSettings(settings);
    EXPECT_EQ(history.TryLoad(Write("default.dat", Enciphered(xml))), 9201);
    EXPECT_EQ(history.TryLoad(Write("other.dat", Enciphered(xml, "OtherProgram-01"))), 0);

    // The library refuses identifiers of the wrong length.
    settings.toolId = "Tool";
    history.setDecoderSettings(settings);
    // The bytes are those just accepted, so the four-character tool identifier alone causes the
    // refusal.
    EXPECT_EQ(history.TryLoad(Write("other.dat", Enciphered(xml, "OtherProgram-01"))), 9201);
}

// The decoded form never goes to the temporary folder, so a missing one stops nothing.
TEST_F(HistoryLoadTest, EncipheredHistoryLoadsWithoutATemporaryFolder) {
    const std::string encipheredFile =
        Write("e.dat", Enciphered(HistoryXml("189C5678", SampleData(kSecondSerial, 3))));
    // Created after the file is written, it replaces the fixture's TMPDIR for the rest of the
    // test.
    const ScopedEnv missing("TMPDIR", files.File("no-such-folder"));
    EXPECT_EQ(history.TryLoad(encipheredFile), 0);
    EXPECT_EQ(history.GetHistorySerial(), kSecondSerial);
}

TEST_F(HistoryLoadTest, NoMemoryFileFails9200AndKeepsThePreviousHistory) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' runtime opens descriptors of its own while it reports and checks
    // types, which a limit of one free descriptor takes from it; the ordinary build runs it.
    GTEST_SKIP() << "needs a descriptor limit the sanitizer runtime cannot work under";
#endif
    LoadFirst();
    const std::string encipheredFile =
        Write("e.dat", Enciphered(HistoryXml("189C5678", SampleData(1, 1))));
    // A child whose descriptor limit leaves one free: the file is read through it, the
    // memory file for the library's input takes it, and none is left for the output.
    const int status = test::ExitStatusInChild([&] {
        // open gives the lowest free number. If that is 5, a limit of 6 allows numbers 0 to 5, and
        // as 0 to 4 are taken, closing it again leaves exactly one to use.
        const int lowestFree = ::open("/dev/null", O_RDONLY);
        ::close(lowestFree);
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(lowestFree) + 1;
        // Exit code 2 means the limit could not be set up, as against 1 for a wrong result.
        if (lowestFree < 0 || ::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
            return 2;
        }
        const std::int32_t code = history.TryLoad(encipheredFile);
        // The child works on its own copy of the record, so what it holds after the failure has to
        // be checked here, not in the parent.
        return code == 9200 && history.GetHistorySerial() == kFirstSerial ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
}

class FakeDecoderTest : public HistoryLoadTest {
  protected:
    // Runs after the base class has built history with the real library, and points it at the fake
    // one.
    FakeDecoderTest() {
        DecoderSettings settings = RealDecoder();
        settings.libraryPath = VONNET_FAKE_DECODER_LIBRARY;
        history.setDecoderSettings(settings);
    }
    std::string log = files.File("decoder.log");
    ScopedEnv logEnv{"VONNET_FAKE_DECODER_LOG", log};
};

TEST_F(FakeDecoderTest, DecodedFileThatCannotBeReadFails9202) {
    LoadFirst();
    // The file has no declaration, so it goes to the library. 9202 marks trouble with the decoded
    // output, as against 9201 for a refusal by the library.
    EXPECT_EQ(history.TryLoad(Write("e.dat", "enciphered")), 9202);
    ExpectFirstLoaded();
    EXPECT_TRUE(FilesIn(temp.path()).empty());
}

// The library reads the bytes that were checked, not the file again, and writes into a file
// that no folder holds: both are memory files, reached through this process's descriptors.
TEST_F(FakeDecoderTest, LibraryGetsTheCheckedBytesAndWritesIntoAFileWithNoName) {
    // The count of 13 is needed: ten letters, then 0x00, 0x01 and 0xFF. Without it the string
    // would end at the zero byte.
    const std::string bytes = std::string("enciphered\0\x01\xff", 13);
    const ScopedEnv copy("VONNET_FAKE_DECODER_COPY", files.File("copy.bin"));
    EXPECT_EQ(history.TryLoad(Write("履歴.dat", bytes)), 9202);

    std::istringstream lines(ReadAll(log));
    std::string source, destination, application, tool, existed, sourceTarget, destinationTarget;
    // The log has one value per line in this order; a missing line leaves its string empty and
    // fails a check below.
    for (std::string* line : {&source, &destination, &application, &tool, &existed, &sourceTarget,
                              &destinationTarget}) {
        std::getline(lines, *line);
    }
    // Accepts the prefix followed by digits alone, and at least one of them: /proc/self/fd/7
    // passes, /proc/self/fd/ does not.
    const auto isDescriptorPath = [](const std::string& path) {
        const std::string prefix = "/proc/self/fd/";
        return path.size() > prefix.size() && path.rfind(prefix, 0) == 0 &&
               path.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
    };
    EXPECT_TRUE(isDescriptorPath(source)) << source;
    EXPECT_TRUE(isDescriptorPath(destination)) << destination;
    EXPECT_NE(source, destination);
    EXPECT_EQ(existed, "1");
    // What the system says the descriptors lead to: memory files, deleted from the start.
    EXPECT_EQ(sourceTarget, "/memfd:vonnet-history (deleted)");
    EXPECT_EQ(destinationTarget, "/memfd:vonnet-plain (deleted)");
    EXPECT_EQ(ReadAll(files.File("copy.bin")), bytes);
    EXPECT_EQ(application, "VonnetHistory01");
    EXPECT_EQ(tool, "VonnetTool");
    EXPECT_TRUE(FilesIn(temp.path()).empty());
}

TEST_F(FakeDecoderTest, DecodedFormOverTheLimitFails9202AndKeepsThePreviousHistory) {
    LoadFirst();
    const ScopedEnv mode("VONNET_FAKE_DECODER_MODE", "oversize");
    try {
        history.Load(Write("e.dat", "enciphered"));
        FAIL() << "no failure";
    } catch (const HistoryLoadError& failure) {
        EXPECT_EQ(failure.code(), 9202);
        // 9202 is also the code for output that cannot be read, so problem() is needed to tell
        // that the size was the cause.
        EXPECT_EQ(failure.problem(), LoadProblem::PlainTooLarge);
        EXPECT_EQ(failure.message(), "失敗しました。(9202)");
    }
    ExpectFirstLoaded();
}

}  // namespace
}  // namespace vonnet
