// The USB library loaded at run time: where it is looked for, what is refused, and a
// command run end to end through a stand-in library.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <sstream>

#include "core/platform/ProgramFile.h"
#include "core/protocol/CmdBase.h"
#include "core/protocol/CmdExecuter.h"
#include "core/protocol/CommLibrarySettings.h"
#include "core/protocol/ExchangeTrace.h"
#include "core/protocol/Frame.h"
#include "core/protocol/LoadedCommLibrary.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempDir.h"

namespace vonnet {
namespace {

constexpr std::uint32_t kFirstUnit = 0x00A60002;
constexpr std::uint32_t kSecondUnit = 0x00A60001;
constexpr std::uint32_t kDcUnit = 0x01B80005;

// Uses EXPECT_NE because a fatal ASSERT cannot appear in a function that returns a value. Callers
// therefore repeat the null check with ASSERT_NE before they dereference the result.
std::unique_ptr<LoadedCommLibrary> LoadTestLibrary() {
    auto library = LoadedCommLibrary::Load(VONNET_TEST_COMM_LIBRARY);
    EXPECT_NE(library, nullptr);
    return library;
}

TEST(LoadedCommLibrary, ListsTheUnitsOfEachFamily) {
    auto library = LoadTestLibrary();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->path(), VONNET_TEST_COMM_LIBRARY);

    EXPECT_EQ(library->GetConnectNum(kSelectorLX900), 2);
    EXPECT_EQ(library->GetConnectNum(kSelectorLX900DC), 1);
    // A selector that matches no unit gives a count of 0, not an error code.
    EXPECT_EQ(library->GetConnectNum(UnitSelector{0x500, 1}), 0);

    std::array<std::uint32_t, 256> serials{};
    ASSERT_EQ(library->GetSerial(serials, kSelectorLX900), 2);
    // The larger serial number comes first, so the wrapper passes on the library's order without
    // sorting.
    EXPECT_EQ(serials[0], kFirstUnit);
    EXPECT_EQ(serials[1], kSecondUnit);
    // The array is reused, so only as many elements as this call returned may be read.
    ASSERT_EQ(library->GetSerial(serials, kSelectorLX900DC), 1);
    EXPECT_EQ(serials[0], kDcUnit);
}

TEST(LoadedCommLibrary, BelievesNoMoreSerialNumbersThanTheArrayHolds) {
    auto library = LoadTestLibrary();
    ASSERT_NE(library, nullptr);
    std::array<std::uint32_t, 4> serials{};
    // The stand-in claims five more than it was given room for.
    EXPECT_EQ(library->GetSerial(serials, UnitSelector{0x7777, 0}), 4);
}

TEST(LoadedCommLibrary, OpensOnlyConnectedUnits) {
    auto library = LoadTestLibrary();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->OpenUSBComm(0x12345678), kCommUsbOpenError);
    EXPECT_EQ(library->OpenUSBComm(kDcUnit), 0);
    EXPECT_EQ(library->CloseComm(kDcUnit), 0);
}

TEST(LoadedCommLibrary, RunsACommandEndToEnd) {
    auto library = LoadTestLibrary();
    ASSERT_NE(library, nullptr);
    test::FakeClock clock;
    auto command = std::make_shared<CmdBase>(kSecondUnit, "RENCD");
    {
        // The executor lives in its own block so that its destructor has run before the last
        // check, while the library is still loaded.
        CmdExecuter executor(*library, clock);
        ASSERT_EQ(executor.Open(kSecondUnit), 0);
        executor.Run(command);
    }

    EXPECT_EQ(command->step, 18);
    // The result code is status * 10000 + detail, so "0002 0000" gives 20000.
    EXPECT_EQ(command->resultCode(), 20000);
    // What the library saw: both buffers cleared in order, the whole receive buffer, and
    // the command's time-out.
    const ParamMap expected{
        {"CLEARED", "10"}, {"SIZE", "65536"}, {"STATUS", "0002 0000"}, {"TIMEOUT", "5"}};
    EXPECT_EQ(command->request, expected);
    // The executor's destructor closed the link.
    const Bytes frame = EncodeFrame("RENCD", {});
    EXPECT_EQ(library->SendComm(kSecondUnit, frame), kCommSendError);
}

