/*
 * Writes whole numbers through a digit pattern and drives a label's counting tween with the
 * result. The pattern is split into tokens, a first pass over them measures the digit places, and
 * a second pass writes the text from left to right. The tween's setter calls FormatNumber for each
 * value it receives, so the pattern is parsed anew each time.
 */
#include "toolkit/KivTweenUtility.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Label.h"

namespace toolkit {

namespace {

// One piece of a pattern. Places after the point have their own kind because a whole number can
// only show zeros there.
struct FormatToken {
    enum class Kind { Literal, Digit, Comma, Point, Fraction };
    Kind kind;
    char placeholder = 0;  // '0' or '#' for Digit and Fraction
    std::string text;      // for Literal
};

std::vector<FormatToken> Tokenize(std::string_view format) {
    std::vector<FormatToken> tokens;
    bool afterPoint = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = format.find(c, i + 1);
            // An unclosed quote takes the rest of the pattern as literal text; the loop then ends,
            // since i is already at the size.
            const std::size_t end = close == std::string_view::npos ? format.size() : close;
            tokens.push_back(
                {FormatToken::Kind::Literal, 0, std::string(format.substr(i + 1, end - i - 1))});
            i = end;
        } else if (c == '\\' && i + 1 < format.size()) {
            // A backslash that ends the pattern has nothing to escape and falls through to the
            // last branch, which writes it as it stands.
            tokens.push_back({FormatToken::Kind::Literal, 0, std::string(1, format[++i])});
        } else if (c == '0' || c == '#') {
            tokens.push_back(
                {afterPoint ? FormatToken::Kind::Fraction : FormatToken::Kind::Digit, c, {}});
        } else if (c == '.' && !afterPoint) {
            // Only the first point counts. Later points, and commas after it, become literals.
            afterPoint = true;
            tokens.push_back({FormatToken::Kind::Point, 0, {}});
        } else if (c == ',' && !afterPoint) {
            tokens.push_back({FormatToken::Kind::Comma, 0, {}});
        } else {
            tokens.push_back({FormatToken::Kind::Literal, 0, std::string(1, c)});
        }
    }
    return tokens;
}

}  // namespace

std::string KivTweenUtility::FormatNumber(int value, std::string_view format) {
    if (format.empty()) {
        return std::to_string(value);
    }
    const std::vector<FormatToken> tokens = Tokenize(format);
    int placeholders = 0;
    int zeroPlaces = 0;  // places from the leftmost '0' on: the digits always written
    int firstDigit = -1;
    int lastDigit = -1;
    bool fractionZeros = false;
    for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
        const FormatToken& t = tokens[i];
        if (t.kind == FormatToken::Kind::Digit) {
            ++placeholders;
            // Once a '0' has been seen, a following '#' counts as well: "#0#" has two forced
            // places and writes 5 as 05.
            if (t.placeholder == '0' && zeroPlaces == 0) {
                zeroPlaces = 1;
            } else if (zeroPlaces > 0) {
                ++zeroPlaces;
            }
            firstDigit = firstDigit < 0 ? i : firstDigit;
            lastDigit = i;
        } else if (t.kind == FormatToken::Kind::Fraction && t.placeholder == '0') {
            fractionZeros = true;
        }
    }
    bool grouping = false;
    // With no digit place both bounds are -1 and the loop does not run.
    for (int i = firstDigit + 1; i < lastDigit; ++i) {
        grouping = grouping || tokens[i].kind == FormatToken::Kind::Comma;
    }

    // Widened before taking the magnitude, because the lowest int has no positive counterpart in
    // int.
    std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    // Without a forced place zero has no digits at all, so "#" writes it as an empty text.
    if (digits == "0" && zeroPlaces == 0) {
        digits.clear();
    }
    if (static_cast<int>(digits.size()) < zeroPlaces) {
        digits.insert(0, static_cast<std::size_t>(zeroPlaces) - digits.size(), '0');
    }
    const int count = static_cast<int>(digits.size());

    // The sign goes ahead of everything, leading literals included.
    std::string out = value < 0 ? "-" : "";
    // The digits fill the places from the right; digits beyond the places go to the first one.
    const auto emitDigit = [&](int index) {
        out += digits[static_cast<std::size_t>(index)];
        const int fromRight = count - index;
        // For 12345 the '2' has fromRight 4, so a comma follows it. The last digit is excluded, as
        // its 0 % 3 would otherwise add a trailing comma.
        if (grouping && fromRight > 1 && (fromRight - 1) % 3 == 0) {
            out += ',';
        }
    };
    int place = 0;
    for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
        const FormatToken& t = tokens[i];
        switch (t.kind) {
            case FormatToken::Kind::Literal:
                out += t.text;
                break;
            case FormatToken::Kind::Digit: {
                // Index of the digit for this place. With "000" and 12345 the first place gets
                // index 2, so digits 0 and 1 are written before it; with "####" and 12 the first
                // two places get -2 and -1 and write nothing.
                const int index = count - (placeholders - place);
                if (place == 0) {
                    for (int extra = 0; extra < index; ++extra) {
                        emitDigit(extra);
                    }
                }
                if (index >= 0) {
                    emitDigit(index);
                }
                ++place;
                break;
            }
            case FormatToken::Kind::Comma:
                // A comma between digit places has already served to switch grouping on; one
                // outside them is plain text.
                if (i < firstDigit || i > lastDigit) {
                    out += ',';
                }
                break;
            case FormatToken::Kind::Point:
                // "0.##" writes 5 as 5, without a dangling point, while "0.0#" gives 5.0.
                if (fractionZeros) {
                    out += '.';
                }
                break;
            case FormatToken::Kind::Fraction:
                if (t.placeholder == '0') {
                    out += '0';
                }
                break;
        }
    }
    return out;
}

platform::TweenSequence KivTweenUtility::CountupText(int start, int end, platform::Label* text,
                                                     float duration, std::string_view format) {
    if (text == nullptr) {
        return {};
    }
    const platform::Ref<platform::Label> label = text;
    // The setter runs long after this call returns, so it owns a copy of the pattern and reaches
    // the label through a Ref that it checks on each write.
    platform::Tweener count = platform::Tween::ToInt(
        text, [start] { return start; },
        [label, format = std::string(format)](int value) {
            if (platform::Label* target = label.Get()) {
                target->SetText(FormatNumber(value, format));
            }
        },
        end, duration);
    platform::TweenSequence sequence = platform::Tween::Sequence(text);
    sequence.Append(count);
    return sequence;
}

}  // namespace toolkit
