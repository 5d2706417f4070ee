#include "gui/common/Prompter.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include "gui/common/QtText.h"

namespace vonnet::gui {

namespace {

QMessageBox::Icon IconOf(unsigned style) {
    // Style 52 (48 + 4) masks to 48 here, the warning icon; its button bits play no part.
    switch (style & kStyleIconMask) {
        case kStyleIconError:
            return QMessageBox::Critical;
        case kStyleIconQuestion:
            return QMessageBox::Question;
        case kStyleIconExclamation:
            return QMessageBox::Warning;
        case kStyleIconInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

}  // namespace

int QtPrompter::MessageBox(QWidget* parent, const std::string& text, const std::string& caption,
                           unsigned style) {
    QMessageBox box(IconOf(style), ToQt(caption), ToQt(text), QMessageBox::NoButton, parent);
    // Our texts are plain: a "<" in a path must not turn the box into rich text.
    box.setTextFormat(Qt::PlainText);
    if ((style & kStyleButtonsMask) == kStyleYesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton((style & kStyleDefaultSecond) != 0 ? QMessageBox::No
                                                                : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? kIdYes : kIdNo;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return kIdOk;
}

std::optional<std::string> QtPrompter::OpenFileName(QWidget* parent,
                                                    const OpenFileRequest& request) {
    const QString path = QFileDialog::getOpenFileName(parent, ToQt(request.caption),
                                                      ToQt(request.folder), ToQt(request.filter));
    // Qt reports a cancelled dialog as a null string.
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return FromQt(path);
}

std::optional<std::string> QtPrompter::SaveFileName(QWidget* parent,
                                                    const SaveFileRequest& request) {
    QFileDialog dialog(parent, ToQt(request.caption), ToQt(request.path), ToQt(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(ToQt(request.defaultSuffix));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return FromQt(dialog.selectedFiles().front());
}

bool QtPrompter::OpenWithDesktop(const std::string& path) {
    // Built as a local file URL, so a "#" or "%" in the path stays part of the file name.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQt(path)));
}

}  // namespace vonnet::gui
