/*
 * Checks the Debugger's start-up against faked Java-side answers, then its log file and the launch
 * timestamps of MetaDataStore. support::setDeviceFact sets what the HelperExt calls return, and
 * the support journal records those calls in order, so the tests can check both the resulting
 * static fields and which calls were made or left out. The environment decides the outcome: in
 * release the flags, the language text and the log file stay off, while both test environments
 * read the flags.
 */
#include "core/Debugger.h"

#include "core/MetaDataStore.h"
#include "engine/UserDefault.h"
#include "support/FrameworkState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using zl::Debugger;

class DebuggerFlags : public support::FrameworkStateTest {
protected:
    // Makes the Java side report everything as on, so a field that stays off shows that init() did
    // not take the answer over.
    void everyFlagOnInJava() {
        for (int i = 1; i <= 9; ++i) support::setDeviceFact("flag" + std::to_string(i), "true");
        support::setDeviceFact("languageOn", "true");
        support::setDeviceFact("languageDisplay", "labels");
    }
    std::vector<bool> flags() {
        return {Debugger::flag1, Debugger::flag2, Debugger::flag3, Debugger::flag4, Debugger::flag5,
                Debugger::flag6, Debugger::flag7, Debugger::flag8, Debugger::flag9};
    }
};

TEST_F(DebuggerFlags, ReleaseEnvironmentKeepsEverythingOff) {
    everyFlagOnInJava();
    support::setDeviceFact("testEnv", "false");
    Debugger::init();
    EXPECT_EQ(Debugger::getEnviroment(), Debugger::kReleaseEnvironment);
    EXPECT_EQ(flags(), std::vector<bool>(9, false));
    EXPECT_FALSE(Debugger::languageOnOff);
    EXPECT_EQ(Debugger::languageText, "");
    EXPECT_TRUE(Debugger::isInitialized());
    // It is not enough that the fields stay off: in release the flags must not even be asked for,
    // nor the overlay set up.
    EXPECT_TRUE(support::journalOf("HelperExt.getFlagByNumber").empty());
    EXPECT_TRUE(support::journalOf("HelperExt.initFlagsDisplay").empty());
}

TEST_F(DebuggerFlags, TestEnvironmentReadsFlagsInOrderAndShowsOverlays) {
    support::setDeviceFact("testEnv", "true");
    // Flags 5 and 9 must come out at indexes 4 and 8 and nowhere else, which shows that each
    // number lands in its own field.
    support::setDeviceFact("flag9", "true");
    support::setDeviceFact("flag5", "true");
    support::setDeviceFact("languageOn", "true");
    support::setDeviceFact("languageDisplay", "cs");
    Debugger::init();
    EXPECT_EQ(Debugger::_environment, Debugger::kTestEnvironment);
    EXPECT_EQ(flags(), (std::vector<bool>{false, false, false, false, true, false, false, false, true}));
    EXPECT_TRUE(Debugger::languageOnOff);
    EXPECT_EQ(Debugger::languageText, "cs");

    std::vector<std::string> calls;
    for (const auto& line : support::journal())
        if (line.rfind("HelperExt.", 0) == 0) calls.push_back(line);
    // The order is part of the check: the environment first, then flags 1 to 9, then the language,
    // and the version, memory and flag overlays last.
    const std::vector<std::string> expected = {
        "HelperExt.getTestEnvEnabled()",     "HelperExt.getFlagByNumber(1)", "HelperExt.getFlagByNumber(2)",
        "HelperExt.getFlagByNumber(3)",      "HelperExt.getFlagByNumber(4)", "HelperExt.getFlagByNumber(5)",
        "HelperExt.getFlagByNumber(6)",      "HelperExt.getFlagByNumber(7)", "HelperExt.getFlagByNumber(8)",
        "HelperExt.getFlagByNumber(9)",      "HelperExt.isLanguageOn()",     "HelperExt.initLanguageDisplay()",
        "HelperExt.initVersionNumberDisplay()", "HelperExt.initMemoryDisplay()", "HelperExt.initFlagsDisplay()"};
    EXPECT_EQ(calls, expected);
}

