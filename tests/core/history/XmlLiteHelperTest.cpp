#include "core/history/XmlLiteHelper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/history/HistoryLimits.h"
#include "core/text/Cp932.h"
#include "tests/support/TempDir.h"

namespace vonnet {
namespace {

using test::TempDir;

class XmlLiteHelperTest : public ::testing::Test {
  protected:
    // Reads the document from a file into root, which holds old content beforehand so
    // that clearing shows.
    std::int32_t Read(std::string_view document) {
        root.setName("OLD");
        root.AppendChild().setName("OLDCHILD");
        return XmlLiteHelper().ReadFile(dir.Write("doc.xml", document), root);
    }

    // A bad index is recorded by the expectation, and then at() throws, so the test ends instead
    // of reading outside the list.
    const XmlNode& Child(const XmlNode& node, std::size_t index) {
        EXPECT_LT(index, node.children().size());
        return *node.children().at(index);
    }

    // The test framework builds a new fixture object for each test, so neither the folder nor the
    // root is shared between tests.
    TempDir dir;
    XmlNode root;
};

// If E stayed open, it would take D as its child, and the root would end up with two children
// instead of three.
TEST_F(XmlLiteHelperTest, ReadsElementsInOrderWithEmptyElementsClosedAtOnce) {
    ASSERT_EQ(Read("<A><B>1</B><E/><D>2</D></A>"), 0);
    EXPECT_EQ(root.name(), "A");
    EXPECT_EQ(root.parent(), nullptr);
    ASSERT_EQ(root.children().size(), 3u);
    EXPECT_EQ(Child(root, 0).name(), "B");
    EXPECT_EQ(Child(root, 0).text(), "1");
    EXPECT_EQ(Child(root, 1).name(), "E");
    EXPECT_EQ(Child(root, 1).text(), "");
    EXPECT_TRUE(Child(root, 1).children().empty());
    EXPECT_EQ(Child(root, 2).name(), "D");
    EXPECT_EQ(Child(root, 2).text(), "2");
    EXPECT_EQ(Child(root, 2).parent(), &root);
}

TEST_F(XmlLiteHelperTest, NestedElementsGetTheirParents) {
    ASSERT_EQ(Read("<?xml version=\"1.0\"?>\n<H>\n  <S>\n    <K>v</K>\n  </S>\n</H>\n"), 0);
    ASSERT_EQ(root.children().size(), 1u);
    const XmlNode& section = Child(root, 0);
    ASSERT_EQ(section.children().size(), 1u);
    EXPECT_EQ(Child(section, 0).text(), "v");
    EXPECT_EQ(Child(section, 0).parent(), &section);
    // Indentation is whitespace-only character data, which is not read.
    EXPECT_EQ(section.text(), "");
    EXPECT_EQ(root.text(), "");
}

TEST_F(XmlLiteHelperTest, BlankOnlyTextIsEmpty) {
    ASSERT_EQ(Read("<A><B>  </B><C>\r\n\t</C></A>"), 0);
    EXPECT_EQ(Child(root, 0).text(), "");
    EXPECT_EQ(Child(root, 1).text(), "");
}

// The comment splits the character data into two text nodes. The second replaces the first, so the
// result is "two" and not "onetwo".
TEST_F(XmlLiteHelperTest, LastTextNodeReplacesEarlierOnes) {
    ASSERT_EQ(Read("<A>one<!-- x -->two</A>"), 0);
    EXPECT_EQ(root.text(), "two");
}

// Closing B makes A the current element again, so the text behind it belongs to A.
TEST_F(XmlLiteHelperTest, TextAfterAChildReplacesTextBeforeIt) {
    ASSERT_EQ(Read("<A>before<B>b</B>after</A>"), 0);
    EXPECT_EQ(root.text(), "after");
    EXPECT_EQ(Child(root, 0).text(), "b");
}

// In C the CDATA section neither replaces nor extends the text before it. The processing
// instruction and the comment add no nodes, so A has just B and C as children.
TEST_F(XmlLiteHelperTest, CdataCommentsAndProcessingInstructionsAreNotRead) {
    ASSERT_EQ(Read("<A><B><![CDATA[hidden]]></B><C>kept<![CDATA[x]]></C><?pi data?><!--c--></A>"),
              0);
    EXPECT_EQ(Child(root, 0).text(), "");
    EXPECT_EQ(Child(root, 1).text(), "kept");
    EXPECT_EQ(root.children().size(), 2u);
}

// The references have to arrive as part of one text: since a later text node replaces an earlier
// one, a split at each reference would leave just the last piece. &#x41; is A and &#66; is B.
TEST_F(XmlLiteHelperTest, PredefinedEntitiesAndCharacterReferencesAreResolved) {
    ASSERT_EQ(Read("<A>a&amp;b&lt;&gt;&quot;&apos;&#x41;&#66;</A>"), 0);
    EXPECT_EQ(root.text(), "a&b<>\"'AB");
}

// Text handed over in several pieces would lose all but the last one, because each piece would
// replace the one before.
TEST_F(XmlLiteHelperTest, LongTextArrivesWhole) {
    const std::string text(20000, 'x');
    ASSERT_EQ(Read("<A>" + text + "</A>"), 0);
    EXPECT_EQ(root.text(), text);
}

// A history near its 4 MiB limit is mostly one Base64 text. Fed to the reader byte by
// byte it took some 2.5 seconds; a well-formed file is read at the reader's own pace.
TEST_F(XmlLiteHelperTest, AFourMegabyteDocumentIsReadWithinASecond) {
    std::string data;
    for (std::size_t i = 0; data.size() < 4'000'000; ++i) {
        data += static_cast<char>('A' + i % 26);
    }
    const std::string name = "検査棟";
    const std::string document = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<H>\r\n\t<U>" +
                                 ToCp932(name) + "</U>\r\n\t<S><D>" + data +
                                 "</D></S>\r\n\t<T/>\r\n</H>\r\n";

    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Read(document), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ASSERT_EQ(root.children().size(), 3u);
    EXPECT_EQ(Child(root, 0).text(), name);
    ASSERT_EQ(Child(root, 1).children().size(), 1u);
    EXPECT_EQ(Child(Child(root, 1), 0).text(), data);
    EXPECT_EQ(Child(root, 2).name(), "T");
}

// A break after a long text still keeps every element before it, the long text whole.
TEST_F(XmlLiteHelperTest, SyntaxErrorAfterALongTextKeepsWhatCameBefore) {
    const std::string text(200'000, 'x');
    ASSERT_EQ(Read("<A><B>" + text + "</B><C>2</C><D>x</X><F>5</F></A>"), 0);
    ASSERT_EQ(root.children().size(), 3u);
    EXPECT_EQ(Child(root, 0).text(), text);
    EXPECT_EQ(Child(root, 1).text(), "2");
    EXPECT_EQ(Child(root, 2).name(), "D");
    EXPECT_EQ(root.FindChild("F"), nullptr);
}

TEST_F(XmlLiteHelperTest, ElementNamesLoseTheirNamespacePrefix) {
    ASSERT_EQ(Read("<p:H xmlns:p=\"urn:p\"><p:UINF>1</p:UINF><q:DTIM>2</q:DTIM></p:H>"), 0);
    EXPECT_EQ(root.name(), "H");
    EXPECT_EQ(Child(root, 0).name(), "UINF");
    // q is bound to no namespace; the name still loses it.
    EXPECT_EQ(Child(root, 1).name(), "DTIM");
    EXPECT_EQ(Child(root, 1).text(), "2");
}

// The two x attributes need different namespaces, because repeating one plain name is a syntax
// error in XML. Without their prefixes both are called x, and the one further right stays.
TEST_F(XmlLiteHelperTest, AttributesByLocalNameWithTheLaterOfOneNameWinning) {
    ASSERT_EQ(Read("<A xmlns:a=\"urn:a\" xmlns:b=\"urn:b\" z=\"1\" a:x=\"first\" b:x=\"second\""
                   " e=\"\" amp=\"&lt;&amp;\"/>"),
              0);
    const XmlNode::Attributes& attributes = root.attributes();
    EXPECT_EQ(attributes.at("x"), "second");
    EXPECT_EQ(attributes.at("z"), "1");
    EXPECT_EQ(attributes.at("e"), "");
    EXPECT_EQ(attributes.at("amp"), "<&");
    EXPECT_TRUE(root.children().empty());
}

// The name and child that Read puts into root beforehand have to be gone, although no element came
// to take their place.
TEST_F(XmlLiteHelperTest, EmptyFileGivesZeroAndAClearedRoot) {
    ASSERT_EQ(Read(""), 0);
    EXPECT_EQ(root.name(), "");
    EXPECT_TRUE(root.children().empty());
}

TEST_F(XmlLiteHelperTest, NonXmlFileGivesZeroAndAClearedRoot) {
    ASSERT_EQ(Read("VNTHIST1\x01\x02\x03 binary \xff\xfe junk"), 0);
    EXPECT_EQ(root.name(), "");
    EXPECT_TRUE(root.children().empty());
}

TEST_F(XmlLiteHelperTest, FileBrokenOffKeepsTheElementsReadWithTheirTexts) {
    ASSERT_EQ(Read("<?xml version=\"1.0\"?><A><B>1</B><C>2</C><D><F>3</F><G>4"), 0);
    EXPECT_EQ(root.name(), "A");
    ASSERT_EQ(root.children().size(), 3u);
    EXPECT_EQ(Child(root, 0).text(), "1");
    EXPECT_EQ(Child(root, 1).text(), "2");
    const XmlNode& d = Child(root, 2);
    EXPECT_EQ(d.name(), "D");
    // The file ends inside G, so the test leaves open whether G is kept. F was closed before the
    // end and has to be there.
    ASSERT_GE(d.children().size(), 1u);
    EXPECT_EQ(Child(d, 0).text(), "3");
}

// D was already open when the wrong end tag came, so it stays as a child, while F behind the error
// is not reached. Whether D keeps its text is not checked.
TEST_F(XmlLiteHelperTest, SyntaxErrorStopsReadingAndKeepsWhatCameBefore) {
    ASSERT_EQ(Read("<A><B>1</B><C>2</C><D>x</X><F>5</F></A>"), 0);
    ASSERT_EQ(root.children().size(), 3u);
    EXPECT_EQ(Child(root, 0).text(), "1");
    EXPECT_EQ(Child(root, 1).text(), "2");
    EXPECT_EQ(Child(root, 2).name(), "D");
    EXPECT_EQ(root.FindChild("F"), nullptr);
}

// Reading stops at the reference itself: B, closed before it, is kept, and C behind it is missing.
TEST_F(XmlLiteHelperTest, UndeclaredEntityStopsReading) {
    ASSERT_EQ(Read("<A><B>1</B>&unknown;<C>3</C></A>"), 0);
    EXPECT_EQ(root.name(), "A");
    EXPECT_NE(root.FindChild("B"), nullptr);
    EXPECT_EQ(root.FindChild("C"), nullptr);
}

// The bytes 0xFF and 0xFE cannot occur in UTF-8. What becomes of C, which holds them, is left
// open; B before it has to be kept and D behind it must not appear.
TEST_F(XmlLiteHelperTest, EncodingErrorStopsReading) {
    ASSERT_EQ(Read("<?xml version=\"1.0\" encoding=\"UTF-8\"?><A><B>1</B><C>\xff\xfe</C><D/></A>"),
              0);
    EXPECT_EQ(Child(root, 0).text(), "1");
    EXPECT_EQ(root.FindChild("D"), nullptr);
}

// Even a declaration without entities ends the reading. It stands before the root element, so
// nothing of the document is kept, and the result is still 0.
TEST_F(XmlLiteHelperTest, DocumentTypeDeclarationEndsReading) {
    ASSERT_EQ(Read("<?xml version=\"1.0\"?><!DOCTYPE A><A><B>1</B></A>"), 0);
    EXPECT_EQ(root.name(), "");
    EXPECT_TRUE(root.children().empty());
}

// The entities point outside the document, one at a file in the same folder and one at a local
// port. The empty root name shows that reading ends at the document type declaration, before the
// references in B and C are reached.
TEST_F(XmlLiteHelperTest, ExternalEntityIsNeitherFetchedNorExpanded) {
    const std::string secret = dir.Write("secret.txt", "TOPSECRET");
    ASSERT_EQ(
        Read("<?xml version=\"1.0\"?>\n<!DOCTYPE A [\n  <!ENTITY ext SYSTEM \"file://" + secret +
             "\">\n  <!ENTITY net SYSTEM \"http://127.0.0.1:9/x\">\n]>\n"
             "<A><B>&ext;</B><C>&net;</C></A>"),
        0);
    EXPECT_EQ(root.name(), "");
    EXPECT_TRUE(root.children().empty());
    EXPECT_EQ(root.text(), "");
}

TEST_F(XmlLiteHelperTest, EntityExpansionBombIsNotExpanded) {
    std::string document = "<?xml version=\"1.0\"?>\n<!DOCTYPE A [\n <!ENTITY l0 \"lol\">\n";
    // Each level refers ten times to the one below, so l9 stands for 10^9 copies of "lol", about
    // three billion characters.
    for (int i = 1; i < 10; ++i) {
        document += " <!ENTITY l" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j) {
            document += "&l" + std::to_string(i - 1) + ";";
        }
        document += "\">\n";
    }
    document += "]>\n<A>&l9;</A>";
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Read(document), 0);
    // Adds to the checks on the result: an expansion whose outcome was thrown away would still
    // show in the time taken.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(root.text(), "");
    EXPECT_TRUE(root.children().empty());
}

// ToCp932 supplies the bytes in the file, while the expected value is the original text, so the
// reader has to convert them back. N shows that reading goes on correctly behind the multi-byte
// characters.
TEST_F(XmlLiteHelperTest, ShiftJisDocumentIsDecoded) {
    const std::string text = "日本語の設定　ｶﾅ";
    ASSERT_EQ(Read("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><A><NAME>" + ToCp932(text) +
                   "</NAME><N>1</N></A>"),
              0);
    EXPECT_EQ(Child(root, 0).text(), text);
    EXPECT_EQ(Child(root, 1).text(), "1");
}

TEST_F(XmlLiteHelperTest, ShiftJisDeclarationAcceptsTheWindowsExtensions) {
    // Circled digits and 髙 exist in code page 932 only, not in JIS X 0208.
    const std::string text = "①髙橋";
    // The encoding name is in lower case here and written Shift_JIS in the test above, so its case
    // must not matter.
    ASSERT_EQ(Read("<?xml version=\"1.0\" encoding=\"shift_jis\"?><A>" + ToCp932(text) + "</A>"),
              0);
    EXPECT_EQ(root.text(), text);
}

TEST_F(XmlLiteHelperTest, EightBitEncodingsAreDecoded) {
    // "日本" in EUC-JP, and "é" in ISO-8859-1.
    ASSERT_EQ(Read("<?xml version=\"1.0\" encoding=\"EUC-JP\"?><A>\xC6\xFC\xCB\xDC</A>"), 0);
    EXPECT_EQ(root.text(), "日本");
    ASSERT_EQ(Read("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><A>caf\xE9</A>"), 0);
    EXPECT_EQ(root.text(), "café");
}

// The encoding is declared before the root element, so one that cannot be decoded leaves no
// element to keep.
TEST_F(XmlLiteHelperTest, UnknownEncodingEndsReading) {
    ASSERT_EQ(Read("<?xml version=\"1.0\" encoding=\"X-NO-SUCH\"?><A>1</A>"), 0);
    EXPECT_EQ(root.name(), "");
}

// The documents break different rules, among them a two-byte character cut off after 0x81, an
// undeclared entity and a prefix bound to an empty namespace name. Each has to return 0 and write
// nothing to standard error.
TEST_F(XmlLiteHelperTest, BrokenDocumentsPrintNothing) {
    const std::vector<std::string> documents = {
        "<A><B>1</X></A>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><A>\xff</A>",
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><A>\x81</A>",
        "<?xml version=\"1.0\" encoding=\"X-NO-SUCH\"?><A/>",
        "<!DOCTYPE A SYSTEM \"http://127.0.0.1:9/a.dtd\"><A/>",
        "<A>&undefined;</A>",
        "<A xmlns:p=\"\"><p:B/></A>",
        "not xml at all",
    };
    for (const std::string& document : documents) {
        // The test framework allows one capture of standard error at a time, so each round has to
        // end its own before the next begins.
        testing::internal::CaptureStderr();
        const std::int32_t result = Read(document);
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, 0) << document;
        EXPECT_EQ(printed, "") << document;
    }
}

