// Language files parse, carry the same keys and placeholders in every
// language, and the fonts the app picks for a language draw all its texts.
#include "Package.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <set>

namespace {

using Texts = std::map<std::string, std::string>;

// Only string members: the translator rejects anything else.
::testing::AssertionResult readTexts(const std::string& name, Texts& out) {
    const auto path = assets::packaged(name);
    // packaged() returns an empty path when no folder holds the name.
    if (path.empty()) return ::testing::AssertionFailure() << name << " is missing";
    rapidjson::Document doc;
    const std::string text = assets::readFile(path);
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) return ::testing::AssertionFailure() << name << " is not a JSON object";
    // Indexed: rapidjson's iterator comparison is ambiguous to C++20 compilers.
    for (rapidjson::SizeType i = 0; i < doc.MemberCount(); ++i) {
        const auto& member = *(doc.MemberBegin() + i);
        if (!member.value.IsString()) return ::testing::AssertionFailure() << name << ": " << member.name.GetString() << " is not a string";
        // Adds to what out already holds, and a key read again takes the newer text. The font test
        // uses this to merge two files. After a failure the members read so far remain.
        out[member.name.GetString()] = member.value.GetString();
    }
    return ::testing::AssertionSuccess();
}

// Collects names such as {animal} as a set, so a translation may reorder or repeat them without
// counting as different. Only letters between the braces match; "{1}" is plain text here.
std::set<std::string> placeholders(const std::string& text) {
    std::set<std::string> out;
    static const std::regex pattern("\\{[A-Za-z]+\\}");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) out.insert(it->str());
    return out;
}

// Turns UTF-8 into code points so that each can be looked up in a font. It expects well-formed
// text and does not check the continuation bytes.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length: 0x41 is one byte, 0xC3 starts two, 0xE4 three and 0xF0
        // four.
        const int n = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
        // Drops the length marker from the lead byte: the mask is 0x1f for two bytes, 0x0f for
        // three and 0x07 for four.
        char32_t cp = n == 1 ? c : c & (0xff >> (n + 1));
        // Each further byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9. The size
        // test keeps a sequence cut off at the end from reading past the string.
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// Owns a FreeType library and one face opened from the package. Copying is deleted because two
// owners would release the same handles twice.
class Face {
public:
    explicit Face(const std::string& name) {
        FT_Init_FreeType(&library_);
        const auto path = assets::packaged(name);
        // A missing file stops before FreeType is asked. ok_ also tells the destructor whether
        // there is a face to release.
        ok_ = !path.empty() && FT_New_Face(library_, path.c_str(), 0, &face_) == 0;
    }
    ~Face() {
        // The face goes before its library, because closing the library frees any faces still open
        // in it.
        if (ok_) FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    [[nodiscard]] bool ok() const { return ok_; }
    // FreeType returns glyph index 0 for a character the font lacks. Call this only when ok() is
    // true, since face_ is null otherwise.
    [[nodiscard]] bool has(char32_t cp) const { return FT_Get_Char_Index(face_, cp) != 0; }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    bool ok_ = false;
};

// The fonts that carry translated text for a language, after the app's
// replacement rule (CJK everything to the fallback, Vietnamese titles to Noto).
std::vector<std::string> fontsFor(const std::string& code) {
    if (code == "zh" || code == "ja") return {"zlfonts/DroidSansFallback.ttf"};
    if (code == "vi") return {"zlfonts/NotoSans-Regular.ttf", "zlfonts/NotoSans-Bold.ttf"};
    return {"zlfonts/DAVirIror-Bold.ttf", "zlfonts/DAVirIror-Regular.ttf", "zlfonts/NotoSans-Regular.ttf",
            "zlfonts/NotoSans-Bold.ttf"};
}

// The CJK fallback font holds no Latin letters: those come from the
// platform's own fallback, as on the phone.
char32_t firstChecked(const std::string& code) { return code == "zh" || code == "ja" ? 0x80 : 0x20; }

} // namespace

