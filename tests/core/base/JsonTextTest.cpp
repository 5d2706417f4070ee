// The JSON every program writes: strings anywhere in a value made valid UTF-8, keys and the
// other values untouched, all on one line.
#include "core/base/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace vonnet {
namespace {

TEST(JsonText, EveryStringOfTheValueIsMadeValidUtf8) {
    OrderedJson value;
    value["top"] = "a\xED\xA0\x80z";  // a surrogate: one U+FFFD per byte
    value["list"] = OrderedJson::array({"ok", "\xE3\x81", 7, nullptr});
    value["inner"] = {{"deep", OrderedJson::array({{{"text", "\xC0\xAF"}}})}, {"flag", true}};
    value["fine"] = "日本語\n";
    EXPECT_EQ(DumpJsonText(value),
              "{\"top\":\"a\uFFFD\uFFFD\uFFFDz\",\"list\":[\"ok\",\"\uFFFD\",7,null],"
              "\"inner\":{\"deep\":[{\"text\":\"\uFFFD\uFFFD\"}],\"flag\":true},"
              "\"fine\":\"日本語\\n\"}");
    MakeJsonTextsValid(value);
    EXPECT_EQ(value["list"][1], "\uFFFD");
    EXPECT_EQ(value["fine"], "日本語\n");
}

TEST(JsonText, KeysKeepTheirOrderAndTheTextHasNoLineBreak) {
    OrderedJson value;
    value["z"] = 1;
    value["a"] = "line\r\nbreak";
    const std::string text = DumpJsonText(value);
    EXPECT_EQ(text, "{\"z\":1,\"a\":\"line\\r\\nbreak\"}");
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace vonnet
