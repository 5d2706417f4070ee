#include "core/history/XmlLiteHelper.h"

#include <libxml/encoding.h>
#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <exception>
#include <iterator>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/history/HistoryLimits.h"
#include "core/platform/FileStatus.h"

namespace vonnet {

namespace {

// The limit on texts is the one libxml2 applies by default.
static_assert(xml_limits::kMaxTextLength == static_cast<std::size_t>(XML_MAX_TEXT_LENGTH));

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

struct ContextFree {
    void operator()(xmlParserCtxtPtr context) const noexcept { xmlFreeParserCtxt(context); }
};
using ContextHandle = std::unique_ptr<xmlParserCtxt, ContextFree>;

const char* AsText(const xmlChar* text) {
    return reinterpret_cast<const char*>(text);
}

// The local name; a name whose prefix is bound to no namespace, or that has more than one
// colon, still carries a prefix, and that goes too.
std::string LocalName(const xmlChar* name) {
    std::string_view text = name != nullptr ? AsText(name) : "";
    const std::size_t colon = text.rfind(':');
    if (colon != std::string_view::npos && colon + 1 < text.size()) {
        text.remove_prefix(colon + 1);
    }
    return std::string(text);
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Attribute values come with the predefined entities and character references resolved,
// except that an ampersand stays escaped as "&#38;" (libxml2 keeps it for a tree builder
// that resolves entities of its own later).
std::string AttributeValue(const xmlChar* begin, const xmlChar* end) {
    constexpr std::string_view kEscapedAmpersand = "&#38;";
    const std::string_view raw(AsText(begin), static_cast<std::size_t>(end - begin));
    std::string value;
    value.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        if (raw.compare(i, kEscapedAmpersand.size(), kEscapedAmpersand) == 0) {
            value += '&';
            i += kEscapedAmpersand.size();
        } else {
            value += raw[i++];
        }
    }
    return value;
}

// Where libxml2 must not be let in, or npos.
struct Cut {
    std::size_t at = std::string_view::npos;
    XmlStop why = XmlStop::None;
};

bool IsDeclarationStart(char c) {
    return c >= 'A' && c <= 'Z';
}

// The first place at which libxml2 could spend more than linear time: a start tag with more
// '=' outside quoted values than kMaxAttributes (each attribute has one), one whose "xmlns"
// takes the document's namespace declarations past kMaxNamespaceDeclarations, or a markup
// declaration ("<!DOCTYPE", "<!ENTITY" ...), whose entities and attribute defaults libxml2
// would take in even after an error has silenced the reader's handlers. A start tag holds
// no '<' (libxml2 stops at one and parses on from it), so every '<' begins the scan afresh;
// what looks like markup inside a comment or CDATA section is counted too, which can only
// cut a document early, never let anything through. The bytes are those of the file: the
// encodings read (see MarkupIsAscii) write the markup characters as ASCII bytes only.
Cut FirstCut(std::string_view bytes) {
    constexpr std::string_view kNamespaceAttribute = "xmlns";
    std::size_t namespaces = 0;
    std::size_t i = 0;
    while ((i = bytes.find('<', i)) != std::string_view::npos) {
        const std::size_t start = i++;
        if (i + 1 < bytes.size() && bytes[i] == '!' && IsDeclarationStart(bytes[i + 1])) {
            return {start, XmlStop::DocumentType};
        }
        if (i < bytes.size() && (bytes[i] == '/' || bytes[i] == '!' || bytes[i] == '?')) {
            continue;
        }
        std::size_t equals = 0;
        char quote = 0;
        for (; i < bytes.size() && bytes[i] != '<'; ++i) {
            const char c = bytes[i];
            if (quote != 0) {
                quote = c == quote ? 0 : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            } else if (c == '=' && ++equals > xml_limits::kMaxAttributes) {
                return {start, XmlStop::TooManyAttributes};
            } else if (c == 'x' &&
                       bytes.compare(i, kNamespaceAttribute.size(), kNamespaceAttribute) == 0 &&
                       ++namespaces > xml_limits::kMaxNamespaceDeclarations) {
                return {start, XmlStop::TooManyAttributes};
            }
        }
    }
    return {};
}

std::string CompactName(std::string_view name) {
    std::string compact;
    for (const char c : name) {
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            compact += c;
        } else if (c >= 'a' && c <= 'z') {
            compact += static_cast<char>(c - 'a' + 'A');
        }
    }
    return compact;
}

bool OnlyDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether libxml2's decoder of that name writes the markup characters as their ASCII bytes
// and uses those bytes for nothing else, so that FirstCut reads the file right:
// UTF-8, ASCII, the ISO 8859 and Windows 125x code pages, and the Japanese 8-bit encodings
// (Shift_JIS trail bytes start at 0x40, EUC-JP's at 0xA1). UTF-16 and UTF-32, UTF-7, the
// ISO 2022 family and EBCDIC are not among them; a history is never written in them.
bool MarkupIsAscii(std::string_view encoder) {
    static constexpr std::string_view kNames[] = {
        "UTF8",     "ASCII", "USASCII", "LATIN1",     "CP932",      "MS932", "SJIS",
        "SHIFTJIS", "XSJIS", "MSKANJI", "CSSHIFTJIS", "WINDOWS31J", "EUCJP", "CSEUCPKDFMTJAPANESE"};
    const std::string name = CompactName(encoder);
    if (std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames)) {
        return true;
    }
    for (const std::string_view family : {"ISO8859", "WINDOWS125", "CP125"}) {
        if (name.starts_with(family) && OnlyDigits(std::string_view(name).substr(family.size()))) {
            return true;
        }
    }
    return false;
}