TEST(LoadedCommLibrary, RefusesWhatItCannotUseWhole) {
    const test::TempDir dir;
    const std::string notALibrary = dir.Write("libVxLX900Comm.so", "not a library");
    // Dropping the directory leaves the name of a real library, so the refusal below is due to the
    // relative path alone.
    const std::string relative =
        std::filesystem::path(VONNET_TEST_COMM_LIBRARY).filename().string();

    EXPECT_EQ(LoadedCommLibrary::Load(VONNET_TEST_COMM_LIBRARY_PARTIAL), nullptr);
    EXPECT_EQ(LoadedCommLibrary::Load(relative), nullptr);
    EXPECT_EQ(LoadedCommLibrary::Load(""), nullptr);
    EXPECT_EQ(LoadedCommLibrary::Load(dir.File("missing.so")), nullptr);
    EXPECT_EQ(LoadedCommLibrary::Load(notALibrary), nullptr);
    // The free function refuses and accepts the same files as the class's own Load.
    EXPECT_EQ(LoadCommLibrary(VONNET_TEST_COMM_LIBRARY_PARTIAL), nullptr);
    EXPECT_NE(LoadCommLibrary(VONNET_TEST_COMM_LIBRARY), nullptr);
}

TEST(ConfiguredCommLibrary, IsTracedOnlyWhenAskedFor) {
    std::ostringstream trace;
    {
        auto library = LoadConfiguredCommLibrary(VONNET_TEST_COMM_LIBRARY, false, trace);
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(library->OpenUSBComm(kDcUnit), 0);
        EXPECT_EQ(library->CloseComm(kDcUnit), 0);
    }
    EXPECT_EQ(trace.str(), "");
    {
        auto library = LoadConfiguredCommLibrary(VONNET_TEST_COMM_LIBRARY, true, trace);
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(library->OpenUSBComm(kDcUnit), 0);
        EXPECT_EQ(library->CloseComm(kDcUnit), 0);
    }
    EXPECT_EQ(trace.str(), "open 01B80005: 0\nclose 01B80005: 0\n");
}

TEST(ConfiguredCommLibrary, NoneWhenTheLibraryIsMissing) {
    const test::TempDir dir;
    EXPECT_EQ(LoadConfiguredCommLibrary(dir.File("libVxLX900Comm.so"), true), nullptr);
}

TEST(ConfiguredCommLibrary, TakesOnlyWhatItIsGivenNotTheEnvironment) {
    // The programs read the variables once at their start; a library loaded later follows
    // the values handed down even when the environment has changed since.
    const test::ScopedEnv path("VONNET_COMM_LIBRARY", VONNET_TEST_COMM_LIBRARY);
    const test::ScopedEnv traced("VONNET_TRACE", "1");
    EXPECT_TRUE(CommLibraryPath("").ends_with("/libVxLX900Comm.so"));
    EXPECT_EQ(CommLibraryPath("/opt/emulator/libcomm.so"), "/opt/emulator/libcomm.so");
    std::ostringstream trace;
    auto library = LoadConfiguredCommLibrary(VONNET_TEST_COMM_LIBRARY, false, trace);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->OpenUSBComm(kDcUnit), 0);
    EXPECT_EQ(trace.str(), "");
}

TEST(CommLibraryPath, BesideTheProgramWithoutAnOverride) {
    const std::filesystem::path program = platform::ProgramFilePath();
    EXPECT_EQ(CommLibraryPath(""), (program.parent_path() / "libVxLX900Comm.so").string());
}

TEST(CommLibraryPath, TheOverrideAsItStands) {
    EXPECT_EQ(CommLibraryPath("/opt/emulator/libcomm.so"), "/opt/emulator/libcomm.so");
    // Loading then refuses a relative path.
    EXPECT_EQ(CommLibraryPath("libcomm.so"), "libcomm.so");
    EXPECT_EQ(LoadCommLibrary(CommLibraryPath("libcomm.so")), nullptr);
}

}  // namespace
}  // namespace vonnet
