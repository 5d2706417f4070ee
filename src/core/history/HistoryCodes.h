// Failure codes of history loading and of the history record's readers. Each is raised as
// ExceptionVNT by Require with the default text "失敗しました。(%d)" and the code.
#pragma once

#include <cstdint>

namespace vonnet::history_codes {

// No memory file could be made to hand the decoding library the file or take its output.
inline constexpr std::int32_t kNoTemporaryFile = 9200;
// The decoding library answered neither 0 nor -5, or could not be loaded; or the header of
// the file said its plain form is longer than a history may be.
inline constexpr std::int32_t kDecoderFailed = 9201;
// The decoded form could not be read, is longer than a history may be, or the XML reader
// failed on it.
inline constexpr std::int32_t kDecodedNotRead = 9202;
// The file could not be read (missing, not a regular file, larger than a history file may
// be), or the XML reader failed on it.
inline constexpr std::int32_t kPlainNotRead = 9203;
inline constexpr std::int32_t kNoUINF = 9210;
inline constexpr std::int32_t kNoDTIM = 9211;
// UINF has no SER (caught inside GetHistorySerial, which then answers 0).
inline constexpr std::int32_t kNoSerial = 9230;
// SETF or its DATA is missing, or DATA decodes to no bytes.
inline constexpr std::int32_t kNoRegistrationData = 9231;

}  // namespace vonnet::history_codes
