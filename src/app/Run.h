#pragma once

#include <iosfwd>

namespace app {

struct Options;

// Does what `options` ask and answers the exit status: --check-levels checks the level files;
// otherwise the game runs (RunGame), from the recording of --replay when one is named. A replay
// that cannot be read, was recorded by another version or with other level files (unless
// --replay-anyway), or starts in an unknown scene is refused with a line on `err` and status 2,
// as are autopilot options without the autopilot. Refused level files are logged as errors
// before the game starts with the others.
int Run(const Options& options, std::ostream& out, std::ostream& err);

// The program: reads the command line (ParseOptions) and runs what it asks.
int Main(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace app
