/*
 * Checks subtitle parsing on plain strings, then plays a parsed file on a test stage. The stage
 * tests pass a separate labels node to subtitle::create, and follow playback through
 * getNextIndex() and the actions running on that node.
 */
#include "core/subtitle.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "support/EngineStage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using zl::subtitle;

// The first entry has two text lines, of which only the first is kept. The second ends before it
// starts, which the playback test uses.
const char* kThree = "1\n00:00:01,500 --> 00:00:04,000\nfirst\nsecond line\n\n"
                     "2\n00:00:05,000 --> 00:00:02,000\nback\n\n"
                     "3\n00:00:06,000 --> 00:00:07,000\nthird\n\n";

TEST(SubtitleParse, EntriesTimesAndFirstTextLines) {
    const auto entries = subtitle::parse(kThree);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_FLOAT_EQ(entries[0].start, 1.5f);
    EXPECT_FLOAT_EQ(entries[0].end, 4.f);
    EXPECT_EQ(entries[0].text, "first");
    EXPECT_EQ(entries[1].text, "back");
    EXPECT_FLOAT_EQ(entries[1].start, 5.f);
    EXPECT_EQ(entries[2].text, "third");

    // An entry is completed by its blank line. Without the last newline the third entry is
    // dropped, leaving 2.
    std::string noFinalBlank(kThree);
    noFinalBlank.pop_back();
    EXPECT_EQ(subtitle::parse(noFinalBlank).size(), 2u);
}

TEST(SubtitleParse, DegenerateTextNeverThrowsOrOverreads) {
    struct Case {
        const char* text;
        std::size_t entries;
    };
    // Text made only of newlines yields one entry fewer than its newlines: three give 2, five give
    // 4.
    for (const Case c : {Case{"", 0}, Case{"\n\n\n", 2}, Case{"\n\n\n\n\n", 4}, Case{"1\r\n00:00:01,000\r\n\r\n", 0},
                         Case{"1\n00:00:01,000 --> 00:00:0", 0}, Case{"1\n00:00:01\n\n2\n", 1},
                         Case{"\n1\n00:00:01,000 --> 00:00:03,000\ntext\n\n", 1}}) {
        SCOPED_TRACE(c.text);
        // Exactly sized copy, so ASan flags a read past the text.
        const std::string text(c.text);
        std::vector<subtitle::Entry> entries;
        ASSERT_NO_THROW(entries = subtitle::parse(std::string_view(text.data(), text.size())));
        EXPECT_EQ(entries.size(), c.entries);
    }
    const auto cut = subtitle::parse("1\n00:00:01\n\n");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_FLOAT_EQ(cut[0].start, 1.f);  // the pattern stops after the seconds
    EXPECT_FLOAT_EQ(cut[0].end, 0.f);
    EXPECT_EQ(cut[0].text, "");
}

class SubtitleStage : public support::StageTest {
protected:
    void TearDown() override {
        // The package root may point into temp, which disappears with the fixture.
        engine::FileUtils::getInstance()->reset();
        support::StageTest::TearDown();
    }
    support::TempDir temp;
};

TEST_F(SubtitleStage, EntriesFollowEachOtherForTheirWholeSeconds) {
    temp.write("package/subs.srt", kThree);
    engine::FileUtils::getInstance()->setPackageRoot((temp / "package").string());
    auto* labels = engine::Node::create();
    scene()->addChild(labels);
    auto* subs = subtitle::create("subs.srt", labels);
    ASSERT_NE(subs, nullptr);
    scene()->addChild(subs);
    EXPECT_EQ(subs->getEntryCount(), 3);
    // Already 1, because entry 0 starts as soon as the node is on the stage.
    EXPECT_EQ(subs->getNextIndex(), 1);
    run(2.0f);  // entry 0: 0.1 s + 2 s (2.5 truncated)
    EXPECT_EQ(subs->getNextIndex(), 1);
    run(0.2f);
    EXPECT_EQ(subs->getNextIndex(), 2);
    // Entry 0 ends at 2.1 s and entry 1 at 5.2 s. The runs add up to 5.4 s, just past the second
    // change.
    run(3.2f);  // entry 1: 0.1 s + 3 s (|2 - 5|)
    EXPECT_EQ(subs->getNextIndex(), 3);
    subs->removeFromParent();
    // The actions run on labels, which stays in the scene, so removing subs has to stop them
    // explicitly.
    EXPECT_EQ(labels->getNumberOfRunningActions(), 0u);
}

TEST_F(SubtitleStage, AMissingFileShowsNothing) {
    auto* labels = engine::Node::create();
    scene()->addChild(labels);
    auto* subs = subtitle::create("absent.srt", labels);
    scene()->addChild(subs);
    // A missing file still yields a usable node, with no entries.
    EXPECT_EQ(subs->getEntryCount(), 0);
    EXPECT_EQ(labels->getNumberOfRunningActions(), 0u);
}

} // namespace
