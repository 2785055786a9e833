#include "platform/core/LogColorMarkup.h"

#include <cctype>
#include <utility>
#include <vector>

#if !defined(__EMSCRIPTEN__)
#include <unistd.h>
#endif

namespace platform {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";
constexpr std::string_view kDefaultColor = "\x1b[39m";

// The foreground escapes of the names the log uses and a few more; none for any other name.
std::string_view EscapeOf(std::string_view name) {
    constexpr std::pair<std::string_view, std::string_view> Named[] = {
        {"black", "\x1b[30m"},        {"red", "\x1b[31m"},   {"green", "\x1b[32m"},
        {"yellow", "\x1b[33m"},       {"blue", "\x1b[34m"},  {"magenta", "\x1b[35m"},
        {"cyan", "\x1b[36m"},         {"white", "\x1b[37m"}, {"grey", "\x1b[90m"},
        {"orange", "\x1b[38;5;208m"},
    };
    for (const auto& [known, escape] : Named) {
        if (name == known) {
            return escape;
        }
    }
    return {};
}

// The length of the opening tag at the front of `text`, its name in `name`; 0 when there is none.
std::size_t OpeningTag(std::string_view text, std::string_view& name) {
    if (!text.starts_with(kOpen)) {
        return 0;
    }
    std::size_t end = kOpen.size();
    while (end < text.size() &&
           (std::isalnum(static_cast<unsigned char>(text[end])) != 0 || text[end] == '#')) {
        ++end;
    }
    if (end == text.size() || text[end] != '>') {
        return 0;
    }
    name = text.substr(kOpen.size(), end - kOpen.size());
    return end + 1;
}

}  // namespace

LogColorMarkup::EOutput LogColorMarkup::OutputOf([[maybe_unused]] std::FILE* stream) {
#if defined(__EMSCRIPTEN__)
    return EOutput::Plain;
#else
    return ::isatty(::fileno(stream)) != 0 ? EOutput::Terminal : EOutput::Plain;
#endif
}

std::string LogColorMarkup::Render(std::string_view text, EOutput output) {
    std::string out;
    out.reserve(text.size());
    // The colour each open tag set (its outer colour for a name without one); the shown colour is
    // the innermost, and an escape is written only when that changes.
    std::vector<std::string_view> open;
    std::string_view shown;
    const auto show = [&](std::string_view escape) {
        if (output == EOutput::Terminal && escape != shown) {
            out += escape.empty() ? kDefaultColor : escape;
            shown = escape;
        }
    };
    std::size_t at = 0;
    while (at < text.size()) {
        const std::string_view rest = text.substr(at);
        std::string_view name;
        if (const std::size_t length = OpeningTag(rest, name); length != 0) {
            const std::string_view escape = EscapeOf(name);
            open.push_back(escape.empty() ? shown : escape);
            show(open.back());
            at += length;
        } else if (rest.starts_with(kClose)) {
            if (!open.empty()) {
                open.pop_back();
                show(open.empty() ? std::string_view() : open.back());
            }
            at += kClose.size();
        } else {
            out.push_back(text[at]);
            ++at;
        }
    }
    show({});
    return out;
}

}  // namespace platform
