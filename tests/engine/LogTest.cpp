/*
 * Checks that log lines reach the current sink formatted and unbroken, that a LogCapture takes
 * over only for its own lifetime, and that several threads can log at once.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

TEST(Log, CaptureCollectsFormattedLinesAndRestoresThePreviousSink) {
    std::string outer;
    engine::setLogSink([&](std::string_view line) { outer.append(line); });
    {
        engine::LogCapture capture;
        engine::log("value %d of %s", 7, "ten");
        // The capture ends each line with a newline, while the plain sink above gets the bare
        // text.
        EXPECT_EQ(capture.text(), "value 7 of ten\n");
        EXPECT_TRUE(capture.contains("7 of"));
    }
    engine::log("after");
    // Drops the lambda before outer, which it refers to, goes out of scope.
    engine::setLogSink({});
    EXPECT_EQ(outer, "after");
}

TEST(Log, LinesFromManyThreadsStayWhole) {
    engine::LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) engine::log("thread %d line %d", t, i);
        });
    for (auto& th : threads) th.join();
    const std::string text = capture.text();
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    // 4 threads times 200 lines.
    EXPECT_EQ(lines, 800u);
    EXPECT_NE(text.find("thread 3 line 199\n"), std::string::npos);
}
