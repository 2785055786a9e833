#pragma once

#include "toolkit/KivSingletonComponent.h"

namespace services {

// Starts the analytics service and reports each level attempt as a start, a fail or a complete,
// both as a progression event ("Loop_C", "Level_L") and as a design event
// ("Start:Loop_C:Level_L"), with C and L read from the save record when the event is sent.
class AnalyticsManager final : public toolkit::KivSingletonComponent<AnalyticsManager> {
public:
    void Initialize();

    // These need no manager instance; they need the save record, and skip the event with a
    // warning when there is none.
    static void SendGameStartEvent();
    static void SendGameOverEvent();
    static void SendGameClearEvent();
};

}  // namespace services
