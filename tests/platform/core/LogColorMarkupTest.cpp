/*
 * Checks how colour tags in log text come out for a terminal and for plain output, and how the
 * kind of output is found for a stream. One table of inputs goes through Render once for either
 * kind, so both results of an input stand side by side. The detection is tried on a temporary file
 * and, outside Emscripten, on a pseudo-terminal opened for the test.
 */
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#if !defined(__EMSCRIPTEN__)
#include <pty.h>
#include <unistd.h>
#endif

#include "platform/core/LogColorMarkup.h"

namespace {

using platform::LogColorMarkup;
using EOutput = LogColorMarkup::EOutput;

// Open tags nest like a stack. In the nested case the first closing tag writes red (31) again, not
// the default colour (39), because red is still open. An unknown name takes its place in the stack
// without a colour, so its closing tag does not end the outer red. A code is written when the
// colour changes, so red inside red gives a single 31.
TEST(LogColorMarkup, TagsBecomeTerminalColoursOrAreLeftOut) {
    const struct {
        const char* name;
        std::string text;
        std::string terminal;
        std::string plain;
    } cases[] = {
        {"no markup", "[GameManager] level 3", "[GameManager] level 3", "[GameManager] level 3"},
        {"the analytics line", "<color=green>[AnalyticsManager] SendGameStartEvent</color>",
         "\x1b[32m[AnalyticsManager] SendGameStartEvent\x1b[39m",
         "[AnalyticsManager] SendGameStartEvent"},
        {"text around a tag", "a <color=red>b</color> c", "a \x1b[31mb\x1b[39m c", "a b c"},
        {"nested: back to the outer colour", "<color=red>a<color=green>b</color>c</color>d",
         "\x1b[31ma\x1b[32mb\x1b[31mc\x1b[39md", "abcd"},
        {"unknown colour keeps the outer one", "<color=red>a<color=mauve>b</color>c</color>",
         "\x1b[31mabc\x1b[39m", "abc"},
        {"unknown colour alone", "<color=mauve>a</color>", "a", "a"},
        {"hexadecimal form", "<color=#FF8800>a</color>b", "ab", "ab"},
        {"unclosed tag", "<color=yellow>a", "\x1b[33ma\x1b[39m", "a"},
        {"closing tag with nothing open", "a</color>b", "ab", "ab"},
        {"'<' that is not a tag", "a < b <b>c</b> <color=red", "a < b <b>c</b> <color=red",
         "a < b <b>c</b> <color=red"},
        {"a name with another character", "<color=dark red>a", "<color=dark red>a",
         "<color=dark red>a"},
        {"empty name", "<color=>a</color>", "a", "a"},
        {"the same colour twice", "<color=red>a<color=red>b</color></color>", "\x1b[31mab\x1b[39m",
         "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LogColorMarkup::Render(c.text, EOutput::Terminal), c.terminal);
        EXPECT_EQ(LogColorMarkup::Render(c.text, EOutput::Plain), c.plain);
    }
}

TEST(LogColorMarkup, OnlyATerminalGetsColours) {
    // With fclose as the deleter the file is closed on an early return too, and a tmpfile is
    // removed when it closes.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(LogColorMarkup::OutputOf(file.get()), EOutput::Plain);
#if !defined(__EMSCRIPTEN__)
    int controller = -1;
    int terminal = -1;
    // The pair gives the test a real terminal device even when its own output is redirected.
    ASSERT_EQ(::openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
    std::FILE* stream = ::fdopen(terminal, "w");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(LogColorMarkup::OutputOf(stream), EOutput::Terminal);
    // This also closes the descriptor that fdopen took over, so just the controller end is left to
    // close by hand.
    std::fclose(stream);
    ::close(controller);
#endif
}

}  // namespace
