// Reads an XML document into a tree of XmlNode with libxml2's streaming (SAX) parser. Every
// failure becomes a numeric result; a malformed document is not a failure (reading stops
// there, and readEnd() tells why).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/history/XmlLiteReadListner.h"
#include "core/history/XmlNode.h"

namespace vonnet {

// Results of XmlLiteHelper::ReadFile other than 0. They never reach the user: the history
// loader turns any of them into its own code. 3005, 3030, 3040 and 3050 name steps that
// libxml2 does not have (a component system, handing the reader its input apart from
// creating it, an encoding service of its own), so they never occur; nor do 4200 to 4600,
// the steps of asking a pull reader for a node's name, attributes and text, since the
// parser hands those over with each element and text.
namespace xml_codes {
inline constexpr std::int32_t kNoPath = 3000;
inline constexpr std::int32_t kReaderNotCreated = 3010;
inline constexpr std::int32_t kFileNotOpened = 3020;
inline constexpr std::int32_t kElementName = 4200;
inline constexpr std::int32_t kFirstAttribute = 4400;
inline constexpr std::int32_t kAttributeName = 4410;
inline constexpr std::int32_t kAttributeValue = 4420;
inline constexpr std::int32_t kTextValue = 4600;
}  // namespace xml_codes

// What the reader takes at most. Past any of them reading stops there as at a syntax error,
// so that no document costs more than time in proportion to its length: libxml2 compares
// each attribute of an element with every other one, and each prefixed name with every
// namespace in scope. A history has a few hundred elements and an attribute or two.
namespace xml_limits {
// An element's text or an attribute's value, in bytes of UTF-8 (the limit libxml2 applies by
// default).
inline constexpr std::size_t kMaxTextLength = 10'000'000;
inline constexpr std::size_t kMaxAttributes = 64;             // on one element
inline constexpr std::size_t kMaxNamespaceDeclarations = 64;  // in the whole document
inline constexpr std::size_t kMaxElements = 100'000;
}  // namespace xml_limits

// Why reading ended before the end of the document.
enum class XmlStop {
    None,               // the document was read to its end
    SyntaxError,        // not well-formed, cut short, or not XML at all
    DocumentType,       // a document type or other markup declaration (never read: it could
                        // bring entities and attribute defaults)
    Encoding,           // an encoding in which the document's markup is not plain ASCII
    TextTooLong,        // a text or attribute value over xml_limits::kMaxTextLength
    TooManyAttributes,  // over kMaxAttributes on an element, or kMaxNamespaceDeclarations
    TooManyElements,    // over kMaxElements
};

struct XmlReadEnd {
    XmlStop stop = XmlStop::None;
    // Elements open when reading stopped (the document element among them): 1 means the
    // stop came between two children of the document element, 2 or more inside its last
    // child. 0 with a stop: before the document element or after its end.
    std::size_t openElements = 0;
    std::string encoding;  // the encoding's name, for XmlStop::Encoding
};

class XmlLiteHelper {
  public:
    // Installs the plain listener, which does nothing.
    XmlLiteHelper();
    explicit XmlLiteHelper(std::shared_ptr<XmlLiteReadListner> listener);
    virtual ~XmlLiteHelper();
    XmlLiteHelper(const XmlLiteHelper&) = delete;
    XmlLiteHelper& operator=(const XmlLiteHelper&) = delete;

    // Reads the file into root: 0, or the failure code. Only a regular file no longer than
    // the plain form of a history may be (history_limits::kMaxPlainBytes) is opened, 3020
    // for any other; its bytes are then read as by ReadBytes.
    std::int32_t ReadFile(const char* path, XmlNode& root);
    std::int32_t ReadFile(const std::string& path, XmlNode& root) {
        return ReadFile(path.c_str(), root);
    }

    // Reads the document into root: 0, or 3010 when libxml2 cannot set up its parser. The
    // root is cleared, then receives the document element. Reading stops at the end of the
    // document and at the first syntax or encoding error, the tree keeping every element
    // begun before it, with its text only when the markup after the text was read whole:
    // readEnd() tells why and where. A document type or other markup declaration, an
    // encoding other than UTF-8, ASCII, an ISO 8859 or Windows code page, Shift_JIS (code
    // page 932) or EUC-JP, and the limits of xml_limits end reading the same way; elements
    // nest at most 2048 deep (libxml2's limit). An empty or non-XML document therefore gives
    // a cleared root.
    //
    // Elements get their local names (a prefix that is not bound to a namespace is cut off
    // as well); an element's text is its last non-blank text node, so comments split a text
    // and CDATA sections are not read. Nothing is loaded from the network or from outside
    // the document, only the predefined entities are expanded, and libxml2 prints nothing.
    std::int32_t ReadBytes(std::string_view document, XmlNode& root);

    // How the last ReadFile or ReadBytes ended (XmlStop::None before the first).
    const XmlReadEnd& readEnd() const noexcept { return readEnd_; }

  private:
    std::shared_ptr<XmlLiteReadListner> listener_;
    XmlReadEnd readEnd_;
};

}  // namespace vonnet
