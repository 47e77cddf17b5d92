/*
 * Checks a key-value store with two sides, chosen by a bool: PersistentData is written through
 * UserDefault and survives a reload, while TempData stays in memory in DataStorage::data. Both
 * sides hold values as text and parse them on reading, so text that does not fit the wanted type
 * must give the caller's default and stay stored as it was. DataResult is a handle on the same
 * store: assigning to it writes, converting it reads. Both sides are process-wide, so the fixture
 * resets them around each test.
 */
#include "core/DataResult.h"
#include "core/DataStorage.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

using zl::DataResult;
using zl::DataStorage;
using zl::PersistentData;
using zl::TempData;

class DataStorageTest : public support::TempDirTest {
protected:
    void SetUp() override {
        // The path is set before the reload, so that UserDefault starts from the temporary folder.
        engine::FileUtils::getInstance()->setWritablePath(temp.withSlash());
        engine::UserDefault::reload();
        // getWritablePath keeps its answer in this map, so a leftover entry would hand a test the
        // folder of an earlier one.
        DataStorage::data.clear();
    }
    void TearDown() override {
        engine::UserDefault::reload();
        engine::FileUtils::getInstance()->reset();
        DataStorage::data.clear();
    }
};

TEST_F(DataStorageTest, ValuesAreStoredAsTheirTextOnBothSides) {
    for (bool persistent : {PersistentData, TempData}) {
        DataStorage::set("b1", true, persistent);
        DataStorage::set("b0", false, persistent);
        DataStorage::set("i", -42, persistent);
        DataStorage::set("u", 4000000000u, persistent);
        DataStorage::set("half", 0.5f, persistent);
        DataStorage::set("tenth", 0.1f, persistent);
        DataStorage::set("big", 1e20f, persistent);
        DataStorage::set("nan", std::numeric_limits<float>::quiet_NaN(), persistent);
        DataStorage::set("inf", std::numeric_limits<float>::infinity(), persistent);
        DataStorage::set("-inf", -std::numeric_limits<float>::infinity(), persistent);
        DataStorage::set("s", std::string("text"), persistent);
        // In C++ overload resolution a literal converts to bool more readily than to std::string,
        // so it could easily end up stored as "1". The expected text below rules that out.
        DataStorage::set("lit", "literal", persistent);

        // Floats are written with up to nine significant digits, enough to read a float back
        // exactly: 0.1f becomes 0.100000001, while 0.5f stays 0.5.
        const std::pair<const char*, const char*> expected[] = {
            {"b1", "1"},      {"b0", "0"},          {"i", "-42"},       {"u", "4000000000"},
            {"half", "0.5"},  {"tenth", "0.100000001"}, {"big", "1.00000002e+20"}, {"nan", "nan"},
            {"inf", "inf"},   {"-inf", "-inf"},     {"s", "text"},      {"lit", "literal"},
        };
        for (const auto& [key, text] : expected)
            EXPECT_EQ(DataStorage::get<std::string>(key, persistent, "?"), text) << key << " persistent=" << persistent;

        EXPECT_EQ(DataStorage::get("i", persistent, 0), -42);
        EXPECT_EQ(DataStorage::get("tenth", persistent, 0.0f), 0.1f);
        EXPECT_TRUE(DataStorage::get("b1", persistent, false));
        EXPECT_FALSE(DataStorage::get("b0", persistent, true));
        // NaN is not equal to itself, so EXPECT_EQ would fail even on a correct read.
        EXPECT_TRUE(std::isnan(DataStorage::get("nan", persistent, 0.0f)));
        EXPECT_EQ(DataStorage::get("-inf", persistent, 0.0f), -std::numeric_limits<float>::infinity());
    }
}

TEST_F(DataStorageTest, PersistentWritesSurviveARestart) {
    DataStorage::set("level", 7, PersistentData);
    engine::UserDefault::reload();  // as if the app had been killed after the write
    EXPECT_EQ(DataStorage::get("level", PersistentData, 0), 7);
    // Read straight from UserDefault, the number is plain text under the same key, with no prefix
    // or type mark.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("level"), "7");
}

TEST_F(DataStorageTest, MissingKeysGiveTheDefault) {
    EXPECT_EQ(DataStorage::get("none", PersistentData, 7), 7);
    EXPECT_EQ(DataStorage::get("none", TempData, 7), 7);
    EXPECT_EQ(DataStorage::get("none", PersistentData, 0.25f), 0.25f);
    EXPECT_EQ(DataStorage::get<std::string>("none", TempData, "d"), "d");
    // Nothing was written for the in-memory miss.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("none", "absent"), "absent");
}

TEST_F(DataStorageTest, TheTwoSidesAreSeparate) {
    DataStorage::set("flag", true, TempData);
    EXPECT_TRUE(DataStorage::get("flag", TempData, false));
    EXPECT_FALSE(DataStorage::get("flag", PersistentData, false));
}

