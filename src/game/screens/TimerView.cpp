/*
 * Writes a caption and a formatted time into either of two labels through one shared helper. A
 * missing label is skipped before the string is built.
 */
#include "game/screens/TimerView.h"

#include <string>

#include "platform/ui/Label.h"
#include "toolkit/KivTimeUtility.h"

namespace game {

namespace {

void SetTimeText(platform::Label* label, const char* caption, float time) {
    if (label != nullptr) {
        label->SetText(std::string(caption) + toolkit::KivTimeUtility::GetTimerString(time));
    }
}

}  // namespace

void TimerView::SetCurrentTime(float time) {
    SetTimeText(_settings.currentTimeText.Get(), "TIME\n", time);
}

void TimerView::SetBestTime(float time) {
    SetTimeText(_settings.bestTimeText.Get(), "BEST TIME\n", time);
}

}  // namespace game
