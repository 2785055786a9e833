#pragma once

#include <signal.h>

namespace app {

// Ctrl-C (SIGINT) and SIGTERM asking a run to end. While one of these lives, the first of those
// signals is only noted, for the run to end between two frames, and the second ends the process
// as usual (a run that no longer reaches the end of its frame still stops). The handlers are the
// process's, so there is one of these at a time; the ones it replaced come back when it goes.
class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    // The signal that asked the run to end, 0 while none has.
    static int Number();

private:
    struct sigaction _previousInterrupt {};
    struct sigaction _previousTerminate {};
};

}  // namespace app
