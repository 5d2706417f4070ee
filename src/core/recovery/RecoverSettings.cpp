/*
 * Maps the device type taken from a serial number to one model's copy sequence and runs it on a
 * temporary object that lives only for that call. Both functions switch over the same five types,
 * so a new model has to be added to both: a type known only to HasRecoverySequence would be
 * reported as copyable and then silently skipped.
 */
#include "recovery/RecoverSettings.h"

#include "identity/DeviceType.h"
#include "recovery/RecoveryLX900AW.h"
#include "recovery/RecoveryLX900DC.h"
#include "recovery/RecoveryLX900MBS.h"
#include "recovery/RecoveryLX900NW.h"

namespace vonnet {

namespace {

constexpr DeviceType kTypeDC1 = 41;
constexpr DeviceType kTypeDC2 = 42;
constexpr DeviceType kTypeNW = 78;
constexpr DeviceType kTypeAW = 80;
constexpr DeviceType kTypeMBS = 81;

}  // namespace

bool HasRecoverySequence(std::uint32_t serial) noexcept {
    switch (DeviceTypeOf(serial)) {
        case kTypeDC1:
        case kTypeDC2:
        case kTypeNW:
        case kTypeAW:
        case kTypeMBS:
            return true;
        default:
            return false;
    }
}

void RecoverSettings(CommLibrary& library, const SettingsHistory& history, std::uint32_t serial,
                     Clock& clock, const ExchangeObserver& observer) {
    switch (DeviceTypeOf(serial)) {
        case kTypeDC1:
        case kTypeDC2:
            RecoveryLX900DC().RunSequence(library, clock, history, serial, observer);
            break;
        case kTypeNW:
            RecoveryLX900NW().RunSequence(library, clock, history, serial, observer);
            break;
        case kTypeAW:
            RecoveryLX900AW().RunSequence(library, clock, history, serial, observer);
            break;
        case kTypeMBS:
            RecoveryLX900MBS().RunSequence(library, clock, history, serial, observer);
            break;
        // No link is opened and the observer is not told anything, so the caller cannot tell this
        // from a finished copy.
        default:
            break;
    }
}

}  // namespace vonnet
