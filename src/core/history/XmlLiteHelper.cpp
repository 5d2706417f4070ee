#include "core/history/XmlLiteHelper.h"

#include <libxml/encoding.h>
#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <limits>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

namespace vonnet {

namespace {

// The reader's internal failure; it never leaves ReadFile. status has no counterpart in
// libxml2 and stays 0.
struct XmlLiteHelperException {
    std::int32_t code;
    std::int32_t status = 0;
    const char* text = "XmlLiteHelperException";
};

[[noreturn]] void Fail(std::int32_t code) {
    throw XmlLiteHelperException{code};
}

void SwallowGeneric(void* /*context*/, const char* /*message*/, ...) {}
void SwallowStructured(void* /*context*/, xmlErrorPtr /*error*/) {}

void PrepareLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        // The histories come from Windows, where a document declared as Shift_JIS is decoded
        // as code page 932: its NEC and IBM extensions (circled digits, some kanji of
        // names) must not stop reading. iconv's Shift_JIS lacks them; its CP932 has them.
        for (const char* name :
             {"SHIFT_JIS", "SHIFT-JIS", "SJIS", "X-SJIS", "MS_KANJI", "CSSHIFTJIS"}) {
            xmlAddEncodingAlias("CP932", name);
        }
    });
}

// libxml2 reports some failures (encoding conversion, input/output) outside any parser
// context, through the thread's generic handlers, which print to stderr. They are silenced
// while a file is read and given back afterwards.
class ScopedErrorSilence {
  public:
    ScopedErrorSilence()
        : generic_(xmlGenericError),
          genericContext_(xmlGenericErrorContext),
          structured_(xmlStructuredError),
          structuredContext_(xmlStructuredErrorContext) {
        xmlSetGenericErrorFunc(nullptr, SwallowGeneric);
        xmlSetStructuredErrorFunc(nullptr, SwallowStructured);
    }
    ~ScopedErrorSilence() {
        xmlSetGenericErrorFunc(genericContext_, generic_);
        xmlSetStructuredErrorFunc(structuredContext_, structured_);
    }
    ScopedErrorSilence(const ScopedErrorSilence&) = delete;
    ScopedErrorSilence& operator=(const ScopedErrorSilence&) = delete;

  private:
    xmlGenericErrorFunc generic_;
    void* genericContext_;
    xmlStructuredErrorFunc structured_;
    void* structuredContext_;
};

struct ReaderFree {
    void operator()(xmlTextReaderPtr reader) const noexcept { xmlFreeTextReader(reader); }
};
using ReaderHandle = std::unique_ptr<xmlTextReader, ReaderFree>;

// The whole file in memory; false when it cannot be opened or read (a folder opens but
// does not read).
bool ReadWholeFile(const char* path, std::string& content) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    // read() turns the buffer's failure into badbit; an iterator over it would throw.
    std::array<char, 16384> buffer{};
    while (in.read(buffer.data(), buffer.size()), in.gcount() > 0) {
        content.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    return !in.bad();
}

// The file's bytes handed to the reader, at most `step` at a time. The reader parses
// everything it holds before it hands out the first node of it, and a syntax error
// anywhere in that span throws away nodes that were already complete; fed byte by byte,
// it loses at most the element being read when the error comes. That costs about a
// microsecond per byte (seconds for a history near its 4 MiB limit), so only a file the
// reader cannot read to its end is fed byte by byte (see ReadsToTheEnd).
struct ByteSource {
    std::string_view bytes;
    std::size_t step;
    std::size_t position = 0;
};

constexpr std::size_t kOneByte = 1;
constexpr std::size_t kAsMuchAsAsked = std::numeric_limits<std::size_t>::max();

int ReadBytes(void* context, char* buffer, int length) {
    auto* source = static_cast<ByteSource*>(context);
    if (length <= 0 || source->position >= source->bytes.size()) {
        return 0;
    }
    const std::size_t count = std::min(
        {source->step, static_cast<std::size_t>(length), source->bytes.size() - source->position});
    std::memcpy(buffer, source->bytes.data() + source->position, count);
    source->position += count;
    return static_cast<int>(count);
}

int CloseNothing(void* /*context*/) {
    return 0;
}

const char* AsText(const xmlChar* text) {
    return reinterpret_cast<const char*>(text);
}

// The local name; libxml2 leaves the prefix on a name whose prefix is bound to no
// namespace, and that prefix goes too.
std::string LocalName(const xmlChar* name) {
    std::string_view text = AsText(name);
    const std::size_t colon = text.rfind(':');
    if (colon != std::string_view::npos && colon + 1 < text.size()) {
        text.remove_prefix(colon + 1);
    }
    return std::string(text);
}