// The root may be cleared only once the file has been opened, or the name KEEP would be lost.
TEST_F(XmlLiteHelperTest, MissingFileGives3020AndLeavesTheRootAlone) {
    root.setName("KEEP");
    EXPECT_EQ(XmlLiteHelper().ReadFile(dir.File("missing.xml"), root), 3020);
    EXPECT_EQ(root.name(), "KEEP");
}

TEST_F(XmlLiteHelperTest, FolderGives3020) {
    EXPECT_EQ(XmlLiteHelper().ReadFile(dir.path().string(), root), 3020);
}

// A null path has a code of its own, apart from the 3020 for a path that cannot be opened.
TEST_F(XmlLiteHelperTest, NullPathGives3000) {
    root.setName("KEEP");
    EXPECT_EQ(XmlLiteHelper().ReadFile(static_cast<const char*>(nullptr), root), 3000);
    EXPECT_EQ(root.name(), "KEEP");
}

// Records what the reader reports, as "begin", "+NAME", "-NAME", "end".
class RecordingListener : public XmlLiteReadListner {
  public:
    void OnReadBegin() override { events.push_back("begin"); }
    void OnElementStart(XmlNode& node) override {
        // The @ marks an element that has attributes when it opens, so these have to be set before
        // this call, unlike text and children.
        events.push_back("+" + node.name() + (node.attributes().empty() ? "" : "@"));
        // Text and children are not there yet when an element opens.
        EXPECT_TRUE(node.text().empty());
        EXPECT_TRUE(node.children().empty());
    }
    // Appends the text to the name, so "-B1" shows that B had its text by the time it closed.
    void OnElementEnd(XmlNode& node) override { events.push_back("-" + node.name() + node.text()); }
    void OnReadEnd() override { events.push_back("end"); }

