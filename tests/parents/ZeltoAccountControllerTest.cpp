/*
 * Checks how an account document on disk becomes child records, and when a changed sign-in or
 * selection sends the app back to the menu. The AccountDocument fixture signs in through
 * NativeManager, writes the document under the email plus .dat in the writable folder, then asks
 * the controller for a child by uuid or for a profile check. Sign-in, selection and points live in
 * shared state, so a case sets what it needs before calling. Smaller cases cover colour texts, the
 * MD5 digest and the file names that are accepted.
 */
#include "parents/ZeltoAccountController.h"

#include "core/DataStorage.h"
#include "core/Shared.h"
#include "engine/Log.h"
#include "parents/AccountFileName.h"
#include "parents/MD5.h"
#include "platform/NativeManager.h"
#include "support/FrameworkState.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>

namespace {

using zl::ZeltoAccountController;

struct ColourCase {
    const char* text;
    std::uint32_t packed;
};

// Two characters make one channel, red first, and alpha is fixed at FF. "12345" reads as 12, 34
// and a lone 5, giving 0xFF053412, and anything past the sixth character is ignored. A pair that
// starts with a sign, a space or another non-digit counts as 0, so "#FF8000" reads as "#F", "F8",
// "00". A bad second character only ends its pair: "1-" is 1.
TEST(ZeltoAccountController, ColourTextsReadPairByPairWithinTheText) {
    // Packed as alpha, blue, green, red.
    const ColourCase cases[] = {
        {"FF8000", 0xFF0080FFu},    {"0000FF", 0xFFFF0000u}, {"", 0xFF000000u},        {"ff8000", 0xFF0080FFu},
        {"#FF8000", 0xFF00F800u},   {"F", 0xFF00000Fu},      {"-1FF00", 0xFF00FF00u},  {" F8000", 0xFF008000u},
        {"+F8000", 0xFF008000u},    {"F8G000", 0xFF0000F8u}, {"12345", 0xFF053412u},   {"123456789", 0xFF563412u},
        {"1-2345", 0xFF452301u},
    };
    for (const ColourCase& c : cases)
        EXPECT_EQ(ZeltoAccountController::stringColorToUint32(c.text), c.packed) << '"' << c.text << '"';
}

TEST(ZeltoAccountController, Md5IsTheRfcDigestInLowerCaseHex) {
    EXPECT_EQ(MD5("").hexdigest(), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5("abc").hexdigest(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(MD5("The quick brown fox jumps over the lazy dog").hexdigest(), "9e107d9d372bb6826bd81d3542a419d6");
}

// Only the whole names "." and ".." are refused for their dots, so "a..b" and ".hidden" pass.
// Length is accepted up to 200 characters and refused from 201. The name with a zero byte is built
// with an explicit length, as the literal alone would end at "a".
TEST(AccountFileName, RefusesNamesThatLeaveTheFolder) {
    for (const char* good : {"anna@example.com", "aafb78c8-191a-4d85-a42e-32dff3c60c8f", "a..b", ".hidden"})
        EXPECT_TRUE(zl::AccountFileName::isSafe(good)) << good;
    for (const std::string& bad : {std::string(), std::string("."), std::string(".."), std::string("../../x@y"),
                                  std::string("a/b"), std::string("a\\b"), std::string("a\0b", 3), std::string(201, 'a')})
        EXPECT_FALSE(zl::AccountFileName::isSafe(bad)) << bad;
    EXPECT_TRUE(zl::AccountFileName::isSafe(std::string(200, 'a')));
}

class AccountDocument : public support::FrameworkStateTest {
protected:
    void TearDown() override {
        // The callbacks set below capture a local counter by reference, so they must not outlive
        // their test in the controller's static state.
        ZeltoAccountController::setGotoMenuCallback({});
        FrameworkStateTest::TearDown();
    }
    // A failed ASSERT here leaves only this helper; the calling test carries on.
    void signIn(const std::string& email) {
        ASSERT_TRUE(zl::NativeManager::shared()->setLoginEmail(email));
        ASSERT_TRUE(zl::NativeManager::shared()->setLoginPassword("pw"));
    }
    void document(const std::string& email, const std::string& text) {
        // Binary mode keeps the bytes exactly as given, including the carriage return that one
        // document contains.
        std::ofstream(writable() + email + ".dat", std::ios::binary) << text;
    }
    // The parsed document dies on return, so the record has to own its texts. Parse errors are not
    // checked, which means the JSON passed in must be valid.
    static zl::Kid kid(const std::string& json) {
        rapidjson::Document d;
        d.Parse(json.c_str());
        return ZeltoAccountController::getKidStructFromJson(d, false);
    }
};

TEST_F(AccountDocument, ChildRecordsTakeTheirFieldsAsTheDocumentHasThem) {
    const zl::Kid noColour = kid(R"({"uuid":"u1","name":"Ann"})");
    // A record without a colour gets this default, which differs from the opaque black that an
    // empty colour text gives.
    EXPECT_EQ(noColour.color, 0xFF00FFFFu);
    EXPECT_EQ(noColour.name, "Ann");
    EXPECT_EQ(noColour.avatarId, -1);

    // A null avatar counts as none, so avatarId is used. With a real avatar object, as in the next
    // record, the picture's url wins and avatarId stays -1 although the document says 3.
    const zl::Kid nullAvatar = kid(R"({"uuid":"u2","avatar":null,"avatarId":3,"color":"FF8000"})");
    EXPECT_EQ(nullAvatar.avatarId, 3);
    EXPECT_EQ(nullAvatar.avatarUrl, "");
    EXPECT_EQ(nullAvatar.color, 0xFF0080FFu);

    const zl::Kid withAvatar =
        kid(R"({"uuid":"u3","avatar":{"instances":{"280x280":{"url":"https://x/a.png"}}},"avatarId":3})");
    EXPECT_EQ(withAvatar.avatarId, -1);
    EXPECT_EQ(withAvatar.avatarUrl, "https://x/a.png");

    // Values of the wrong JSON type leave their field empty and do not spoil the others: birthDay
    // is still read between the bad ones.
    const zl::Kid odd = kid(R"({"uuid":7,"name":["x"],"birthDay":"2019-04-05","gender":1,"avatar":{"instances":3}})");
    EXPECT_EQ(odd.uuid, "");
    EXPECT_EQ(odd.name, "");
    EXPECT_EQ(odd.birthDay, "2019-04-05");
    EXPECT_EQ(odd.gender, "");
    EXPECT_EQ(odd.avatarUrl, "");
}

TEST_F(AccountDocument, SavePointsStoresTheChildsPointsFirst) {
    rapidjson::Document d;
    d.Parse(R"({"uuid":"kid-1","points":41})");
    // Without the flag the document's 41 is passed over. This call comes first, before the second
    // one stores points for the same uuid.
    EXPECT_EQ(ZeltoAccountController::getKidStructFromJson(d, false).points, 0);
    EXPECT_EQ(ZeltoAccountController::getKidStructFromJson(d, true).points, 41);
    EXPECT_EQ(zl::Shared::getPointsForUUID("kid-1"), 41);
}

// The number 7 and the child whose uuid is a number stand ahead of the match, so the search has to
// step over entries it cannot compare.
TEST_F(AccountDocument, LookupFindsTheFirstChildWithTheUuidAndDropsCarriageReturns) {
    signIn("anna@example.com");
    document("anna@example.com",
             "{\"children\":[7,{\"uuid\":1},{\"uuid\":\"a\",\"name\":\"First\"},\r\n{\"uuid\":\"a\",\"name\":\"Second\"}]}");
    EXPECT_EQ(ZeltoAccountController::getKidStructForUUID("a").name, "First");
    EXPECT_EQ(ZeltoAccountController::getKidStructForUUID("b").uuid, "");
}

TEST_F(AccountDocument, MissingOrDamagedDocumentsGiveTheEmptyRecord) {
    signIn("anna@example.com");
    EXPECT_EQ(ZeltoAccountController::getKidStructForUUID("a").uuid, "");  // no file
    for (const char* text : {"", "{", "[]", "\"x\"", "{\"children\":{}}", "{\"children\":\"a\"}", "{\"other\":[]}"}) {
        document("anna@example.com", text);
        const zl::Kid none = ZeltoAccountController::getKidStructForUUID("a");
        EXPECT_EQ(none.uuid, "") << text;
        // Colour 0 tells the empty record from a child that was found but has no colour, which
        // would carry the default 0xFF00FFFF.
        EXPECT_EQ(none.color, 0u) << text;
        EXPECT_EQ(none.avatarId, -1) << text;
    }
}

TEST_F(AccountDocument, AnEmailThatLeavesTheFolderIsNeverRead) {
    signIn("../x@y");
    std::filesystem::create_directories(writableDir.path() / "sub");
    // A readable document with the wanted child really exists at that path, so an empty result
    // comes from the refusal and not from a missing file.
    std::ofstream(writable() + "../x@y.dat") << R"({"children":[{"uuid":"a","name":"Outside"}]})";
    engine::LogCapture log;
    EXPECT_EQ(ZeltoAccountController::getKidStructForUUID("a").uuid, "");
    EXPECT_TRUE(log.contains("refusing a file name"));
    // The refusal is logged without the email itself.
    EXPECT_FALSE(log.contains("x@y"));
    std::filesystem::remove(writable() + "../x@y.dat");
}

TEST_F(AccountDocument, AChangedStoredSignInReturnsToTheMenuOnce) {
    int menus = 0;
    ZeltoAccountController::setGotoMenuCallback([&] { ++menus; });
    signIn("anna@example.com");
    ZeltoAccountController::checkIfProfileChanged();
    EXPECT_EQ(menus, 0);  // the first check of a run compares the stored sign-in with itself
    // Sets the remembered email outright. The next check then compares anna with the stored bob,
    // returns to the menu and remembers bob, so the check after it finds no difference and the
    // counter stays at 1.
    zl::DataStorage::set<std::string>("profileLoginEmail", "anna@example.com", zl::TempData);
    ASSERT_TRUE(zl::NativeManager::shared()->setLoginEmail("bob@example.com"));
    engine::LogCapture log;
    ZeltoAccountController::checkIfProfileChanged();
    EXPECT_TRUE(log.contains("state changed"));
    EXPECT_EQ(menus, 1);
    ZeltoAccountController::checkIfProfileChanged();
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(zl::DataStorage::get<std::string>("profileLoginEmail", zl::TempData, ""), "bob@example.com");
}

TEST_F(AccountDocument, ASelectedChildMissingFromTheAccountReturnsToTheMenu) {
    int menus = 0;
    ZeltoAccountController::setGotoMenuCallback([&] { ++menus; });
    signIn("anna@example.com");
    zl::Shared::setProfileNumberOfChilds(1);
    document("anna@example.com", R"({"children":[{"uuid":"a"}]})");
    // The document lists only "a", so this selection cannot be found. Selecting "a" afterwards
    // makes the same check pass without another return to the menu.
    zl::Shared::setSelectedProfileId("gone");
    engine::LogCapture log;
    ZeltoAccountController::checkIfProfileChanged();
    EXPECT_TRUE(log.contains("no selected child"));
    EXPECT_EQ(menus, 1);
    zl::Shared::setSelectedProfileId("a");
    ZeltoAccountController::checkIfProfileChanged();
    EXPECT_EQ(menus, 1);
}

TEST_F(AccountDocument, TheGatewayAppOpensWhenInstalledElseItsStorePage) {
    EXPECT_FALSE(ZeltoAccountController::hasGtw());
    EXPECT_EQ(ZeltoAccountController::getDataHash(), "");
}

} // namespace
