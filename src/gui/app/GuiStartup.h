// The desktop program's start and end: its command line, the start-up of every program in
// the toolkit's terms, the USB library (or one that finds no unit), and the main window run
// modal until it closes.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/app/ProgramEnvironment.h"
#include "core/app/Startup.h"
#include "core/protocol/CommLibrary.h"

class QApplication;

namespace vonnet::gui {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 2;

// What the command line asks for before any window exists. The toolkit's own options
// (-platform, -style, ...) are not ours: the toolkit takes them, and what it leaves behind
// is refused afterwards by LeftoverArguments.
enum class EarlyAction { Run, Help, Version };
EarlyAction EarlyActionOf(std::span<const std::string> args);

std::string UsageText();
// "Vonnet Ver.1.03": the program's name and version from its own table.
std::string VersionText();
// The message for an argument the program does not take (one line and a pointer to
// --help), for standard error.
std::string UnknownArgumentText(const std::string& argument);

// The arguments after the program name that the toolkit did not take.
std::vector<std::string> LeftoverArguments(int argc, char** argv);

// A USB library with no unit behind it: listings find none and no link opens, as with the
// cable pulled. The program runs on it when the real library cannot be loaded.
class UnpluggedCommLibrary final : public CommLibrary {
  public:
    std::int32_t GetConnectNum(UnitSelector family) override;
    std::int32_t GetSerial(std::span<std::uint32_t> serials, UnitSelector family) override;
    std::int32_t OpenUSBComm(std::uint32_t serial) override;
    std::int32_t CloseComm(std::uint32_t serial) override;
    std::int32_t ClearCommBuf(std::uint32_t serial, std::int32_t direction) override;
    std::int32_t SendComm(std::uint32_t serial, ByteView frame) override;
    std::int32_t RecvComm(std::uint32_t serial, std::span<std::uint8_t> buffer,
                          std::int32_t timeout) override;
};

// The library the environment read at start configures, traced when it asks for that, or an
// UnpluggedCommLibrary when none loads.
std::unique_ptr<CommLibrary> OpenCommLibrary(const ProgramEnvironment& environment);

// The toolkit's own texts (the buttons of its message boxes, its file dialog) in the
// language of ours: string 2304 of the table in use names the toolkit translation
// ("qtbase_" + it) in the toolkit's translations folder. Nothing is loaded for "en", an
// empty or unusable name, or a translation that is not installed; a translation this put
// in before is taken out first. True when one is in use afterwards.
bool InstallToolkitTranslation(QApplication& app);

// Start-up once the toolkit's application exists (it resets the process locale while it
// is built, so ours is set after it): the language module the environment chooses and the
// toolkit translation that goes with it, the locale, the application name as the toolkit's
// name and display name, the help path, the program icon.
ApplicationEnvironment StartDesktopApplication(QApplication& app,
                                               const LanguageEnvironment& language);

// The whole program: the command line, start-up, the main window run modal, the end.
int RunDesktopProgram(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace vonnet::gui
