#include "gui/common/KeepRecord.h"

#include "core/app/CopyLog.h"

namespace vonnet::gui {

void KeepRecord(const GuiContext& context, QWidget* parent, const CopyRecord& record) {
    if (context.copyLogPath.empty()) {
        return;
    }
    // The write has happened either way: a record that cannot be kept is only told.
    if (const auto warning = AppendCopyLog(context.copyLogPath, record)) {
        context.prompter.MessageBox(parent, *warning, context.applicationName,
                                    kStyleIconExclamation);
    }
}

}  // namespace vonnet::gui
