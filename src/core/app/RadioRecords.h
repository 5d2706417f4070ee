// The records of the radio writes for the copy log: a change of a base unit's group channels
// and BANDs, and a remote unit given a new channel, each as the copy record of one write.
#pragma once

#include "core/app/CopyRecord.h"
#include "core/app/CopyRecordTime.h"
#include "core/radio/BaseChannelController.h"
#include "core/radio/RemoteChannelProcedure.h"

namespace vonnet {

// Written, or failed with the text shown. The change names the group when one group
// changed; a write of several groups at once (the window) keeps them all in its one step,
// and its change is null.
CopyRecord BaseChannelRecord(const BaseChannelWrite& write, RecordProgram program, RecordTime start,
                             RecordTime end);

// One step per base unit tried; the unit is the one that took the channel (written), or the
// last one tried (failed). None for a Start that found no base unit: nothing was written.
std::optional<CopyRecord> RemoteChannelRecord(const RemoteChannelWrite& write,
                                              RecordProgram program, RecordTime start,
                                              RecordTime end);

}  // namespace vonnet
