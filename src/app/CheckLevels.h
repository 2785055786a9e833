#pragma once

#include <iosfwd>

namespace shell {
class LevelLibrary;
}

namespace app {

// --check-levels: a line per level file of `levels` on `out`, what it holds or why it was
// refused. Answers the exit status: 1 when a file was refused or there was none, else 0.
int CheckLevels(const shell::LevelLibrary& levels, std::ostream& out);

}  // namespace app
