// The settings history record: a history file's document element with its sections as
// children, and the registration table decoded from SETF/DATA.
//
// Error style of this layer: Load raises ExceptionVNT with the codes of HistoryCodes.h and
// the registration reader's (9000 to 9041), as a HistoryLoadError (LoadFailure.h) that also
// tells why in words; TryLoad gives the code instead. Inside it the XML reader and the
// decoding library give integer results. A missing section or key is null or false, not a
// failure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/history/DecoderSettings.h"
#include "core/history/SectionsRead.h"
#include "core/history/XmlNode.h"
#include "core/registration/RegInfoHeader.h"
#include "core/text/Bytes.h"

namespace vonnet {

// Sections are the root's children found by exact name (the first of a name counts); a
// section's keys are its child elements and a key's value is its element's text.
class SettingsHistory : public XmlNode {
  public:
    // The decoding library beside the running program.
    SettingsHistory();
    explicit SettingsHistory(DecoderSettings decoder);

    const DecoderSettings& decoderSettings() const noexcept { return decoder_; }
    void setDecoderSettings(DecoderSettings decoder) { decoder_ = std::move(decoder); }

    // Reads a history file, plain or enciphered, into the record; raises HistoryLoadError
    // with 9200-9203, 9231 or the registration reader's 9000-9041. Only a regular file of at
    // most 4 MiB is read (HistoryLimits.h), anything else refused with 9203 before a byte
    // of it is read; an enciphered file whose plain form would pass 16 MiB fails with 9201
    // when its header says so, before it is unpacked, and with 9202 when the library's
    // output does. The library gets the file's bytes and writes the plain form into memory
    // files that have no name on disk, so that no password of the history is left in any
    // folder whatever ends the process.
    //
    // The file is read into a fresh record that replaces this one only when everything
    // succeeded: after a failure the record still holds the previous file whole, tree and
    // Registration, so that nothing ever mixes two files. A DATA that decodes to no bytes
    // (empty, or not Base64) fails with 9231, like a missing one. A file whose XML ends in
    // an error loads what came before it; sectionsRead() tells where it stopped.
    void Load(const std::string& path);
    // Load of a file's bytes held in memory, with the same checks and limits.
    void LoadBytes(ByteView file);
    // Load and LoadBytes, with their ExceptionVNT turned into the code; 0 on success.
    std::int32_t TryLoad(const std::string& path);
    std::int32_t TryLoadBytes(ByteView file);

    // Where reading the loaded file's XML stopped before its end (stop None when it did not).
    const SectionsRead& sectionsRead() const noexcept { return sectionsRead_; }

    // The SHA-256 (64 lower-case hexadecimal digits) of the very bytes Load read from the
    // file, so that a record of a copy names the file's content, not whatever is under its
    // name later; empty after LoadBytes or when nothing has been loaded. A failed load
    // leaves it as it was, with the record it belongs to.
    const std::string& FileSha256() const noexcept { return fileSha256_; }

    const XmlNode* FindSection(std::string_view name) const noexcept;
    // UINF and DTIM must be present: 9210 and 9211 when they are not.
    const XmlNode& GetUINF() const;
    const XmlNode& GetDTIM() const;
    const XmlNode* GetNETP() const noexcept { return FindSection("NETP"); }
    const XmlNode* GetNSRV() const noexcept { return FindSection("NSRV"); }
    const XmlNode* GetWLAN() const noexcept { return FindSection("WLAN"); }
    const XmlNode* GetCURP() const noexcept { return FindSection("CURP"); }
    const XmlNode* GetWARP() const noexcept { return FindSection("WARP"); }
    const XmlNode* GetSUCP() const noexcept { return FindSection("SUCP"); }
    const XmlNode* GetSETF() const noexcept { return FindSection("SETF"); }
    const XmlNode* GetGSMP() const noexcept { return FindSection("GSMP"); }
    const XmlNode* GetENCD() const noexcept { return FindSection("ENCD"); }

    // The text of the section's first key of that name; false, out untouched, when the
    // section has none.
    static bool GetKeyText(const XmlNode& section, std::string_view key, std::string& out);
    // The key's text as a signed decimal: leading white space skipped, an optional sign, the
    // digits up to the first non-digit; no digits give 0, and a number beyond the 32-bit
    // range gives INT32_MAX or INT32_MIN (as strtol does at its limits). False, out
    // untouched, when the key is missing.
    static bool GetKeyInt(const XmlNode& section, std::string_view key, std::int32_t& out);

    // UINF/SER read as hexadecimal digits from its first character up to the first
    // non-digit (0xFFFFFFFF when they overflow); a text that does not begin with a digit,
    // such as one with leading blanks or its own "0x", gives 0. 0 also when UINF or SER is
    // missing: to callers 0 means no usable history.
    std::uint32_t GetHistorySerial() const;

    // The registration table of the last successful Load.
    RegInfoHeader Registration;

  private:
    // Reads the file's XML into the tree and tells how reading ended.
    XmlReadEnd ReadXml(ByteView file, XmlNode& tree) const;
    // The plain form of an enciphered file.
    Bytes Decipher(ByteView file) const;

    DecoderSettings decoder_;
    SectionsRead sectionsRead_;
    std::string fileSha256_;
};

}  // namespace vonnet
