// What an operation that talks to a base unit asks of the user and shows to the user: the
// wait for a unit, a Yes/No question and message boxes. The copy operation and the two
// radio dialogs speak through it; each window, and the command line, answers it.
#pragma once

#include <cstdint>
#include <string>

namespace vonnet {

// The message box kinds, by their platform style values.
enum class MessageStyle : unsigned {
    Plain = 0,     // OK only: the success messages, and every box of the remote channel dialog
    Warning = 48,  // exclamation icon and OK: warnings and failures, captioned "Vonnet"
};
// The copy operation's confirmation: Yes and No with the exclamation icon.
inline constexpr unsigned kConfirmStyle = 52;
// The same with No as the default button: the copy's question when it shows the caution.
inline constexpr unsigned kConfirmNoDefaultStyle = kConfirmStyle | 0x100;
// The channel dialog's write question: Yes and No with the question icon.
inline constexpr unsigned kQuestionStyle = 36;

class MessageUi {
  public:
    virtual ~MessageUi() = default;

    // Waits until a supported base unit is connected (the wait window, or a wait on the
    // command line): its serial number, 0 when the user cancelled.
    virtual std::uint32_t WaitForUnit(const std::string& caption) = 0;
    // The operation's Yes/No question (kConfirmStyle for the copy, kQuestionStyle for the
    // channel dialog's write); true only for Yes.
    virtual bool Confirm(const std::string& text, const std::string& caption) = 0;
    virtual void ShowMessage(const std::string& text, const std::string& caption,
                             MessageStyle style) = 0;
};

}  // namespace vonnet
