/*
 * Checks log formatting, level filtering and the platform override, reading the written lines back
 * through a LogCapture that is created before the first message. The minimum level and the
 * override are set through static calls, so the tests put them back before they end.
 */
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/LogCapture.h"

namespace {

using platform::Log;
using platform::LogCapture;
using platform::LogLevel;

TEST(Log, FormatsPositionalFieldsAndKeepsPlainTextAsItIs) {
    LogCapture log;
    Log::Info("[{0}] level {1}, again [{0}]", "GameManager", 3);
    // Without arguments the text is not treated as a format, so braces need no escaping.
    Log::Warning("{braces} stay");
    Log::Error("[{0}] {2}", "Bad");  // a mismatch is written, never thrown
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, "[GameManager] level 3, again [GameManager]");
    EXPECT_EQ(log.Lines()[1].text, "{braces} stay");
    EXPECT_EQ(log.Lines()[1].level, LogLevel::Warning);
    EXPECT_TRUE(log.Lines()[2].text.starts_with("[{0}] {2} <log format error"));
}

TEST(Log, DebugLinesOnlyBelowTheMinimumLevel) {
    LogCapture log;
    Log::Debug("hidden");
    Log::SetMinimumLevel(LogLevel::Debug);
    Log::Debug("shown {0}", 1);
    Log::SetMinimumLevel(LogLevel::Info);
    // The first message was dropped when it was logged; lowering the level afterwards does not
    // bring it back.
    EXPECT_EQ(log.Texts(LogLevel::Debug), (std::vector<std::string>{"shown 1"}));
}

TEST(Application, PlatformCanBeOverriddenForTests) {
    EXPECT_FALSE(platform::Application::IsIOS());
    platform::Application::SetPlatformOverride(platform::RuntimePlatform::IOS);
    EXPECT_TRUE(platform::Application::IsIOS());
    // An empty optional removes the override, which would otherwise outlast this test.
    platform::Application::SetPlatformOverride(std::nullopt);
    EXPECT_FALSE(platform::Application::IsIOS());
}

}  // namespace
