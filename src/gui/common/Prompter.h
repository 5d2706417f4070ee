// Every message box, file dialog and desktop hand-over of the windows goes through one
// Prompter, so that tests answer them in advance and read what was shown.
#pragma once

#include <optional>
#include <string>

class QWidget;

namespace vonnet::gui {

// The buttons a message box answers with, by their platform values.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// Message box styles are the platform's bit values: the buttons in the low four bits (0 OK,
// 4 Yes/No), the icon in the next four (16 error, 32 question, 48 exclamation,
// 64 information); MessageStyle and kConfirmStyle are such values.
inline constexpr unsigned kStyleYesNo = 4;
inline constexpr unsigned kStyleButtonsMask = 0x0F;
inline constexpr unsigned kStyleIconMask = 0xF0;
inline constexpr unsigned kStyleIconError = 16;
inline constexpr unsigned kStyleIconQuestion = 32;
inline constexpr unsigned kStyleIconExclamation = 48;
inline constexpr unsigned kStyleIconInformation = 64;
// The second button (No) is the default one, as for a question whose Yes cannot be undone.
inline constexpr unsigned kStyleDefaultSecond = 0x100;

// The system dialog for choosing one existing file to open.
struct OpenFileRequest {
    std::string caption;  // empty: the toolkit's own title
    std::string folder;   // the folder it opens in; empty: the toolkit's choice
    std::string filter;   // name filters in the toolkit's form, e.g. "… (*.dat)"
};

// The system dialog for choosing the name to save a file under. It asks before an existing
// file is replaced, so the caller may write over the name it gives.
struct SaveFileRequest {
    std::string caption;        // empty: the toolkit's own title
    std::string path;           // the folder or file it opens at; empty: the toolkit's choice
    std::string filter;         // as for OpenFileRequest, several separated by ";;"
    std::string defaultSuffix;  // added to a name chosen without one ("csv"); empty: none
};

class Prompter {
  public:
    virtual ~Prompter() = default;

    // A modal message box over parent: kIdOk for an OK box, kIdYes or kIdNo for a Yes/No box
    // (closing it without choosing counts as No).
    virtual int MessageBox(QWidget* parent, const std::string& text, const std::string& caption,
                           unsigned style) = 0;
    // The chosen path, none when the dialog was cancelled.
    virtual std::optional<std::string> OpenFileName(QWidget* parent,
                                                    const OpenFileRequest& request) = 0;
    // The chosen path, none when the dialog was cancelled.
    virtual std::optional<std::string> SaveFileName(QWidget* parent,
                                                    const SaveFileRequest& request) = 0;
    // Opens a local file with the desktop's default viewer: false when nothing took it.
    virtual bool OpenWithDesktop(const std::string& path) = 0;
};

// The real dialogs of the toolkit.
class QtPrompter final : public Prompter {
  public:
    int MessageBox(QWidget* parent, const std::string& text, const std::string& caption,
                   unsigned style) override;
    std::optional<std::string> OpenFileName(QWidget* parent,
                                            const OpenFileRequest& request) override;
    std::optional<std::string> SaveFileName(QWidget* parent,
                                            const SaveFileRequest& request) override;
    bool OpenWithDesktop(const std::string& path) override;
};

}  // namespace vonnet::gui
