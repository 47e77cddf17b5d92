#include "text/Translator.h"

#include "core/Debugger.h"
#include "core/Shared.h"
#include "engine/Log.h"
#include "support/FrameworkState.h"

#include <gtest/gtest.h>

namespace {

using zl::Translator;

class TranslatorFiles : public support::FrameworkStateTest {
protected:
    void SetUp() override {
        FrameworkStateTest::SetUp();
        tr.addSearchPath("zllang");
        tr.addSearchPath("lang");
    }
    Translator tr;
};

TEST_F(TranslatorFiles, EarlierFolderWinsAndHintsDefault) {
    writeAsset("zllang/xx.json", R"({"SAME": "framework", "ONLY_ZL": "z"})");
    writeAsset("lang/xx.json", R"({"SAME": "game", "ONLY_GAME": "g"})");
    writeAsset("lang/xx.cfg",
               R"({"labels": {"SAME": {"fontSize": 30}, "BIG": {"scale": 2, "offsetX": 3, "offsetY": -4},
                              "*": {"scale": 0.5}}})");
    ASSERT_TRUE(tr.setLanguage("xx"));
    EXPECT_TRUE(tr.isLoaded());
    EXPECT_EQ(tr.getLanguage(), "xx");

    const Translator::Result same = tr["SAME"];
    EXPECT_EQ(same.text, "framework");
    EXPECT_FLOAT_EQ(same.scale, 1.f);  // an entry without "scale" scales by 1
    EXPECT_FLOAT_EQ(same.fontSize, 30.f);
    EXPECT_EQ(tr["ONLY_GAME"].text, "g");

    const Translator::Result big = tr["BIG"];
    EXPECT_EQ(big.text, "BIG");  // no text: the key itself
    EXPECT_FLOAT_EQ(big.fontSize, -1.f);
    EXPECT_FLOAT_EQ(big.offsetX, 3.f);
    EXPECT_FLOAT_EQ(big.offsetY, -4.f);

    const Translator::Result none = tr["ONLY_ZL"];
    EXPECT_FLOAT_EQ(none.scale, -1.f);
    EXPECT_FLOAT_EQ(none.fontSize, -1.f);
    EXPECT_FLOAT_EQ(none.offsetX, 0.f);

    ASSERT_NE(tr.getDefaultHints(), nullptr);
    EXPECT_FLOAT_EQ(tr.getDefaultHints()->scale, 0.5f);
    EXPECT_EQ(tr.getAsJson(), R"({"ONLY_GAME":"g","ONLY_ZL":"z","SAME":"framework"})");
    EXPECT_EQ(tr("ONLY", "ZL").text, "z");
}

TEST_F(TranslatorFiles, BeforeAnyLanguageEveryKeyReadsKey) {
    EXPECT_EQ(tr["ANYTHING"].text, "key");
    writeAsset("lang/yy.json", R"({"key": "Schlüssel"})");
    EXPECT_FALSE(tr.setLanguage("yy"));  // zllang has neither .json nor .ini
    EXPECT_EQ(tr["ANYTHING"].text, "Schlüssel");
    EXPECT_FALSE(tr.isLoaded());
}

struct Acceptance {
    const char* name;
    std::vector<std::pair<const char*, const char*>> files;
    bool accepted;
};

void PrintTo(const Acceptance& a, std::ostream* os) { *os << a.name; }

class TranslatorAcceptance : public TranslatorFiles, public ::testing::WithParamInterface<Acceptance> {};