void ReadAttributes(xmlTextReaderPtr reader, XmlNode& node) {
    node.ClearAttributes();
    int moved = xmlTextReaderMoveToFirstAttribute(reader);
    if (moved < 0) {
        Fail(xml_codes::kFirstAttribute);
    }
    while (moved == 1) {
        const xmlChar* name = xmlTextReaderConstLocalName(reader);
        if (name == nullptr) {
            Fail(xml_codes::kAttributeName);
        }
        const xmlChar* value = xmlTextReaderConstValue(reader);
        if (value == nullptr) {
            Fail(xml_codes::kAttributeValue);
        }
        node.SetAttribute(LocalName(name), AsText(value));
        moved = xmlTextReaderMoveToNextAttribute(reader);
    }
    xmlTextReaderMoveToElement(reader);
}

void ReadLoop(xmlTextReaderPtr reader, XmlNode& root, XmlLiteReadListner& listener) {
    listener.OnReadBegin();
    root.Clear();
    std::vector<XmlNode*> open;

    // Read answers 1 for a node, 0 at the end of the document and -1 at an error.
    bool reading = true;
    while (reading && xmlTextReaderRead(reader) == 1) {
        switch (xmlTextReaderNodeType(reader)) {
            case XML_READER_TYPE_ELEMENT: {
                XmlNode& node = open.empty() ? root : open.back()->AppendChild();
                const xmlChar* name = xmlTextReaderConstLocalName(reader);
                if (name == nullptr) {
                    Fail(xml_codes::kElementName);
                }
                node.setName(LocalName(name));
                ReadAttributes(reader, node);
                listener.OnElementStart(node);
                if (xmlTextReaderIsEmptyElement(reader) == 1) {
                    listener.OnElementEnd(node);
                } else {
                    open.push_back(&node);
                }
                break;
            }
            case XML_READER_TYPE_TEXT: {
                const xmlChar* value = xmlTextReaderConstValue(reader);
                if (value == nullptr) {
                    Fail(xml_codes::kTextValue);
                }
                if (!open.empty()) {
                    open.back()->setText(AsText(value));
                }
                break;
            }
            case XML_READER_TYPE_END_ELEMENT:
                if (!open.empty()) {
                    listener.OnElementEnd(*open.back());
                    open.pop_back();
                }
                break;
            case XML_READER_TYPE_DOCUMENT_TYPE:
                // Refused like a syntax error: declarations would bring entities into the
                // document, and this program's files have none.
                reading = false;
                break;
            default:
                // The declaration, comments, processing instructions, CDATA sections,
                // whitespace-only character data and entity references are not read.
                break;
        }
    }
    listener.OnReadEnd();
}

// No network, no external subset, no entity substitution beyond the predefined entities
// (XML_PARSE_DTDLOAD, XML_PARSE_NOENT and XML_PARSE_DTDATTR stay off), libxml2's limits on
// depth and text size kept (no XML_PARSE_HUGE), and no report through the default
// handlers.
constexpr int kReaderOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Creating the reader and giving it its input are one step in libxml2.
ReaderHandle OpenReader(ByteSource& source) {
    ReaderHandle reader(
        xmlReaderForIO(ReadBytes, CloseNothing, &source, nullptr, nullptr, kReaderOptions));
    if (reader) {
        xmlTextReaderSetStructuredErrorHandler(reader.get(), SwallowStructured, nullptr);
    }
    return reader;
}

// Whether the reader, fed as much as it asks for, reaches the end of the document without
// an error or a document type declaration. Such a document gives the same nodes however it
// is fed, so the read loop may take it in large blocks too; any other is read byte by byte
// so that it keeps as much as it can. The extra pass costs a few milliseconds a megabyte.
bool ReadsToTheEnd(std::string_view content) {
    ByteSource source{content, kAsMuchAsAsked};
    const ReaderHandle reader = OpenReader(source);
    if (!reader) {
        return false;
    }
    int answer = 0;
    while ((answer = xmlTextReaderRead(reader.get())) == 1) {
        if (xmlTextReaderNodeType(reader.get()) == XML_READER_TYPE_DOCUMENT_TYPE) {
            return false;
        }
    }
    return answer == 0;
}

}  // namespace

XmlLiteHelper::XmlLiteHelper() : listener_(std::make_shared<XmlLiteReadListner>()) {}

XmlLiteHelper::XmlLiteHelper(std::shared_ptr<XmlLiteReadListner> listener)
    : listener_(listener ? std::move(listener) : std::make_shared<XmlLiteReadListner>()) {}

XmlLiteHelper::~XmlLiteHelper() = default;

std::int32_t XmlLiteHelper::ReadFile(const char* path, XmlNode& root) {
    try {
        if (path == nullptr) {
            Fail(xml_codes::kNoPath);
        }
        PrepareLibrary();
        std::string content;
        if (!ReadWholeFile(path, content)) {
            Fail(xml_codes::kFileNotOpened);
        }
        const ScopedErrorSilence silence;
        ByteSource source{content, ReadsToTheEnd(content) ? kAsMuchAsAsked : kOneByte};
        const ReaderHandle reader = OpenReader(source);
        if (!reader) {
            Fail(xml_codes::kReaderNotCreated);
        }
        ReadLoop(reader.get(), root, *listener_);
        return 0;
    } catch (const XmlLiteHelperException& failure) {
        return failure.code;
    }
}

}  // namespace vonnet
