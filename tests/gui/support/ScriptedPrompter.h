// A Prompter for the window tests: answers prepared in advance, and a record of every box,
// file dialog (open and save) and desktop hand-over the windows asked for.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/common/Prompter.h"

namespace vonnet::gui::test {

struct ShownBox {
    std::string text;
    std::string caption;
    unsigned style = 0;
    int answer = 0;
};

class ScriptedPrompter final : public Prompter {
  public:
    int MessageBox(QWidget* parent, const std::string& text, const std::string& caption,
                   unsigned style) override {
        (void)parent;
        int answer = kIdOk;
        if ((style & kStyleButtonsMask) == kStyleYesNo) {
            // An unprepared question is declined: a test never writes by accident.
            answer = kIdNo;
            if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
            }
        }
        boxes.push_back({text, caption, style, answer});
        if (onBox) {
            onBox(boxes.back());
        }
        return answer;
    }

    std::optional<std::string> OpenFileName(QWidget* parent,
                                            const OpenFileRequest& request) override {
        (void)parent;
        fileRequests.push_back(request);
        if (files.empty()) {
            return std::nullopt;
        }
        std::optional<std::string> file = files.front();
        files.pop_front();
        return file;
    }

    std::optional<std::string> SaveFileName(QWidget* parent,
                                            const SaveFileRequest& request) override {
        (void)parent;
        saveRequests.push_back(request);
        if (saveFiles.empty()) {
            return std::nullopt;
        }
        std::optional<std::string> file = saveFiles.front();
        saveFiles.pop_front();
        return file;
    }

    bool OpenWithDesktop(const std::string& path) override {
        opened.push_back(path);
        return desktopOpens;
    }

    // Answers of the Yes/No boxes in order (kIdYes, kIdNo).
    std::deque<int> answers;
    // Answers of the file dialogs in order; none is a cancelled dialog.
    std::deque<std::optional<std::string>> files;
    std::deque<std::optional<std::string>> saveFiles;  // the same for the save dialogs
    bool desktopOpens = true;
    // Called after each box is recorded, while the window still waits for it.
    std::function<void(const ShownBox&)> onBox;

    std::vector<ShownBox> boxes;
    std::vector<OpenFileRequest> fileRequests;
    std::vector<SaveFileRequest> saveRequests;
    std::vector<std::string> opened;
};

}  // namespace vonnet::gui::test