bool IsBlankByte(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The encoding libxml2 would read the document in, when FirstCut could not read it right:
// one told by the first bytes (a byte-order mark of UTF-16 or UTF-32, or "<?" in UTF-16,
// UTF-32 or EBCDIC), or one that the XML declaration names. Looked at before libxml2 is,
// because libxml2 takes the declaration's encoding even when an error in the declaration
// has silenced the reader's handlers, and parses on in it.
std::optional<std::string> EncodingNotRead(std::string_view bytes) {
    static constexpr std::pair<std::string_view, std::string_view> kByFirstBytes[] = {
        {std::string_view("\x00\x00\xFE\xFF", 4), "UCS-4"},
        {std::string_view("\xFF\xFE\x00\x00", 4), "UCS-4"},
        {std::string_view("\x00\x00\x00<", 4), "UCS-4"},
        {std::string_view("<\x00\x00\x00", 4), "UCS-4"},
        {"\xFE\xFF", "UTF-16"},
        {"\xFF\xFE", "UTF-16"},
        {std::string_view("\x00<\x00?", 4), "UTF-16"},
        {std::string_view("<\x00?\x00", 4), "UTF-16"},
        {"\x4C\x6F\xA7\x94", "EBCDIC"},
    };
    for (const auto& [first, name] : kByFirstBytes) {
        if (bytes.starts_with(first)) {
            return std::string(name);
        }
    }
    // The declaration ends at the first '>', which no part of it holds.
    std::string_view declaration = bytes.substr(0, bytes.find('>'));
    if (declaration.starts_with("\xEF\xBB\xBF")) {
        declaration.remove_prefix(3);
    }
    if (!declaration.starts_with("<?xml") || declaration.size() < 6 ||
        !IsBlankByte(declaration[5])) {
        return std::nullopt;
    }
    // Every "encoding = 'name'" counts, wherever it stands: libxml2 reads one even after
    // an error just before it, and a name taken wrongly can only refuse a document.
    constexpr std::string_view kEncoding = "encoding";
    for (std::size_t at = declaration.find(kEncoding); at != std::string_view::npos;
         at = declaration.find(kEncoding, at + 1)) {
        std::size_t i = at + kEncoding.size();
        while (i < declaration.size() && IsBlankByte(declaration[i])) {
            ++i;
        }
        if (i >= declaration.size() || declaration[i] != '=') {
            continue;
        }
        do {
            ++i;
        } while (i < declaration.size() && IsBlankByte(declaration[i]));
        if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\'')) {
            continue;
        }
        const std::size_t end = declaration.find(declaration[i], i + 1);
        const std::string_view name = declaration.substr(i + 1, end - (i + 1));
        if (!MarkupIsAscii(name)) {
            return std::string(name);
        }
    }
    return std::nullopt;
}

