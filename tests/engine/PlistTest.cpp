/*
 * Checks reading and writing of XML property lists as trees of Value objects. One fixed sample
 * covers the element kinds on the reading side, and maps and vectors written to a temporary
 * directory must read back equal. Malformed input has to give an empty container and a log line,
 * which LogCapture collects for the test to search.
 */
#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "support/TempDir.h"

namespace {

using engine::FileUtils;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// Besides ordinary values this holds the awkward cases: an integer beyond 32 bits, a string of
// spaces only, a self-closed string, data broken over two lines, and a last key that has no value.
constexpr const char* kSample = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>GameName</key>
    <string>Egg &amp; Paint</string>
    <key>LevelsCount</key>
    <integer>60</integer>
    <key>Big</key>
    <integer>5000000000</integer>
    <key>Scale</key>
    <real>0.75</real>
    <key>promo</key>
    <true/>
    <key>hidden</key>
    <false/>
    <key>spaces</key>
    <string>  </string>
    <key>empty</key>
    <string/>
    <key>blob</key>
    <data>
    SGVs
    bG8=
    </data>
    <key>languages</key>
    <array>
        <string>en</string>
        <string>pt_BR</string>
    </array>
    <key>object01</key>
    <dict>
        <key>properties</key>
        <dict>
            <key>xPos</key>
            <integer>-12</integer>
            <key>color1</key>
            <string>255, 10, 0</string>
        </dict>
    </dict>
    <key>dangling</key>
</dict>
</plist>
)";

TEST(Plist, ReadsEveryKindOfValue) {
    const ValueMap map = FileUtils::getValueMapFromData(kSample);
    EXPECT_EQ(map.at("GameName").asString(), "Egg & Paint");
    EXPECT_EQ(map.at("LevelsCount").getType(), Value::Type::INTEGER);
    EXPECT_EQ(map.at("LevelsCount").asInt(), 60);
    // 5000000000 is above the 32-bit limit of 2147483647, so it is read as a double, which holds
    // it exactly.
    EXPECT_DOUBLE_EQ(map.at("Big").asDouble(), 5000000000.0);
    EXPECT_FLOAT_EQ(map.at("Scale").asFloat(), 0.75f);
    EXPECT_TRUE(map.at("promo").asBool());
    EXPECT_FALSE(map.at("hidden").asBool());
    // White space inside a string element is content and must not be trimmed, unlike the
    // indentation between elements.
    EXPECT_EQ(map.at("spaces").asString(), "  ");
    EXPECT_EQ(map.at("empty").asString(), "");
    EXPECT_EQ(map.at("blob").asString(), "Hello");
    // This reference and props below point into map, so map has to stay alive while they are used.
    const ValueVector& languages = map.at("languages").asValueVector();
    ASSERT_EQ(languages.size(), 2u);
    EXPECT_EQ(languages[1].asString(), "pt_BR");
    const ValueMap& props = map.at("object01").asValueMap().at("properties").asValueMap();
    EXPECT_EQ(props.at("xPos").asInt(), -12);
    EXPECT_EQ(props.at("color1").asString(), "255, 10, 0");
    EXPECT_EQ(map.count("dangling"), 0u);  // a key with no value adds nothing
    EXPECT_EQ(map.count("AutoUpdaterKey"), 0u);
}

