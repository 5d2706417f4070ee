// Reading and writing the base unit's registration table (the start of its settings area,
// and the SETF/DATA copy in a settings history).
//
// Error style of this layer: ExceptionVNT raised by Require with the codes 9000 to 9041 of
// RegistrationCodes.h and the default text. Captions and remote model names do not fail:
// what they cannot name is the empty text.
#pragma once

#include "core/registration/RegInfoHeader.h"
#include "core/text/Bytes.h"

namespace vonnet {

// Fills the target from the bytes: the header, then per group its block, its repeaters and
// its remote units, as many as the count fields say. A header of kind 0 ends the table
// whatever its count says; bytes after the last block are ignored.
// Raises ExceptionVNT with the codes of ReadBlock and of the blocks' Validate. On failure
// the target holds the header and the groups read so far and must not be used; callers
// parse into a fresh table and keep it only on success.
void ParseRegistration(ByteView input, RegInfoHeader& target);

// Replaces the output with the blocks' bytes in table order. Nothing is recomputed: the
// count fields and lengths in the bytes are trusted.
void SerializeRegistration(const RegInfoHeader& header, Bytes& output);

}  // namespace vonnet
