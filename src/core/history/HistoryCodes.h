// Failure codes of history loading and of the history record's readers. Each is raised as
// ExceptionVNT by Require with the default text "失敗しました。(%d)" and the code.
#pragma once

#include <cstdint>

namespace vonnet::history_codes {

// No temporary file could be made for the decoded form.
inline constexpr std::int32_t kNoTemporaryFile = 9200;
// The decoding library answered neither 0 nor -5, or could not be loaded.
inline constexpr std::int32_t kDecoderFailed = 9201;
// The XML reader failed on the decoded temporary file.
inline constexpr std::int32_t kDecodedNotRead = 9202;
// The XML reader failed on the plain file.
inline constexpr std::int32_t kPlainNotRead = 9203;
inline constexpr std::int32_t kNoUINF = 9210;
inline constexpr std::int32_t kNoDTIM = 9211;
// UINF has no SER (caught inside GetHistorySerial, which then answers 0).
inline constexpr std::int32_t kNoSerial = 9230;
// SETF or its DATA is missing, or DATA decodes to no bytes.
inline constexpr std::int32_t kNoRegistrationData = 9231;

}  // namespace vonnet::history_codes