// One read: the tree being built and how far it got. libxml2 calls the handlers below with
// it as their context.
struct ReadState {
    ReadState(XmlNode& tree, XmlLiteReadListner& told) : root(tree), listener(told) {}

    xmlParserCtxtPtr context = nullptr;
    XmlNode& root;
    XmlLiteReadListner& listener;
    std::vector<XmlNode*> open;
    // The character data since the last markup; it becomes its element's text when markup
    // that was read whole ends it, so that a text cut short by an error (the end of the
    // input, a broken character, a '<' where none belongs) is never taken for a whole one.
    std::string run;
    std::size_t elements = 0;
    XmlStop stop = XmlStop::None;  // a stop of the reader's own
    std::string encoding;
    // The first error libxml2 reported, and whether it came at the end of the input.
    bool failed = false;
    bool failedAtEnd = false;
    // What a handler threw (the tree's allocation, the listener): it must not cross
    // libxml2's C frames, so it stops the parser and is thrown again after it.
    std::exception_ptr thrown;
};

ReadState& StateOf(void* context) {
    return *static_cast<ReadState*>(context);
}

// Once libxml2 has found the document not well-formed, or the reader has stopped, nothing
// more is taken, as a pull reader would hand out nothing past its first error.
bool Stopped(const ReadState& state) {
    return state.stop != XmlStop::None || state.context->wellFormed == 0;
}

void StopReading(ReadState& state, XmlStop why) {
    state.stop = why;
    state.run.clear();
    xmlStopParser(state.context);
}

// Runs a handler's work with whatever it throws kept for later.
template <typename Work>
void Guarded(void* context, Work work) noexcept {
    ReadState& state = StateOf(context);
    try {
        work(state);
    } catch (...) {
        state.thrown = std::current_exception();
        StopReading(state, XmlStop::SyntaxError);
    }
}

// Where the parser stands: libxml2 reports a start tag before it looks for the tag's end,
// so what follows the report tells whether the tag was whole.
std::string_view Ahead(const ReadState& state) {
    const xmlParserInputPtr input = state.context->input;
    if (input == nullptr || input->cur == nullptr || input->end == nullptr ||
        input->cur >= input->end) {
        return {};
    }
    return std::string_view(AsText(input->cur), static_cast<std::size_t>(input->end - input->cur));
}

bool StartTagEndsHere(const ReadState& state) {
    const std::string_view ahead = Ahead(state);
    return ahead.starts_with('>') || ahead.starts_with("/>");
}

void EndRun(ReadState& state) {
    if (!state.open.empty() && !IsBlank(state.run)) {
        state.open.back()->setText(std::move(state.run));
    }
    state.run.clear();
}

void OnStartDocument(void* context) {
    Guarded(context, [](ReadState& state) {
        const xmlParserInputPtr input = state.context->input;
        const xmlCharEncodingHandlerPtr encoder =
            input != nullptr && input->buf != nullptr ? input->buf->encoder : nullptr;
        // No decoder means UTF-8.
        const std::string name =
            encoder != nullptr && encoder->name != nullptr ? encoder->name : "";
        if (encoder != nullptr && !MarkupIsAscii(name)) {
            state.encoding = name;
            StopReading(state, XmlStop::Encoding);
        }
    });
}

// Called before the declaration's internal subset is parsed, so that none of its entities
// or attribute defaults is ever taken in.
void OnDocumentType(void* context, const xmlChar* /*name*/, const xmlChar* /*publicId*/,
                    const xmlChar* /*systemId*/) {
    Guarded(context, [](ReadState& state) { StopReading(state, XmlStop::DocumentType); });
}