    std::vector<std::string> events;
};

TEST(XmlLiteHelperListenerTest, ReportsBeginElementsAndEndInDocumentOrder) {
    TempDir dir;
    // The test keeps its own pointer, because the helper is a temporary that is gone before the
    // events are compared.
    auto listener = std::make_shared<RecordingListener>();
    XmlNode root;
    ASSERT_EQ(XmlLiteHelper(listener).ReadFile(
                  dir.Write("a.xml", "<A><B k=\"v\">1</B><E/><F></F></A>"), root),
              0);
    // E, written as an empty element, has to report an end just like F, which has an end tag in
    // the document.
    const std::vector<std::string> expected = {"begin", "+A", "+B@", "-B1", "+E",
                                               "-E",    "+F", "-F",  "-A",  "end"};
    EXPECT_EQ(listener->events, expected);
}

// B is complete, but C and A are never closed, so the test leaves open whether they get end
// events. It requires that begin comes first and end comes last.
TEST(XmlLiteHelperListenerTest, ReadEndFollowsAStopAtASyntaxError) {
    TempDir dir;
    auto listener = std::make_shared<RecordingListener>();
    XmlNode root;
    ASSERT_EQ(XmlLiteHelper(listener).ReadFile(dir.Write("a.xml", "<A><B>1</B><C>"), root), 0);
    ASSERT_FALSE(listener->events.empty());
    EXPECT_EQ(listener->events.front(), "begin");
    EXPECT_EQ(listener->events.back(), "end");
}

