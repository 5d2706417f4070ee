// The windows' side of the copy log: a write's record appended to the log the context
// names, and a warning box over the window when it cannot be.
#pragma once

#include "core/app/CopyRecord.h"
#include "gui/common/GuiContext.h"

class QWidget;

namespace vonnet::gui {

// Nothing when the context names no log.
void KeepRecord(const GuiContext& context, QWidget* parent, const CopyRecord& record);

}  // namespace vonnet::gui