TEST_F(DebuggerFlags, LegacyTestEnvironmentAlsoReadsFlagsAndTheEnvironmentIsAskedOnce) {
    everyFlagOnInJava();
    // With an environment already set, init() must work from it and not ask Java, as the empty
    // journal below confirms.
    Debugger::_environment = Debugger::kTestEnvironmentLegacy;
    Debugger::init();
    EXPECT_EQ(flags(), std::vector<bool>(9, true));
    EXPECT_EQ(Debugger::languageText, "labels");
    EXPECT_TRUE(support::journalOf("HelperExt.getTestEnvEnabled").empty());
    support::setDeviceFact("testEnv", "true");
    // Passing false accepts the value already held, even though Java would now answer differently.
    // Passing true asks again.
    EXPECT_EQ(Debugger::getEnviroment(false), Debugger::kTestEnvironmentLegacy);
    EXPECT_EQ(Debugger::getEnviroment(true), Debugger::kTestEnvironment);
}

TEST_F(DebuggerFlags, ValueForKeyForwardsToJava) {
    // The fact's name has the group before the key, while getValueForKey takes the key first.
    support::setDeviceFact("value.group.key", "stored");
    EXPECT_EQ(Debugger::getValueForKey("key", "group", "fallback"), "stored");
    EXPECT_EQ(Debugger::getValueForKey("other", "group", "fallback"), "fallback");
}

TEST(DebuggerLogLine, TimeMillisecondsWithoutPaddingThenTheMessage) {
    std::tm when{};
    // std::tm counts years from 1900 and months from 0, so tm_mon 0 is printed as 01.
    when.tm_year = 2026 - 1900;
    when.tm_mon = 0;
    when.tm_mday = 2;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 3;
    // The number after the dot is a count of milliseconds and not a decimal fraction: .7 means 7
    // ms, not 700.
    EXPECT_EQ(Debugger::formatLogLine(when, 7, "hello"), "2026-01-02 09:05:03.7 :: hello\n");
    EXPECT_EQ(Debugger::formatLogLine(when, 123, ""), "2026-01-02 09:05:03.123 :: \n");
}

TEST_F(DebuggerFlags, LogFileGetsCutLinesInTheTestEnvironmentOnly) {
    Debugger::_environment = Debugger::kReleaseEnvironment;
    Debugger::log("nothing %d", 1);
    // In release the log call must not even open the file.
    EXPECT_FALSE(Debugger::_ofstream.is_open());

    Debugger::_environment = Debugger::kTestEnvironment;
    const std::string name = Debugger::_generateLogFilename();
    EXPECT_EQ(name.rfind(writable() + "/log_", 0), 0u);
    EXPECT_EQ(name.substr(name.size() - 4), ".txt");

    const std::string huge(20000, 'x');
    Debugger::log("first %s", "line");
    Debugger::log("%s", huge.c_str());
    // Closing flushes the stream, so both lines are in the file before it is read back.
    Debugger::_ofstream.close();

    std::vector<std::filesystem::path> logs;
    // The folder may hold other files, so only names starting with log_ count. Finding exactly one
    // shows that both calls wrote to the same file.
    for (const auto& e : std::filesystem::directory_iterator(writableDir.path()))
        if (e.path().filename().string().rfind("log_", 0) == 0) logs.push_back(e.path());
    ASSERT_EQ(logs.size(), 1u);
    std::ifstream in(logs[0]);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_NE(first.find(" :: first line"), std::string::npos) << first;
    const auto at = second.find(" :: ");
    ASSERT_NE(at, std::string::npos);
    // The 4 is the length of the " :: " separator. What follows is the message, cut to one
    // character less than the buffer, which leaves room for the terminating zero.
    EXPECT_EQ(second.size() - at - 4, Debugger::kMessageBuffer - 1);
}

TEST_F(DebuggerFlags, MetaDataStoreStampsFirstLaunchOnce) {
    auto* store = engine::UserDefault::getInstance();
    zl::MetaDataStore::init();
    const int first = zl::MetaDataStore::getFirstSessionTimestamp();
    EXPECT_GT(first, 0);
    // On the first launch both stamps get the same time, and isFirstLaunch is switched off for
    // later runs.
    EXPECT_EQ(zl::MetaDataStore::getCurrentSessionTimestamp(), first);
    EXPECT_FALSE(store->getBoolForKey("isFirstLaunch", true));

    // Puts small values in place of an earlier session's stamps. The next init() must keep the 3
    // but replace the 5 with the present time, which is at least first.
    store->setIntegerForKey("currentSessionTimestamp", 5);
    store->setIntegerForKey("firstSessionTimestamp", 3);
    zl::MetaDataStore::init();
    EXPECT_EQ(zl::MetaDataStore::getFirstSessionTimestamp(), 3);
    EXPECT_GE(zl::MetaDataStore::getCurrentSessionTimestamp(), first);
}

} // namespace
