#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// The colour markup that log texts carry for the game's own console, "<color=green>...</color>",
// as the process's console output shows it: ANSI colours on a terminal, nothing anywhere else
// (a file, a pipe, the browser's console), so the words read the same either way. The log itself
// keeps the markup; only the console copy of a line goes through here.
class LogColorMarkup {
public:
    enum class EOutput : int32_t { Terminal, Plain };

    // Terminal when `stream` is one; always Plain in the browser, which has none.
    static EOutput OutputOf(std::FILE* stream);

    // `text` with every colour tag turned into its escape (Terminal) or left out (Plain). A tag
    // is "<color=" and a name of letters, digits or '#', then ">"; a name without an escape
    // (an unknown one, "#RRGGBB") keeps the colour around it. Tags nest: a closing tag goes back
    // to the colour outside it, a closing tag with nothing open is left out, and a line that
    // ends with tags still open goes back to the terminal's own colour. Any other '<' is text.
    static std::string Render(std::string_view text, EOutput output);
};

}  // namespace platform
