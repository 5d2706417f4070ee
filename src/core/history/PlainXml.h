// Tells a plain XML history file from the enciphered form by its first bytes.
#pragma once

#include <string>

#include "core/text/Bytes.h"

namespace vonnet {

// True when the first of the file's first 128 bytes that is not a blank (space, tab, CR,
// LF) starts the five bytes "<?xml" within those 128, or when all 128 are blanks. A file
// shorter than 128 bytes is followed by zero bytes, which are not blanks, so an empty file
// or one of blanks only is not plain. A file that cannot be opened or read counts as plain,
// so that the XML reader reports it.
bool IsPlainXml(const std::string& path);

// The same test on a file's bytes held in memory.
bool IsPlainXml(ByteView file);

}  // namespace vonnet
