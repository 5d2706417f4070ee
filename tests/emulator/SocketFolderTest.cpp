// The socket's folder and file: only a private folder of this user is taken, a link is
// never followed, a live daemon is never displaced, and the socket goes with its daemon.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "InProcessDaemon.h"
#include "emulator/posix/ListeningSocket.h"
#include "emulator/posix/PeerCredentials.h"
#include "emulator/posix/PrivateFolder.h"
#include "emulator/posix/SocketPath.h"
#include "tests/support/ScopedUnsetEnv.h"

namespace vonnet::emu::posix {
namespace {

using test::ScratchFolder;

// lstat looks at a link itself, not its target. The mask keeps the sticky and set-id bits, without
// which mode 1777 could not be told from 0777.
mode_t ModeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

class SocketFolderTest : public ::testing::Test {
  protected:
    // Without a scratch folder, Path() would give names directly under the root folder, so the
    // test must not go on.
    void SetUp() override { ASSERT_FALSE(scratch_.path().empty()); }

    std::string Path(const std::string& name) const { return scratch_.path() + "/" + name; }

    ScratchFolder scratch_;
};

TEST_F(SocketFolderTest, CreatesTheFolderWithMode0700WhateverTheUmask) {
    // With a umask of 0 nothing is masked off, so the 0700 found below is the function's own
    // doing. The umask belongs to the whole process and is put back before the checks.
    const mode_t former = ::umask(0);
    const std::string error = EnsurePrivateFolder(Path("open"));
    ::umask(former);
    EXPECT_EQ(error, "");
    EXPECT_EQ(ModeOf(Path("open")), 0700u);
    // Found again, it passes the checks.
    EXPECT_EQ(EnsurePrivateFolder(Path("open")), "");
    EXPECT_EQ(CheckPrivateFolder(Path("open")), "");
}

// A mode together with the octal text the error message must show for it.
struct WideMode {
    mode_t mode;
    const char* text;
};

void PrintTo(const WideMode& mode, std::ostream* out) {
    *out << mode.text;
}

class WideFolderTest : public SocketFolderTest, public ::testing::WithParamInterface<WideMode> {};

// A folder that exists with too wide a mode is refused and left as it is, not quietly tightened.
TEST_P(WideFolderTest, RefusesAFolderOthersMayEnter) {
    const std::string folder = Path("wide");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    // mkdir's mode is cut by the umask and chmod's is not: under a umask of 022, asking mkdir for
    // 0777 would give 0755.
    ASSERT_EQ(::chmod(folder.c_str(), GetParam().mode), 0);
    EXPECT_EQ(EnsurePrivateFolder(folder), "socket folder " + folder + " has mode " +
                                               GetParam().text +
                                               "; it must grant nothing to group or others (0700)");
    // Nothing is changed on the way.
    EXPECT_EQ(ModeOf(folder), GetParam().mode);
}

// 0710 and 0701 grant nothing but passage, to the group or to others, and must be refused as
// firmly as 0777.
INSTANTIATE_TEST_SUITE_P(Modes, WideFolderTest,
                         ::testing::Values(WideMode{0755, "0755"}, WideMode{0710, "0710"},
                                           WideMode{0701, "0701"}, WideMode{0777, "0777"},
                                           WideMode{01777, "1777"}));

// The first link leads to a folder that would pass each check on its own, so the refusal is for
// the link alone. For the dangling one, the last check shows that no folder was made at its
// target.
TEST_F(SocketFolderTest, NeverFollowsALinkEvenToAPrivateFolder) {
    ASSERT_EQ(::mkdir(Path("real").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(Path("real").c_str(), Path("planted").c_str()), 0);
    EXPECT_EQ(EnsurePrivateFolder(Path("planted")),
              "socket folder " + Path("planted") + " is a symbolic link; refusing it");
    // A link to nowhere is refused too, not replaced by a folder.
    ASSERT_EQ(::symlink(Path("nowhere").c_str(), Path("dangling").c_str()), 0);
    EXPECT_EQ(EnsurePrivateFolder(Path("dangling")),
              "socket folder " + Path("dangling") + " is a symbolic link; refusing it");
    EXPECT_FALSE(std::filesystem::exists(Path("nowhere")));
}

// A link somewhere on the socket path, as serve is given it.
struct LinkedPath {
    const char* name;
    const char* socket;   // below the scratch folder; "link" points to "real"
    const char* refused;  // the path, below the scratch folder, the error names
    bool isFolder;        // the link is the socket's folder itself, not a folder above it
};

void PrintTo(const LinkedPath& path, std::ostream* out) {
    *out << path.socket;
}

class LinkedPathTest : public SocketFolderTest, public ::testing::WithParamInterface<LinkedPath> {};

TEST_P(LinkedPathTest, RefusesALinkAnywhereOnTheSocketPath) {
    ASSERT_EQ(::mkdir(Path("real").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(Path("real/run").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(Path("real/run/deeper").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(Path("real").c_str(), Path("link").c_str()), 0);
    ASSERT_EQ(::symlink(Path("real/run").c_str(), Path("real/runlink").c_str()), 0);
    const std::string socket = Path(GetParam().socket);
    const std::string folder = FolderOf(socket);
    std::string error;
    EXPECT_EQ(ListeningSocket::Open(socket, error), nullptr);
    const std::string expected =
        GetParam().isFolder ? "socket folder " + folder + " is a symbolic link; refusing it"
                            : "socket folder " + folder + " lies under " +
                                  Path(GetParam().refused) + ", a symbolic link; refusing it";
    EXPECT_EQ(error, expected);
    EXPECT_EQ(CheckPrivateFolder(folder), expected);
    // Nothing was made on the way, behind the link or beside it.
    EXPECT_FALSE(std::filesystem::exists(Path("real/socket")));
    EXPECT_FALSE(std::filesystem::exists(Path("real/run/socket")));
    EXPECT_FALSE(std::filesystem::exists(Path("real/run/deeper/socket")));
    EXPECT_FALSE(std::filesystem::exists(Path("real/run/new")));
}

INSTANTIATE_TEST_SUITE_P(
    Places, LinkedPathTest,
    ::testing::Values(
        LinkedPath{"DotAfterTheLink", "link/./socket", "link", true},
        LinkedPath{"TheFolderItself", "link/socket", "link", true},
        LinkedPath{"AboveTheFolder", "link/run/socket", "link", false},
        LinkedPath{"TwoAbove", "link/run/deeper/socket", "link", false},
        LinkedPath{"InTheMiddle", "real/runlink/deeper/socket", "real/runlink", false},
        LinkedPath{"AboveANewFolder", "real/runlink/new/socket", "real/runlink", false}),
    [](const ::testing::TestParamInfo<LinkedPath>& place) { return place.param.name; });

TEST_F(SocketFolderTest, RefusesAPathThatStepsBack) {
    ASSERT_EQ(::mkdir(Path("run").c_str(), 0700), 0);
    const std::string folder = Path("run/../run");
    EXPECT_EQ(EnsurePrivateFolder(folder),
              "socket folder " + folder + " holds '..'; give it without");
}

// A folder above the socket's folder, by its mode.
struct ParentMode {
    mode_t mode;
    const char* text;
    bool taken;
};

void PrintTo(const ParentMode& mode, std::ostream* out) {
    *out << mode.text;
}

class ParentModeTest : public SocketFolderTest, public ::testing::WithParamInterface<ParentMode> {};

TEST_P(ParentModeTest, TakesOnlyParentsOthersCannotChangeUnlessSticky) {
    const std::string parent = Path("parent");
    ASSERT_EQ(::mkdir(parent.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(parent.c_str(), GetParam().mode), 0);
    const std::string folder = parent + "/run";
    const std::string error = EnsurePrivateFolder(folder);
    if (GetParam().taken) {
        EXPECT_EQ(error, "");
        EXPECT_EQ(ModeOf(folder), 0700u);
    } else {
        EXPECT_EQ(error, "socket folder " + folder + " lies under " + parent +
                             ", which others may write (mode " + GetParam().text +
                             ") and which is not sticky; refusing it");
        EXPECT_FALSE(std::filesystem::exists(folder));
    }
    // A socket folder found there already is refused the same way.
    ::mkdir(folder.c_str(), 0700);
    EXPECT_EQ(CheckPrivateFolder(folder), error);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ParentModeTest,
    ::testing::Values(ParentMode{0755, "0755", true}, ParentMode{0700, "0700", true},
                      ParentMode{01777, "1777", true}, ParentMode{01770, "1770", true},
                      ParentMode{0777, "0777", false}, ParentMode{0775, "0775", false},
                      ParentMode{0757, "0757", false}, ParentMode{0733, "0733", false}));

TEST_F(SocketFolderTest, RefusesAParentOfAnotherUser) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a folder to another user needs root";
    }
    const std::string parent = Path("theirs");
    ASSERT_EQ(::mkdir(parent.c_str(), 0755), 0);
    ASSERT_EQ(::chown(parent.c_str(), 65534, 65534), 0);
    const std::string folder = parent + "/run";
    EXPECT_EQ(EnsurePrivateFolder(folder), "socket folder " + folder + " lies under " + parent +
                                               ", which belongs to user 65534; refusing it");
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(SocketFolderTest, ChecksTheFoldersAboveARelativePathFromTheRoot) {
    const std::string parent = Path("wide");
    ASSERT_EQ(::mkdir(parent.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((parent + "/inner").c_str(), 0700), 0);
    ASSERT_EQ(::chmod(parent.c_str(), 0777), 0);
    const std::filesystem::path former = std::filesystem::current_path();
    std::filesystem::current_path(parent + "/inner");
    const std::string error = EnsurePrivateFolder("run");
    std::filesystem::current_path(former);
    EXPECT_EQ(error, "socket folder run lies under " + parent +
                         ", which others may write (mode 0777) and which is not sticky; "
                         "refusing it");
}

// Only the last folder of a path is created: the parent "no" does not exist, so the call fails
// with the system's own message.
TEST_F(SocketFolderTest, RefusesAFileAndAMissingParent) {
    std::ofstream(Path("file")) << "x";
    EXPECT_EQ(EnsurePrivateFolder(Path("file")),
              "socket folder " + Path("file") + " is not a folder");
    EXPECT_EQ(EnsurePrivateFolder(Path("no/such")),
              "cannot create socket folder " + Path("no/such") + ": No such file or directory");
}

TEST_F(SocketFolderTest, RefusesAFolderOfAnotherUser) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a folder to another user needs root";
    }
    const std::string folder = Path("theirs");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    // The mode stays 0700, which leaves the owner as the one thing wrong.
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    EXPECT_EQ(EnsurePrivateFolder(folder),
              "socket folder " + folder + " belongs to user 65534, not to user 0; refusing it");
}

// The socket file lives as long as the ListeningSocket: opening creates folder "run" and the
// socket in it, and leaving the inner block removes the socket again.
TEST_F(SocketFolderTest, ListeningTakesTheSocketPathsOwnFolderAndRemovesTheSocketAfter) {
    const std::string path = Path("run/socket");
    std::string error;
    {
        auto listening = ListeningSocket::Open(path, error);
        ASSERT_NE(listening, nullptr) << error;
        EXPECT_EQ(ModeOf(Path("run")), 0700u);
        EXPECT_TRUE(std::filesystem::is_socket(path));
        EXPECT_EQ(ModeOf(path), 0600u);

        // A second daemon on the same path is refused while the first one answers.
        std::string second;
        // The first listener is still alive here, so the path counts as taken and not as stale.
        EXPECT_EQ(ListeningSocket::Open(path, second), nullptr);
        EXPECT_EQ(second, "an emulator daemon is already listening at " + path);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

// What is found at the path decides: a socket nobody answers on is replaced, while an ordinary
// file is refused and kept.
TEST_F(SocketFolderTest, ReplacesAStaleSocketButNothingElse) {
    const std::string path = Path("socket");
    std::string error;
    {
        // A socket bound and closed without being removed, as a daemon killed with -9 leaves.
        std::optional<UnixSocket> stale = UnixSocket::Listen(path, error);
        ASSERT_TRUE(stale) << error;
    }
    ASSERT_TRUE(std::filesystem::is_socket(path));
    EXPECT_NE(ListeningSocket::Open(path, error), nullptr) << error;

    std::ofstream(Path("file")) << "keep me";
    EXPECT_EQ(ListeningSocket::Open(Path("file"), error), nullptr);
    EXPECT_EQ(error, Path("file") + " exists and is not a socket; refusing to replace it");
    EXPECT_TRUE(std::filesystem::exists(Path("file")));
}

// On destruction the listener must see that the socket at its path is no longer the one it bound,
// and leave it alone. Otherwise an old daemon on its way out would cut off its successor.
TEST_F(SocketFolderTest, LeavesASocketThatIsNoLongerItsOwn) {
    const std::string path = Path("socket");
    std::string error;
    auto listening = ListeningSocket::Open(path, error);
    ASSERT_NE(listening, nullptr) << error;
    // Someone removed it and another daemon took the path.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    std::optional<UnixSocket> other = UnixSocket::Listen(path, error);
    ASSERT_TRUE(other) << error;
    listening.reset();
    EXPECT_TRUE(std::filesystem::is_socket(path));
}

TEST_F(SocketFolderTest, RefusesPathsASocketAddressCannotHold) {
    std::string error;
    // Filled up to exactly the limit: the scratch path has 27 bytes, the slash is one more, and
    // 107 - 27 - 1 = 79 letters follow. One further letter makes 108, which is refused.
    const std::string longest =
        scratch_.path() + "/" +
        std::string(UnixSocket::kMaxPathBytes - scratch_.path().size() - 1, 's');
    ASSERT_EQ(longest.size(), 107u);
    EXPECT_NE(ListeningSocket::Open(longest, error), nullptr) << error;
    const std::string tooLong = longest + "s";
    EXPECT_EQ(ListeningSocket::Open(tooLong, error), nullptr);
    EXPECT_EQ(error, "socket path '" + tooLong + "' is empty or longer than 107 bytes");
}

// Both variables are cleared first, so the result does not depend on the environment the tests run
// in. DefaultSocketPath() looks at the runtime folder; ConfiguredSocketPath() puts the socket
// variable before it and otherwise gives the default.
TEST(SocketPathTest, PrefersTheRuntimeFolderAndFallsBackToAFolderOfTheUser) {
    const vonnet::test::ScopedUnsetEnv runtime("XDG_RUNTIME_DIR");
    const vonnet::test::ScopedUnsetEnv socket(kSocketEnvironment);
    const std::string fallback = "/tmp/vonnet-emu-" + std::to_string(::geteuid()) + "/socket";
    EXPECT_EQ(DefaultSocketPath(), fallback);
    ::setenv("XDG_RUNTIME_DIR", "/run/user/1000/", 1);
    // The slash at the end of the variable is not doubled.
    EXPECT_EQ(DefaultSocketPath(), "/run/user/1000/vonnet-emu/socket");
    // A relative runtime folder would move with the working folder.
    ::setenv("XDG_RUNTIME_DIR", "run/user", 1);
    EXPECT_EQ(DefaultSocketPath(), fallback);
    EXPECT_EQ(ConfiguredSocketPath(), fallback);
    ::setenv(kSocketEnvironment, "/tmp/x/socket", 1);
    EXPECT_EQ(ConfiguredSocketPath(), "/tmp/x/socket");
    ::setenv(kSocketEnvironment, "", 1);
    // A variable set to nothing counts as not set.
    EXPECT_EQ(ConfiguredSocketPath(), fallback);
    ::unsetenv("XDG_RUNTIME_DIR");
    ::unsetenv(kSocketEnvironment);
}

// The edge cases are a socket directly under the root, whose folder is "/" and not empty, and a
// bare name, which lies in the working folder.
TEST(SocketPathTest, FolderOfAPath) {
    EXPECT_EQ(FolderOf("/tmp/vonnet-emu-1000/socket"), "/tmp/vonnet-emu-1000");
    EXPECT_EQ(FolderOf("/socket"), "/");
    EXPECT_EQ(FolderOf("socket"), ".");
    EXPECT_EQ(FolderOf("run/socket"), "run");
}

// The second field decides. 1001 is refused although the third field matches, user 0 gets no
// exception, and a peer whose identity is unknown is refused.
TEST(PeerCheckTest, AdmitsOnlyTheSameUser) {
    EXPECT_TRUE(IsSameUser(PeerIdentity{42, 1000, 1000}, 1000));
    EXPECT_FALSE(IsSameUser(PeerIdentity{42, 1001, 1000}, 1000));
    EXPECT_FALSE(IsSameUser(PeerIdentity{42, 0, 0}, 1000));
    EXPECT_FALSE(IsSameUser(std::nullopt, 1000));
}

}  // namespace
}  // namespace vonnet::emu::posix