// Not even "begin" may be reported, so a listener that sees it knows that the file was opened.
TEST(XmlLiteHelperListenerTest, NothingIsReportedWhenTheFileCannotBeOpened) {
    TempDir dir;
    auto listener = std::make_shared<RecordingListener>();
    XmlNode root;
    EXPECT_EQ(XmlLiteHelper(listener).ReadFile(dir.File("missing"), root), 3020);
    EXPECT_TRUE(listener->events.empty());
}

// What reading the document in memory read, and how it ended.
struct Reading {
    XmlNode root;
    XmlReadEnd end;
};

Reading ReadInMemory(std::string_view document) {
    Reading reading;
    XmlLiteHelper reader;
    EXPECT_EQ(reader.ReadBytes(document, reading.root), 0);
    reading.end = reader.readEnd();
    return reading;
}

std::string Attributes(std::size_t count, const char* prefix = "a") {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += " " + std::string(prefix) + std::to_string(i) + "=\"v\"";
    }
    return text;
}

TEST(XmlLiteHelperEndTest, AWholeDocumentEndsWithNoStop) {
    const Reading reading = ReadInMemory("<?xml version=\"1.0\"?><A><B>1</B></A>\n");
    EXPECT_EQ(reading.end.stop, XmlStop::None);
    EXPECT_EQ(reading.end.openElements, 0u);
}

