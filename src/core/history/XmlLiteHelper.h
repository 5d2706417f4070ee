// Reads an XML file into a tree of XmlNode with libxml2's pull reader. Every failure
// becomes a numeric result; a malformed document is not a failure (reading stops there).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/history/XmlLiteReadListner.h"
#include "core/history/XmlNode.h"

namespace vonnet {

// Results of XmlLiteHelper::ReadFile other than 0. They never reach the user: the history
// loader turns any of them into its own code. 3005, 3030, 3040 and 3050 name steps that
// libxml2 does not have (a component system, handing the reader its input apart from
// creating it, an encoding service of its own), so they never occur.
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

class XmlLiteHelper {
  public:
    // Installs the plain listener, which does nothing.
    XmlLiteHelper();
    explicit XmlLiteHelper(std::shared_ptr<XmlLiteReadListner> listener);
    virtual ~XmlLiteHelper();
    XmlLiteHelper(const XmlLiteHelper&) = delete;
    XmlLiteHelper& operator=(const XmlLiteHelper&) = delete;

    // Reads the file into root: 0, or the failure code. The root is cleared once the file
    // is open, then receives the document element. Reading stops without failure at the end
    // of the document and at the first syntax or encoding error, the tree keeping what was
    // read until then; a document type declaration ends reading the same way. An empty or
    // non-XML file therefore gives 0 and a cleared root.
    //
    // Elements get their local names (a prefix that is not bound to a namespace is cut off
    // as well); an element's text is its last non-blank text node, so comments split a text
    // and CDATA sections are not read. Nothing is loaded from the network or from outside
    // the file, only the predefined entities are expanded, and libxml2 prints nothing.
    std::int32_t ReadFile(const char* path, XmlNode& root);
    std::int32_t ReadFile(const std::string& path, XmlNode& root) {
        return ReadFile(path.c_str(), root);
    }

  private:
    std::shared_ptr<XmlLiteReadListner> listener_;
};

}  // namespace vonnet
