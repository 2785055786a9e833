#include "app/StopSignal.h"

#include <csignal>

namespace app {

namespace {

// Written by the handler, so a plain flag of the kind a handler may set.
volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int number) {
    g_stopSignal = number;
}

}  // namespace

StopSignal::StopSignal() {
    g_stopSignal = 0;
    // One-shot: the handler is reset as it runs, so a second signal meets the default action.
    struct sigaction stop {};
    stop.sa_handler = OnStopSignal;
    stop.sa_flags = static_cast<int>(SA_RESETHAND);
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, &_previousInterrupt);
    sigaction(SIGTERM, &stop, &_previousTerminate);
}

StopSignal::~StopSignal() {
    sigaction(SIGINT, &_previousInterrupt, nullptr);
    sigaction(SIGTERM, &_previousTerminate, nullptr);
}

int StopSignal::Number() {
    return g_stopSignal;
}

}  // namespace app