struct StopCase {
    const char* label;
    std::string document;
    XmlStop stop;
    std::size_t openElements;
    std::size_t children;  // of the document element
};

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.label;
}

class XmlStopTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(XmlStopTest, TellsWhyAndWhereReadingStopped) {
    const Reading reading = ReadInMemory(GetParam().document);
    EXPECT_EQ(reading.end.stop, GetParam().stop);
    EXPECT_EQ(reading.end.openElements, GetParam().openElements);
    EXPECT_EQ(reading.root.children().size(), GetParam().children);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, XmlStopTest,
    ::testing::Values(
        StopCase{"between children", "<A><B>1</B><C>2</C><x", XmlStop::SyntaxError, 1, 2},
        StopCase{"inside a child", "<A><B>1</B><C><D>2</D><E>3</F>", XmlStop::SyntaxError, 3, 2},
        StopCase{"after the document element", "<A><B/></A><A/>", XmlStop::SyntaxError, 0, 1},
        StopCase{"empty", "", XmlStop::SyntaxError, 0, 0},
        StopCase{"document type", "<!DOCTYPE A><A><B/></A>", XmlStop::DocumentType, 0, 0},
        // libxml2 would take in the declarations even after the error silenced the reader.
        StopCase{"document type after a broken declaration",
                 "<?xml versi\x7fn=\"1.0\"?><!DOCTYPE H [<!ENTITY e \"x\">]><H>&e;</H>",
                 XmlStop::SyntaxError, 0, 0},
        StopCase{"a declaration inside the document", "<A><B/><!ENTITY e \"x\"><C/></A>",
                 XmlStop::DocumentType, 1, 1},
        StopCase{"64 attributes are read", "<A" + Attributes(64) + "><B/></A>", XmlStop::None, 0,
                 1},
        StopCase{"65 attributes", "<A><B/><C" + Attributes(65) + "/><D/></A>",
                 XmlStop::TooManyAttributes, 1, 1},
        StopCase{"65 namespace declarations in the document",
                 "<A xmlns:n0=\"u0\"><B/>" +
                     [] {
                         std::string elements;
                         for (int i = 1; i < 65; ++i) {
                             elements += "<C xmlns:n" + std::to_string(i) + "=\"u\"/>";
                         }
                         return elements;
                     }() +
                     "</A>",
                 XmlStop::TooManyAttributes, 1, 64},
        StopCase{"an attribute value over the limit",
                 "<A><B k=\"" + std::string(xml_limits::kMaxTextLength + 1, 'v') + "\"/></A>",
                 XmlStop::TextTooLong, 1, 0},
        StopCase{"a text over the limit",
                 "<A><B>1</B><C>" + std::string(xml_limits::kMaxTextLength + 1, 't') + "</C></A>",
                 XmlStop::TextTooLong, 2, 2},
        StopCase{"a text at the limit",
                 "<A><C>" + std::string(xml_limits::kMaxTextLength, 't') + "</C></A>",
                 XmlStop::None, 0, 1},
        StopCase{"UTF-16", std::string("\xFF\xFE<\0A\0/\0>\0", 10), XmlStop::Encoding, 0, 0},
        StopCase{"UTF-7", "<?xml version=\"1.0\" encoding=\"UTF-7\"?><A/>", XmlStop::Encoding, 0,
                 0},
        StopCase{"ISO-2022-JP", "<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?><A/>",
                 XmlStop::Encoding, 0, 0},
        // libxml2 switches to it although the missing blank is an error that silences the
        // reader, and would parse on in it.
        StopCase{"UTF-7 in a broken declaration", "<?xml version=\"1.0\"encoding='UTF-7'?><A/>",
                 XmlStop::Encoding, 0, 0},
        StopCase{"UTF-16 without a byte-order mark", std::string("<\0?\0x\0m\0l\0", 10),
                 XmlStop::Encoding, 0, 0}));

