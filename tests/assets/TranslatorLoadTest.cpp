// The packaged language files load through the app's translator from the
// folders it searches, and every font it picks for a language is packaged.
#include "Package.h"

#include "engine/FileUtils.h"
#include "text/Translator.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

namespace {

// The parameter is a language code, and each test below runs once for every code in
// assets::kLanguages.
class PackagedLanguages : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        auto* files = engine::FileUtils::getInstance();
        files->setPackageRoot(support::assetDir().string());
        // Relative names such as "lang" and "zllang" are looked up under these two folders.
        files->setSearchPaths({"SD", "zlSD"});
    }
    void TearDown() override { engine::FileUtils::getInstance()->reset(); }
};

// Reads one text straight from the packaged JSON, bypassing the translator, to give an independent
// expected value. Text that is no JSON object, or lacks the key, gives an empty string. The result
// is copied before the document that owns it goes away.
std::string textOf(const std::string& name, const char* key) {
    rapidjson::Document doc;
    const std::string text = assets::readFile(assets::packaged(name));
    doc.Parse(text.c_str(), text.size());
    return doc.IsObject() && doc.HasMember(key) ? doc[key].GetString() : "";
}

} // namespace

TEST_P(PackagedLanguages, LoadThroughTheTranslator) {
    const std::string code = GetParam();
    zl::Translator translator;
    translator.addSearchPath("zllang");
    translator.addSearchPath("lang");
    ASSERT_TRUE(translator.setLanguage(code));
    EXPECT_EQ(translator.getLanguage(), code);

    // The two keys are compared with files from different folders, so the test passes only if the
    // translator merges both folders for one language.
    const std::string yes = translator["LABEL_LOGOUT_YES"];
    EXPECT_EQ(yes, textOf("zllang/" + code + ".json", "LABEL_LOGOUT_YES"));
    const std::string exit = translator["LABEL_DIALOG_EXIT"];
    EXPECT_EQ(exit, textOf("lang/" + code + ".json", "LABEL_DIALOG_EXIT"));

    // The web page receives the whole table as one JSON object.
    rapidjson::Document doc;
    const std::string json = translator.getAsJson();
    doc.Parse(json.c_str(), json.size());
    ASSERT_FALSE(doc.HasParseError());
    EXPECT_TRUE(doc.IsObject() && doc.HasMember("PARENTALLOCK_INSTRUCTION"));
}

TEST_P(PackagedLanguages, EveryPickedFontIsPackaged) {
    for (const char* font : {"zlfonts/DAVirIror-Bold.ttf", "zlfonts/DAVirIror-Regular.ttf", "zlfonts/NotoSans-Regular.ttf",
                             "zlfonts/NotoSans-Bold.ttf"}) {
        // The picked font may differ from the requested one by language, so the check is on the
        // result and not on the name passed in.
        const std::string picked = getFont(font, GetParam());
        EXPECT_FALSE(assets::packaged(picked).empty()) << font << " -> " << picked;
    }
}

// The code itself becomes the suffix of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Assets, PackagedLanguages, ::testing::ValuesIn(assets::kLanguages),
                         [](const auto& info) { return info.param; });
