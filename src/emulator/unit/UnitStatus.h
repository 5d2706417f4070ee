// The STATUS numbers an emulated unit answers with: the success codes each command family
// uses, the busy and power answers, and the details that say why a request was refused.
#pragma once

#include <cstdint>

namespace vonnet::emu {

// Success: status × 10000 + detail is 20000 for the settings commands, 30000 for the APN
// command (30090 while it is still working) and 50000 for the optical-link commands.
inline constexpr std::uint16_t kStatusSettings = 2;
inline constexpr std::uint16_t kStatusApn = 3;
inline constexpr std::uint16_t kStatusOptical = 5;
inline constexpr std::uint16_t kDetailDone = 0;
inline constexpr std::uint16_t kDetailApnWorking = 90;

// WDTIM while the unit is busy (3/90, asked again), and when it cannot confirm its power
// supply (1/3, shown to the user as 10003).
inline constexpr std::uint16_t kStatusDtimBusy = 3;
inline constexpr std::uint16_t kDetailDtimBusy = 90;
inline constexpr std::uint16_t kStatusPower = 1;
inline constexpr std::uint16_t kDetailPower = 3;

// A refused request is answered with status 2 and one of these details; nothing of the
// request is taken. 6 is fixed: the unit wants its settings-area writes framed by SAVE.

// The model does not take this command.
inline constexpr std::uint16_t kDetailUnknownCommand = 1;
// Entries that do not decode, or keys that do not go together.
inline constexpr std::uint16_t kDetailMalformed = 2;
// A key the command does not carry, or one it needs that is absent.
inline constexpr std::uint16_t kDetailUnknownKey = 3;
inline constexpr std::uint16_t kDetailMissingKey = 4;
// Not a decimal number as "%d" prints it, or not "0"/"1".
inline constexpr std::uint16_t kDetailNotANumber = 5;
// A WSETF chunk outside a SAVE 0 ... SAVE L bracket.
inline constexpr std::uint16_t kDetailNeedsSave = 6;
// A number below or above the key's range.
inline constexpr std::uint16_t kDetailBelowRange = 7;
inline constexpr std::uint16_t kDetailAboveRange = 8;
// A text shorter than the key's minimum (empty among them), or longer than its limit.
inline constexpr std::uint16_t kDetailTextTooShort = 9;
inline constexpr std::uint16_t kDetailTextTooLong = 10;
// A text or block of fixed width with another length.
inline constexpr std::uint16_t kDetailWrongLength = 11;
// A code page 932 text cut inside a double-byte character, or a padded name with bytes
// other than zeros after its end.
inline constexpr std::uint16_t kDetailBadText = 12;
// A double-byte character, or a byte that is not an ASCII letter or digit, where only
// those are taken (the SMS password).
inline constexpr std::uint16_t kDetailDoubleByte = 13;
inline constexpr std::uint16_t kDetailNotAlphanumeric = 14;
// DTIME that names no calendar time.
inline constexpr std::uint16_t kDetailBadDateTime = 15;
// A settings-area request that leaves the area.
inline constexpr std::uint16_t kDetailOutsideArea = 16;
// SAVE L whose L differs from the bytes sent in the bracket, or SAVE L without a bracket.
inline constexpr std::uint16_t kDetailSaveMismatch = 17;
inline constexpr std::uint16_t kDetailSaveNotOpen = 18;
// A WSETF chunk larger than the model takes at once.
inline constexpr std::uint16_t kDetailChunkTooLarge = 19;

// Optical-link answers other than 50000 (status 5).
inline constexpr std::uint16_t kDetailNoRemote = 1;       // nothing in optical contact
inline constexpr std::uint16_t kDetailOtherIdentity = 2;  // EIREG for another remote unit

}  // namespace vonnet::emu