TEST(XmlLiteHelperEndTest, OneElementMoreThanTheLimitStopsReadingThere) {
    std::string document = "<A>";
    for (std::size_t i = 1; i < xml_limits::kMaxElements; ++i) {
        document += "<b/>";
    }
    const Reading full = ReadInMemory(document + "</A>");
    EXPECT_EQ(full.end.stop, XmlStop::None);
    EXPECT_EQ(full.root.children().size(), xml_limits::kMaxElements - 1);
    const Reading over = ReadInMemory(document + "<b/></A>");
    EXPECT_EQ(over.end.stop, XmlStop::TooManyElements);
    EXPECT_EQ(over.root.children().size(), xml_limits::kMaxElements - 1);
}

// libxml2 on its own stops a document that is not UTF-8 after 10,000,000 bytes; the plain
// form of an enciphered history may be 16 MiB.
TEST(XmlLiteHelperEndTest, ADocumentUpToSixteenMebibytesInShiftJisIsReadWhole) {
    std::string document = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><H>";
    const std::string element = "<K>" + ToCp932("設定") + std::string(994, 'A') + "</K>";
    while (document.size() + element.size() + 4 <= history_limits::kMaxPlainBytes) {
        document += element;
    }
    document += "</H>";
    const Reading reading = ReadInMemory(document);
    EXPECT_EQ(reading.end.stop, XmlStop::None);
    ASSERT_GT(reading.root.children().size(), 16'000u);
    EXPECT_EQ(reading.root.children().back()->text(), "設定" + std::string(994, 'A'));
}

TEST(XmlLiteHelperEndTest, RefusedEncodingIsNamed) {
    EXPECT_EQ(ReadInMemory("<?xml version=\"1.0\" encoding=\"UTF-7\"?><A/>").end.encoding, "UTF-7");
}

TEST(XmlLiteHelperEndTest, TheEncodingsOfHistoriesAreRead) {
    for (const char* encoding :
         {"Shift_JIS", "SJIS", "CP932", "windows-31j", "EUC-JP", "ISO-8859-1", "ISO-8859-15",
          "windows-1252", "US-ASCII", "UTF-8"}) {
        const Reading reading = ReadInMemory("<?xml version=\"1.0\" encoding=\"" +
                                             std::string(encoding) + "\"?><A><B>x</B></A>");
        EXPECT_EQ(reading.end.stop, XmlStop::None) << encoding;
        EXPECT_EQ(reading.root.children().size(), 1u) << encoding;
    }
}

// libxml2 compares every attribute of an element with every other one and every prefixed
// name with every namespace in scope: 200,000 attributes took 105 seconds. Past the limits
// reading stops before the element, so that the time follows the document's length.
TEST(XmlLiteHelperEndTest, ManyAttributesOrNamespacesCostTimeInProportionOnly) {
    const std::vector<std::string> documents = {
        "<A><B>1</B><C" + Attributes(200'000) + "/></A>",
        "<A><B>1</B><C" + Attributes(200'000, "xmlns:p") + "/></A>",
        "<A><B>1</B>" +
            [] {
                std::string many;
                for (int i = 0; i < 200'000; ++i) {
                    many += "<x:C xmlns:n" + std::to_string(i % 60) + "=\"u\" x:a=\"1\"/>";
                }
                return many;
            }() +
            "</A>",
    };
    for (const std::string& document : documents) {
        const auto start = std::chrono::steady_clock::now();
        const Reading reading = ReadInMemory(document);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
        EXPECT_EQ(reading.end.stop, XmlStop::TooManyAttributes);
        ASSERT_GE(reading.root.children().size(), 1u);
        EXPECT_EQ(reading.root.children().front()->text(), "1");
    }
}

// libxml2 reports a start tag before it finds its end: one cut short is no element.
TEST(XmlLiteHelperEndTest, AStartTagCutShortIsNotAnElement) {
    for (const char* document : {"<A><B>1</B><SE", "<A><B>1</B><SER a=\"1\"", "<A><B>1</B><S/"}) {
        const Reading reading = ReadInMemory(document);
        EXPECT_EQ(reading.root.children().size(), 1u) << document;
        EXPECT_EQ(reading.end.openElements, 1u) << document;
    }
}

// A text is taken when the markup after it was read whole: one that an error ends might be
// cut short (by the end of the document, a broken character, a stray '<'), and is never
// taken for a whole value.
TEST(XmlLiteHelperEndTest, ATextIsTakenOnlyWhenWhatFollowsItWasReadWhole) {
    const auto firstText = [](std::string_view document) {
        const Reading reading = ReadInMemory(document);
        return reading.root.children().empty() ? std::string("(none)")
                                               : reading.root.children().front()->text();
    };
    EXPECT_EQ(firstText("<A><B>whole</B>"), "whole");
    EXPECT_EQ(firstText("<A><B>whole<C/>"), "whole");
    EXPECT_EQ(firstText("<A><B>whole<!-- c -->"), "whole");
    EXPECT_EQ(firstText("<A><B>whole</B"), "");
    EXPECT_EQ(firstText("<A><B>whole</X></A>"), "");
    EXPECT_EQ(firstText("<A><B>cut sho"), "");
    EXPECT_EQ(firstText("<A><B>cut&amp"), "");
    EXPECT_EQ(firstText("<A><B>AAAA<?broken</B></A>"), "");
    EXPECT_EQ(firstText("<?xml version=\"1.0\" encoding=\"UTF-8\"?><A><B>ab\xff</B></A>"), "");
}

class ThrowingListener : public XmlLiteReadListner {
  public:
    void OnElementStart(XmlNode& node) override {
        if (node.name() == "C") {
            throw std::runtime_error("listener");
        }
    }
};

// Nothing is thrown through libxml2's C frames: it comes out of ReadBytes once the parser
// has stopped.
TEST(XmlLiteHelperEndTest, WhatAListenerThrowsComesOutOfTheRead) {
    XmlLiteHelper reader(std::make_shared<ThrowingListener>());
    XmlNode root;
    EXPECT_THROW(reader.ReadBytes("<A><B/><C/><D/></A>", root), std::runtime_error);
    EXPECT_EQ(root.FindChild("D"), nullptr);
}

TEST(XmlLiteHelperEndTest, ReadFileReadsOnlyRegularFilesUpToTheLimit) {
    TempDir dir;
    XmlNode root;
    EXPECT_EQ(XmlLiteHelper().ReadFile("/dev/zero", root), 3020);
    const std::string large = dir.Write("large.xml", "<A/>");
    std::filesystem::resize_file(large, history_limits::kMaxPlainBytes + 1);
    EXPECT_EQ(XmlLiteHelper().ReadFile(large, root), 3020);
}

}  // namespace
}  // namespace vonnet