void OnStartElement(void* context, const xmlChar* localName, const xmlChar* /*prefix*/,
                    const xmlChar* /*uri*/, int namespaceCount, const xmlChar** namespaces,
                    int attributeCount, int /*defaultedCount*/, const xmlChar** attributes) {
    Guarded(context, [&](ReadState& state) {
        // A start tag cut short (by the end of the input) is reported too, before libxml2
        // finds its '>' missing; it is not an element.
        if (Stopped(state) || !StartTagEndsHere(state)) {
            return;
        }
        EndRun(state);
        if (++state.elements > xml_limits::kMaxElements) {
            StopReading(state, XmlStop::TooManyElements);
            return;
        }
        for (int i = 0; i < attributeCount; ++i) {
            const xmlChar** attribute = attributes + 5 * i;
            if (static_cast<std::size_t>(attribute[4] - attribute[3]) >
                xml_limits::kMaxTextLength) {
                StopReading(state, XmlStop::TextTooLong);
                return;
            }
        }
        XmlNode& node = state.open.empty() ? state.root : state.open.back()->AppendChild();
        node.setName(LocalName(localName));
        // Namespace declarations come first, under their prefix ("xmlns" for the default
        // one), as a pull reader lists them among the attributes.
        for (int i = 0; i < namespaceCount; ++i) {
            const xmlChar* prefix = namespaces[2 * i];
            const xmlChar* uri = namespaces[2 * i + 1];
            node.SetAttribute(prefix != nullptr ? AsText(prefix) : "xmlns",
                              uri != nullptr ? AsText(uri) : "");
        }
        // Five pointers each: local name, prefix, namespace, value, end of the value.
        for (int i = 0; i < attributeCount; ++i) {
            const xmlChar** attribute = attributes + 5 * i;
            node.SetAttribute(LocalName(attribute[0]), AttributeValue(attribute[3], attribute[4]));
        }
        state.listener.OnElementStart(node);
        state.open.push_back(&node);
    });
}

void OnEndElement(void* context, const xmlChar* /*localName*/, const xmlChar* /*prefix*/,
                  const xmlChar* /*uri*/) {
    Guarded(context, [](ReadState& state) {
        if (Stopped(state) || state.open.empty()) {
            return;
        }
        EndRun(state);
        state.listener.OnElementEnd(*state.open.back());
        state.open.pop_back();
    });
}

void OnCharacters(void* context, const xmlChar* characters, int length) {
    Guarded(context, [&](ReadState& state) {
        if (Stopped(state) || state.open.empty() || length <= 0) {
            return;
        }
        state.run.append(AsText(characters), static_cast<std::size_t>(length));
        if (state.run.size() > xml_limits::kMaxTextLength) {
            StopReading(state, XmlStop::TextTooLong);
        }
    });
}

// Comments, processing instructions and CDATA sections are not read; they end a text.
void OnOtherMarkup(void* context) {
    Guarded(context, [](ReadState& state) {
        if (!Stopped(state)) {
            EndRun(state);
        }
    });
}

void OnComment(void* context, const xmlChar* /*text*/) {
    OnOtherMarkup(context);
}

void OnProcessingInstruction(void* context, const xmlChar* /*target*/, const xmlChar* /*data*/) {
    OnOtherMarkup(context);
}

void OnCdata(void* context, const xmlChar* /*text*/, int /*length*/) {
    OnOtherMarkup(context);
}

void OnError(void* context, xmlErrorPtr error) {
    ReadState& state = StateOf(context);
    // Namespace errors are not fatal: libxml2 reads on, and so does the reader.
    if (state.failed || error == nullptr || error->level != XML_ERR_FATAL) {
        return;
    }
    state.failed = true;
    const xmlParserInputPtr input = state.context->input;
    state.failedAtEnd = input == nullptr || input->cur >= input->end;
}

xmlSAXHandler Handlers() {
    xmlSAXHandler handlers{};
    handlers.initialized = XML_SAX2_MAGIC;
    handlers.startDocument = OnStartDocument;
    handlers.internalSubset = OnDocumentType;
    handlers.startElementNs = OnStartElement;
    handlers.endElementNs = OnEndElement;
    handlers.characters = OnCharacters;
    handlers.ignorableWhitespace = OnCharacters;
    handlers.comment = OnComment;
    handlers.processingInstruction = OnProcessingInstruction;
    handlers.cdataBlock = OnCdata;
    handlers.serror = OnError;
    return handlers;
}

