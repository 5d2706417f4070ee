// What a program takes from the environment when it starts: the USB library override and
// the trace switch, each read exactly as the documentation states.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/app/ProgramEnvironment.h"
#include "tests/support/ScopedUnsetEnv.h"
#include "tests/support/TempDir.h"

namespace vonnet {
namespace {

struct EnvironmentCase {
    const char* name;
    std::optional<std::string> library;  // none: unset
    std::optional<std::string> trace;
    std::string commLibrary;
    bool traced;
};

class ProgramEnvironmentTest : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(ProgramEnvironmentTest, IsReadAsDocumented) {
    const EnvironmentCase& c = GetParam();
    // The names as the documentation gives them.
    const test::ScopedUnsetEnv noLibrary("VONNET_COMM_LIBRARY");
    const test::ScopedUnsetEnv noTrace("VONNET_TRACE");
    std::optional<test::ScopedEnv> library;
    std::optional<test::ScopedEnv> trace;
    if (c.library) {
        library.emplace("VONNET_COMM_LIBRARY", *c.library);
    }
    if (c.trace) {
        trace.emplace("VONNET_TRACE", *c.trace);
    }
    const ProgramEnvironment environment = ReadProgramEnvironment();
    EXPECT_EQ(environment.commLibrary, c.commLibrary);
    EXPECT_EQ(environment.trace, c.traced);
}

INSTANTIATE_TEST_SUITE_P(
    Variables, ProgramEnvironmentTest,
    ::testing::Values(EnvironmentCase{"NeitherSet", std::nullopt, std::nullopt, "", false},
                      EnvironmentCase{"FullPath", "/opt/emulator/libcomm.so", std::nullopt,
                                      "/opt/emulator/libcomm.so", false},
                      // Kept as it stands: loading refuses it and the command line says so.
                      EnvironmentCase{"RelativePath", "relative/libcomm.so", std::nullopt,
                                      "relative/libcomm.so", false},
                      EnvironmentCase{"EmptyIsUnset", "", std::nullopt, "", false},
                      EnvironmentCase{"TraceOne", std::nullopt, "1", "", true},
                      EnvironmentCase{"TraceZero", std::nullopt, "0", "", false},
                      EnvironmentCase{"TraceEmpty", std::nullopt, "", "", false},
                      EnvironmentCase{"TraceOnlyExactlyOne", std::nullopt, "1 ", "", false},
                      EnvironmentCase{"TraceNotYes", std::nullopt, "yes", "", false},
                      EnvironmentCase{"Both", "/usr/lib/vonnet/libvonnet-emu-comm.so", "1",
                                      "/usr/lib/vonnet/libvonnet-emu-comm.so", true}),
    [](const ::testing::TestParamInfo<EnvironmentCase>& param) { return param.param.name; });

}  // namespace
}  // namespace vonnet
