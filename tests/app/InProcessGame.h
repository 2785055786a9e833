#pragma once

#include <string>
#include <vector>

#include "support/GameProcess.h"

namespace testing_support {

// Runs the game's program in the test's own process, as `stormrunner` would run with
// `arguments`: its exit status, and what it writes on standard output and standard error,
// together in order, log lines included as the console shows them ("error: ..."). Tests name a
// ScopedDataDirectory with --data-dir for a run that plays frames.
GameRun RunGameInProcess(const std::vector<std::string>& arguments);

// The lines of `text` that contain `fragment`, in order.
std::vector<std::string> LinesWith(const std::string& text, const std::string& fragment);

}  // namespace testing_support