// A damaged or foreign value must not take every later read down with it.
TEST_F(DataStorageTest, TextThatDoesNotReadAsTheTypeGivesTheDefaultAndStaysStored) {
    struct Case {
        const char* text;
        bool asInt, asBool, asFloat;  // whether the text reads as each type
    };
    // Reading is strict: the whole text must fit, without a leading space or trailing letters.
    // "1.5" reads as a float but not as an int, "2" is no bool, and 99999999999 is too large for
    // an int but fine as a float.
    const Case cases[] = {
        {"abc", false, false, false}, {"true", false, false, false}, {"12abc", false, false, false},
        {"1.5", false, false, true},  {"", false, false, false},     {" 3", false, false, false},
        {"1", true, true, true},      {"2", true, false, true},      {"-7", true, false, true},
        {"1e3", false, false, true},  {"99999999999", false, false, true},
    };
    for (bool persistent : {PersistentData, TempData}) {
        for (const Case& c : cases) {
            DataStorage::set("k", std::string(c.text), persistent);
            engine::LogCapture log;
            const int i = DataStorage::get("k", persistent, 7);
            const bool b = DataStorage::get("k", persistent, false);
            const float f = DataStorage::get("k", persistent, 0.25f);
            // The loop compares values only where the read must fail. For text that does read, it
            // checks that nothing was logged.
            if (!c.asInt) {
                EXPECT_EQ(i, 7) << c.text;
            }
            if (!c.asBool) {
                EXPECT_FALSE(b) << c.text;
            }
            if (!c.asFloat) {
                EXPECT_EQ(f, 0.25f) << c.text;
            }
            // A failed read logs one line. "1.5" fails as int and as bool, so two lines are
            // expected; "1" reads as all three types and logs none.
            const int failures = !c.asInt + !c.asBool + !c.asFloat;
            size_t lines = 0;
            for (char ch : log.text()) lines += ch == '\n';
            EXPECT_EQ(lines, static_cast<size_t>(failures)) << c.text;
            EXPECT_EQ(DataStorage::get<std::string>("k", persistent, "?"), c.text);
        }
    }
    DataStorage::set("k", std::string("-7"), TempData);
    EXPECT_EQ(DataStorage::get("k", TempData, 0), -7);
    EXPECT_EQ(DataStorage::get("k", TempData, 0.0f), -7.0f);
}

TEST_F(DataStorageTest, HandlesReadAndWriteThroughTheStore) {
    // The 3 is a default for reading; the assignment stores 9. The handles below are new objects,
    // so they find the 9 in the store and not in this one.
    DataResult("count", 3) = 9;
    EXPECT_EQ(static_cast<int>(DataResult("count", 3)), 9);
    EXPECT_EQ(DataResult("count").getString(), "9");  // an int reads back as its text

    // Without a default a missing key reads as the type's zero.
    EXPECT_EQ(static_cast<int>(DataResult("missing")), 0);
    EXPECT_FALSE(static_cast<bool>(DataResult("missing", TempData)));
    EXPECT_EQ(static_cast<float>(DataResult("missing")), 0.0f);
    EXPECT_EQ(DataResult("missing").getString(), "");

    EXPECT_EQ(static_cast<float>(DataResult("ratio", 0.75f)), 0.75f);
    EXPECT_EQ(DataResult("name", TempData, "anon").getString(), "anon");
    DataResult("name", TempData, "anon") = "zoe";
    EXPECT_EQ(DataResult("name", TempData, "anon").getString(), "zoe");

    // A default of another type than the one asked for is a programming error.
    EXPECT_THROW((void)static_cast<int>(DataResult("name", TempData, "anon")), boost::bad_any_cast);

    const DataResult original("copy", PersistentData, 5);
    const DataResult copy = original;
    // Nothing is stored under this key, so the 5 shows that the copy carries the default along.
    EXPECT_EQ(static_cast<int>(copy), 5);
}

TEST_F(DataStorageTest, WritablePathIsCachedInMemory) {
    EXPECT_EQ(DataStorage::getWritablePath(), temp.withSlash());
    EXPECT_EQ(DataStorage::get<std::string>("__writablePath", TempData, ""), temp.withSlash());
}

TEST_F(DataStorageTest, ConcurrentReadersAndWritersSeeWholeValues) {
    constexpr int kWriters = 4, kRounds = 300;
    std::atomic<bool> torn{false};
    std::vector<std::thread> threads;
    // Each round adds a writer and a reader that share one key. Even numbers use the persistent
    // side and odd ones the in-memory side, which puts two keys on each.
    for (int w = 0; w < kWriters; ++w) {
        // w is captured by value, because the thread can still be running when the loop has moved
        // on.
        threads.emplace_back([w] {
            const std::string key = "w" + std::to_string(w);
            for (int i = 0; i < kRounds; ++i) DataStorage::set(key, std::string(50, char('a' + i % 26)), w % 2 == 0);
        });
        threads.emplace_back([w, &torn] {
            const std::string key = "w" + std::to_string(w);
            for (int i = 0; i < kRounds; ++i) {
                const std::string v = DataStorage::get<std::string>(key, w % 2 == 0, std::string(50, 'a'));
                // Written values are fifty equal letters, and so is the default returned before
                // the first write. Another length or a mix of letters means that a read saw a
                // half-written value.
                if (v.size() != 50 || v.find_first_not_of(v[0]) != std::string::npos) torn = true;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_FALSE(torn);
    // With all threads joined, each key holds its writer's last round: i is 299 and 299 % 26 is
    // 13, so fifty times the letter n.
    for (int w = 0; w < kWriters; ++w)
        EXPECT_EQ(DataStorage::get<std::string>("w" + std::to_string(w), w % 2 == 0, ""),
                  std::string(50, char('a' + (kRounds - 1) % 26)));
}

} // namespace
