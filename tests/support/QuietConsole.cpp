// Tests read the log through LogCapture; the console copy would only bury gtest's own output.

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace {

class QuietConsole : public ::testing::Environment {
public:
    void SetUp() override { platform::Log::SetConsoleEnabled(false); }
};

const auto* const g_quietConsole = ::testing::AddGlobalTestEnvironment(new QuietConsole);

}  // namespace