// No network, no external subset, no entity substitution beyond the predefined entities
// (XML_PARSE_DTDLOAD, XML_PARSE_NOENT and XML_PARSE_DTDATTR stay off), and no report through
// the default handlers. The reader's own limits (xml_limits, the cut before declarations,
// the caller's on the length of a document) take the place of libxml2's: with those,
// libxml2 stops a document that is not UTF-8 once it has read 10,000,000 bytes of it
// ("huge input lookup"), shorter than the plain form a history may have, so XML_PARSE_HUGE
// lifts them (nesting is still held to 2048 levels).
constexpr int kParserOptions =
    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE;

// Why reading stopped when libxml2 ended it. An error at the end of a document cut short
// is the cut's doing.
XmlStop StopOf(const ReadState& state, XmlStop cut) {
    if (state.stop != XmlStop::None) {
        return state.stop;
    }
    if (!state.failed && state.context->wellFormed != 0) {
        return cut;  // a document cut where nothing more was needed
    }
    if (cut != XmlStop::None && state.failedAtEnd) {
        return cut;
    }
    return XmlStop::SyntaxError;
}

}  // namespace

XmlLiteHelper::XmlLiteHelper() : listener_(std::make_shared<XmlLiteReadListner>()) {}

XmlLiteHelper::XmlLiteHelper(std::shared_ptr<XmlLiteReadListner> listener)
    : listener_(listener ? std::move(listener) : std::make_shared<XmlLiteReadListner>()) {}

XmlLiteHelper::~XmlLiteHelper() = default;

std::int32_t XmlLiteHelper::ReadFile(const char* path, XmlNode& root) {
    if (path == nullptr) {
        return xml_codes::kNoPath;
    }
    const platform::FileContent file =
        platform::ReadRegularFile(path, history_limits::kMaxPlainBytes);
    if (file.error != 0) {
        return xml_codes::kFileNotOpened;
    }
    return ReadBytes(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()),
        root);
}

std::int32_t XmlLiteHelper::ReadBytes(std::string_view document, XmlNode& root) {
    PrepareLibrary();
    readEnd_ = XmlReadEnd{};
    listener_->OnReadBegin();
    root.Clear();

    if (std::optional<std::string> encoding = EncodingNotRead(document)) {
        readEnd_.stop = XmlStop::Encoding;
        readEnd_.encoding = std::move(*encoding);
        listener_->OnReadEnd();
        return 0;
    }
    const Cut cut = FirstCut(document);
    const std::string_view parsed = document.substr(0, cut.at);
    ReadState state(root, *listener_);
    if (parsed.empty()) {
        // libxml2 makes no parser for nothing at all; nothing is not a document either.
        readEnd_.stop = cut.why != XmlStop::None ? cut.why : XmlStop::SyntaxError;
        listener_->OnReadEnd();
        return 0;
    }

    const ScopedErrorSilence silence;
    const ContextHandle context(
        xmlCreateMemoryParserCtxt(parsed.data(), static_cast<int>(parsed.size())));
    if (!context) {
        return xml_codes::kReaderNotCreated;
    }
    xmlCtxtUseOptions(context.get(), kParserOptions);
    *context->sax = Handlers();
    context->userData = &state;
    state.context = context.get();
    xmlParseDocument(context.get());
    // Nothing builds a document here, but libxml2 may start one of its own.
    if (context->myDoc != nullptr) {
        xmlFreeDoc(context->myDoc);
        context->myDoc = nullptr;
    }
    if (state.thrown) {
        std::rethrow_exception(state.thrown);
    }

    readEnd_.stop = StopOf(state, cut.why);
    readEnd_.openElements = readEnd_.stop == XmlStop::None ? 0 : state.open.size();
    readEnd_.encoding = state.encoding;
    listener_->OnReadEnd();
    return 0;
}

}  // namespace vonnet
