#pragma once

#include <string>
#include <string_view>

#include "platform/tween/TweenSequence.h"

namespace platform {
class Label;
}

namespace toolkit {

// Tweens for UI texts.
class KivTweenUtility {
public:
    // Counts `text` up (or down) from `start` to `end` over `duration` seconds with the tweening
    // library's default ease, writing every whole number on the way. With an empty `format` the
    // number is written in plain decimal; otherwise through `format`, a custom number format:
    //   0  a digit, or 0 where the number has none ("000000" writes 150 as 000150)
    //   #  a digit where the number has one
    //   ,  between digit places: thousands separators ("#,0" writes 12345 as 12,345)
    //   .  the decimal point; the places after it show the (zero) fraction
    //   '...' and "..." literal text; \ makes the next character literal
    //   anything else is written as it stands; a negative number starts with "-".
    // The tween plays in a new sequence, which is returned and starts by itself. Both belong to
    // the label: they stop when it is destroyed. Without a label nothing is tweened and the
    // sequence returned is inactive.
    static platform::TweenSequence CountupText(int start, int end, platform::Label* text,
                                               float duration, std::string_view format);

    // A whole number written through a custom number format as CountupText does.
    static std::string FormatNumber(int value, std::string_view format);
};

}  // namespace toolkit