// Takes English as the reference and compares every language with it, in keys as well as in
// placeholders.
TEST(LanguageFiles, EveryLanguageHasTheSameKeysAndPlaceholders) {
    Texts english;
    ASSERT_TRUE(readTexts("zllang/en.json", english));
    // These keys are named outright because a key missing from every language would pass the
    // comparison below.
    for (const char* key : {"LABEL_LOGOUT_NO", "LABEL_LOGOUT_YES", "LABEL_DIALOG_CONTINUE", "LABEL_ATTENTION", "MUTE_DIALOG",
                            "LABEL_BUTTON_FOR_PARENTS", "PARENTALLOCK_INSTRUCTION", "PARENTALLOCK_INSTRUCTION_GENERIC",
                            "LABEL_PARENTAL_LOCK_ANIMAL_DOLPHINE", "LABEL_TIMER_15", "LABEL_SETTINGS_LANGUAGES_OPTIONS",
                            "UPDATER_COMPLETED_PROGRESS", "LABEL_RELEASE_APPSTORE", "BUTTON_UPDATE", "CHECK_SURE"})
        EXPECT_TRUE(english.count(key)) << key;
    EXPECT_EQ(placeholders(english["PARENTALLOCK_INSTRUCTION"]), (std::set<std::string>{"{animal}", "{section}"}));
    EXPECT_EQ(placeholders(english["LABEL_RELEASE_APPSTORE"]), (std::set<std::string>{"{gameName}", "{storeName}"}));

    for (const auto& code : assets::kLanguages) {
        Texts texts;
        ASSERT_TRUE(readTexts("zllang/" + code + ".json", texts));
        for (const auto& [key, text] : english) {
            ASSERT_TRUE(texts.count(key)) << code << " lacks " << key;
            EXPECT_FALSE(texts[key].empty()) << code << " " << key;
            EXPECT_EQ(placeholders(texts[key]), placeholders(text)) << code << " " << key;
        }
        // All English keys were found above, so an equal count means that the language has no keys
        // of its own.
        EXPECT_EQ(texts.size(), english.size()) << code;
    }
}

TEST(LanguageFiles, GameFolderGivesEveryLanguageItsJson) {
    // A language is accepted only when the last folder read holds a ".json".
    for (const auto& code : assets::kLanguages) {
        Texts texts;
        // Does not end the test, so one run shows every language whose file is missing or
        // malformed.
        EXPECT_TRUE(readTexts("lang/" + code + ".json", texts));
        EXPECT_TRUE(texts.count("LABEL_DIALOG_EXIT")) << code;
    }
}

// The .cfg files are JSON despite their extension, and the hints sit in an object called "labels".
TEST(LanguageFiles, LabelHintFilesHaveALabelsObject) {
    for (const auto& code : assets::kLanguages) {
        rapidjson::Document doc;
        const std::string text = assets::readFile(assets::packaged("zllang/" + code + ".cfg"));
        doc.Parse(text.c_str(), text.size());
        ASSERT_FALSE(doc.HasParseError()) << code;
        // The order counts: HasMember may be called only on an object, and the lookup needs the
        // member to be there.
        ASSERT_TRUE(doc.IsObject() && doc.HasMember("labels") && doc["labels"].IsObject()) << code;
    }
}

// Each font must cover the language's texts by itself; a character found only in a sibling font
// still counts as missing.
TEST(LanguageFiles, FontsDrawEveryCharacterOfTheirLanguage) {
    for (const auto& code : assets::kLanguages) {
        Texts texts;
        ASSERT_TRUE(readTexts("zllang/" + code + ".json", texts));
        // Both files go into the same map, so the fonts are tested against the framework's and the
        // game's texts together.
        ASSERT_TRUE(readTexts("lang/" + code + ".json", texts));
        for (const auto& font : fontsFor(code)) {
            Face face(font);
            ASSERT_TRUE(face.ok()) << font;
            // A set names each missing character once and in order, so the one in the message is
            // the lowest.
            std::set<char32_t> missing;
            for (const auto& [key, text] : texts)
                for (char32_t cp : decodeUtf8(text))
                    if (cp >= firstChecked(code) && !face.has(cp)) missing.insert(cp);
            EXPECT_TRUE(missing.empty()) << code << " in " << font << ": " << missing.size() << " characters missing, first U+"
                                         << std::hex << static_cast<unsigned>(missing.empty() ? 0 : *missing.begin());
        }
    }
}

// These code points lie in Unicode's private use area, where a character has no common meaning, so
// the glyphs have to come from this very font.
TEST(LanguageFiles, IconFontHoldsEveryGlyphTheDialogsUse) {
    Face face("zlfonts/fontawesome-webfont.ttf");
    ASSERT_TRUE(face.ok());
    for (char32_t cp : {0xF001, 0xF003, 0xF007, 0xF00C, 0xF00D, 0xF017, 0xF019, 0xF021, 0xF023, 0xF026, 0xF028, 0xF053,
                        0xF054, 0xF059, 0xF05A, 0xF067, 0xF068, 0xF185, 0xF1E0, 0xF233})
        EXPECT_TRUE(face.has(cp)) << std::hex << static_cast<unsigned>(cp);
}