TEST(Plist, RoundTripThroughAFile) {
    support::TempDir dir;
    // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an
    // int before the minus is applied. The empty string, vector and map are there since an empty
    // element could easily be lost on the way.
    ValueMap original{
        {"text", Value("a <b> & \"c\"\n  line")},
        {"unicode", Value("Übung ✓")},
        {"empty", Value("")},
        {"int", Value(-2147483647 - 1)},
        {"real", Value(0.1)},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"list", Value(ValueVector{Value(1), Value("two"), Value(ValueVector{}), Value(ValueMap{})})},
        {"nested", Value(ValueMap{{"deeper", Value(ValueMap{{"k", Value(3.5)}})}})},
    };
    const std::string path = (dir.path() / "round.plist").string();
    ASSERT_TRUE(FileUtils::getInstance()->writeValueMapToFile(original, path));
    EXPECT_EQ(FileUtils::getInstance()->getValueMapFromFile(path), original);

    // Floats come back as doubles holding the same float; nulls are left out.
    ValueMap lossy{{"f", Value(0.3f)}, {"nothing", Value()}};
    ASSERT_TRUE(FileUtils::getInstance()->writeValueMapToFile(lossy, path));
    const ValueMap back = FileUtils::getInstance()->getValueMapFromFile(path);
    // Widening a float to double is exact, so narrowing it again gives the same float and plain
    // equality is enough.
    EXPECT_EQ(back.at("f").asFloat(), 0.3f);
    EXPECT_EQ(back.count("nothing"), 0u);

    // Bytes XML cannot hold as text still come back exactly.
    static constexpr char kAwkward[] = "line\r\nnul\0ctl\x01" "bad\xC3" "(";
    // The explicit length keeps the bytes after the embedded NUL, and the - 1 drops the literal's
    // own terminator. The literal is split after \x01 because the letters b, a and d would
    // otherwise be read as more hex digits. The byte C3 followed by a bracket is not valid UTF-8.
    const std::string awkward(kAwkward, sizeof kAwkward - 1);
    const ValueMap bytes{{"scrambled", Value(awkward)}, {"plain", Value("tab\tand\nnewline")}};
    ASSERT_TRUE(FileUtils::getInstance()->writeValueMapToFile(bytes, path));
    EXPECT_EQ(FileUtils::getInstance()->getValueMapFromFile(path), bytes);
    // Tabs and newlines are legal XML text, so such a string must appear in the file as it is and
    // not in an encoded form.
    EXPECT_NE(dir.read("round.plist").find("<string>tab\tand\nnewline</string>"), std::string::npos);

    const ValueVector array{Value("code"), Value(ValueMap{{"name", Value("Deutsch")}})};
    ASSERT_TRUE(FileUtils::getInstance()->writeValueVectorToFile(array, path));
    EXPECT_EQ(FileUtils::getInstance()->getValueVectorFromFile(path), array);
}

TEST(Plist, WrongRootOrBrokenInputGivesEmptyAndALogLine) {
    // 20000 arrays opened and never closed. A reader that recursed without a limit could run out
    // of stack here; the expected result is an ordinary failure.
    const std::string deep = [] {
        std::string s;
        for (int i = 0; i < 20000; ++i) s += "<array>";
        return s;
    }();
    struct Case {
        std::string xml;
        // Chooses the reader to call. The first two cases are well formed but have the other kind
        // of root, so the type of the root is what makes them fail.
        bool wantMap;
    };
    const Case cases[] = {
        {"<plist><array><string>a</string></array></plist>", true},
        {"<plist><dict><key>a</key><string>b</string></dict></plist>", false},
        {"<plist><dict><key>a</key><string>b</string>", true},  // truncated
        {"not xml at all", true},
        {"", false},
        {"<plist></plist>", true},
        {"<plist>" + deep + "</plist>", false},
    };
    for (const Case& c : cases) {
        // The nested case is over 140000 characters long, so the trace shows only the start of the
        // input.
        SCOPED_TRACE(c.xml.substr(0, 60));
        // A new capture for each case keeps a line logged by an earlier one from satisfying this
        // check.
        engine::LogCapture capture;
        if (c.wantMap)
            EXPECT_TRUE(FileUtils::getValueMapFromData(c.xml).empty());
        else
            EXPECT_TRUE(FileUtils::getValueVectorFromData(c.xml).empty());
        EXPECT_TRUE(capture.contains("property list"));
    }
    engine::LogCapture capture;
    EXPECT_TRUE(FileUtils::getInstance()->getValueMapFromFile("no/such.plist").empty());
    // For a missing file the log must name the path that was asked for.
    EXPECT_TRUE(capture.contains("no/such.plist"));
}

TEST(Plist, BareDictionaryWithoutPlistElementIsAccepted) {
    const ValueMap map = FileUtils::getValueMapFromData("<dict><key>0</key><array><string>1,2</string></array></dict>");
    ASSERT_EQ(map.count("0"), 1u);
    EXPECT_EQ(map.at("0").asValueVector().at(0).asString(), "1,2");
}

} // namespace