TEST_P(TranslatorAcceptance, FollowsTheLastFolder) {
    for (const auto& [path, text] : GetParam().files) writeAsset(path, text);
    EXPECT_EQ(tr.setLanguage("ab"), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Translator, TranslatorAcceptance,
    ::testing::Values(
        Acceptance{"JsonInBoth", {{"zllang/ab.json", R"({"a":"1"})"}, {"lang/ab.json", R"({"b":"2"})"}}, true},
        Acceptance{"IniInFirstJsonInLast", {{"zllang/ab.ini", "a = 1"}, {"lang/ab.json", R"({"b":"2"})"}}, true},
        Acceptance{"JsonOnlyInLast", {{"lang/ab.json", R"({"b":"2"})"}}, false},
        Acceptance{"JsonOnlyInLastButIniToo", {{"lang/ab.json", R"({"b":"2"})"}, {"lang/ab.ini", "b = 3"}}, true},
        Acceptance{"JsonOnlyInFirst", {{"zllang/ab.json", R"({"a":"1"})"}}, false},
        Acceptance{"ResAlone", {{"zllang/ab.res", "a 1"}, {"lang/ab.res", "b 2"}}, false},
        Acceptance{"CorruptJsonFallsToIni",
                   {{"zllang/ab.json", R"({"a":"1"})"}, {"lang/ab.json", R"({"b":"unterminated)"},
                    {"lang/ab.ini", "b = 3"}},
                   true},
        Acceptance{"CorruptJsonWithoutIni", {{"zllang/ab.json", R"({"a":"1"})"}, {"lang/ab.json", R"({"b":"x)"}},
                   false},
        Acceptance{"NonStringMember", {{"zllang/ab.json", R"({"a":"1"})"}, {"lang/ab.json", R"({"b":2})"}}, false},
        Acceptance{"EmptyJsonFile", {{"zllang/ab.json", R"({"a":"1"})"}, {"lang/ab.json", ""}}, false},
        Acceptance{"BadCfgStillAccepted",
                   {{"zllang/ab.json", R"({"a":"1"})"}, {"lang/ab.json", R"({"b":"2"})"},
                    {"lang/ab.cfg", R"({"labels": {"b": "not an object"}})"}},
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TranslatorFiles, RefusedJsonKeepsNoneOfItsMembers) {
    writeAsset("zllang/cc.json", R"({"a":"1"})");
    writeAsset("lang/cc.json", R"({"b":"2", "c":3})");
    writeAsset("lang/cc.ini", "c = three");
    engine::LogCapture log;
    ASSERT_TRUE(tr.setLanguage("cc"));
    EXPECT_TRUE(log.contains("Translator: could not load file (lang/cc.json)"));
    EXPECT_EQ(tr["b"].text, "b");  // the partly read file left nothing behind
    EXPECT_EQ(tr["c"].text, "three");
}

TEST_F(TranslatorFiles, BadCfgIsLoggedAndItsHintsStayDefault) {
    writeAsset("zllang/dd.json", R"({"a":"1"})");
    writeAsset("lang/dd.json", R"({"b":"2"})");
    writeAsset("lang/dd.cfg", R"({"labels": {"a": {"scale": 3}, "b": {"scale": "big"}}})");
    engine::LogCapture log;
    ASSERT_TRUE(tr.setLanguage("dd"));
    EXPECT_TRUE(log.contains("translator: bad .cfg file: lang/dd.cfg"));
    EXPECT_FLOAT_EQ(tr["a"].scale, -1.f);
    EXPECT_TRUE(log.contains("No zllang/dd.cfg file"));
}

TEST_F(TranslatorFiles, ResLinesFollowTheirRules) {
    writeAsset("zllang/ee.res",
               "   indented first line is ignored\r\n"
               "TITLE Hello\r\n"
               "  world\n"
               "\n"
               "  again\n"
               "# comment\n"
               "; comment too\n"
               "EMPTY\n"
               "SPACED   \t several   words  \n"
               "TITLE second definition loses\n"
               "  but its continuation joins the first\n"
               "CR a\rb\n");
    writeAsset("zllang/ee.json", R"({"TITLE":"json loses"})");
    writeAsset("lang/ee.json", "{}");
    ASSERT_TRUE(tr.setLanguage("ee"));
    EXPECT_EQ(tr["TITLE"].text, "Hello\nworld\n \nagain\nbut its continuation joins the first");
    EXPECT_EQ(tr["EMPTY"].text, "");
    EXPECT_EQ(tr["SPACED"].text, "several   words");
    EXPECT_EQ(tr["CR"].text, "ab");
    EXPECT_EQ(tr["indented"].text, "indented");
}

TEST_F(TranslatorFiles, IniLinesFollowTheirRules) {
    writeAsset("lang/ff.ini",
               "[section]\n"
               "PLAIN = text here\n"
               "NOSPACE =text\n"
               "TWO =  two blanks\n"
               "NEWLINE = one\\ntwo\n"
               "JOINED=value\n"
               "BARE =\n"
               "NOEQ just words\n"
               "MULTI = first\n"
               "    second\\n\n");
    ASSERT_TRUE(tr.setLanguage("ff"));
    EXPECT_EQ(tr["PLAIN"].text, "text here");
    EXPECT_EQ(tr["NOSPACE"].text, "text");
    EXPECT_EQ(tr["TWO"].text, " two blanks");
    EXPECT_EQ(tr["NEWLINE"].text, "one\r\ntwo");
    EXPECT_EQ(tr["JOINED=value"].text, "");
    EXPECT_EQ(tr["BARE"].text, "");
    EXPECT_EQ(tr["NOEQ"].text, "just words");
    EXPECT_EQ(tr["MULTI"].text, "first\nsecond\\n");
    EXPECT_EQ(tr["[section]"].text, "[section]");
}

TEST_F(TranslatorFiles, LabelsModeStoresEveryKeyAsItsText) {
    zl::Debugger::languageOnOff = true;
    zl::Debugger::languageText = "labels";
    writeAsset("lang/gg.json", R"({"HELLO": "Hallo"})");
    writeAsset("lang/gg.ini", "");
    ASSERT_TRUE(tr.setLanguage("gg"));
    EXPECT_EQ(tr["HELLO"].text, "HELLO");
}

TEST_F(TranslatorFiles, JsonOfTextsLeavesOutBrokenUtf8) {
    writeAsset("lang/hh.ini", "GOOD = ok\nBAD = cut \xC3\n");
    ASSERT_TRUE(tr.setLanguage("hh"));
    EXPECT_EQ(tr.getAsJson(), R"({"GOOD":"ok"})");
}

TEST_F(TranslatorFiles, ResultsConvertAndTheGlobalTranslatorAnswersThem) {
    writeAsset("lang/ii.ini", "K = v");
    zl::tr.addSearchPath("lang");
    ASSERT_TRUE(zl::tr.setLanguage("ii"));
    const Translator::Result r("K");
    const std::string& text = r;
    EXPECT_EQ(text, "v");
    EXPECT_STREQ(static_cast<const char*>(zl::tr["K"]), "v");
    EXPECT_EQ(Translator::emptyResult.text, "");
    EXPECT_FLOAT_EQ(Translator::emptyResult.scale, -1.f);
}

TEST(GetFont, ReplacesFontsPerLanguage) {
    struct Case {
        const char* font;
        const char* language;
        const char* expected;
    };
    const Case cases[] = {
        {"zlfonts/DAVirIror-Bold.ttf", "vi", "zlfonts/NotoSans-Regular.ttf"},
        {"zlfonts/NotoSans-Bold.ttf", "vi", "zlfonts/NotoSans-Bold.ttf"},
        {"zlfonts/DAVirIror-Bold.ttf", "cs", "zlfonts/DAVirIror-Bold.ttf"},
        {"zlfonts/NotoSans-Bold.ttf", "zh", "zlfonts/DroidSansFallback.ttf"},
        {"zlfonts/DAVirIror-Bold.ttf", "ja", "zlfonts/DroidSansFallback.ttf"},
    };
    for (const Case& c : cases) EXPECT_EQ(getFont(c.font, c.language), c.expected) << c.font << " " << c.language;
    zl::Shared::langString = "ja";
    EXPECT_EQ(getFont("zlfonts/NotoSans-Bold.ttf"), "zlfonts/DroidSansFallback.ttf");
    zl::Shared::langString.clear();
}

} // namespace
