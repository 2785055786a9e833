/*
 * Counts every receiver constructed, copied or destroyed in one shared counter; assignment leaves
 * it alone, since no receiver appears or goes.
 */
#include "platform/physics/ContactReceiver.h"

namespace platform {

namespace {

uint64_t g_epoch = 0;

}  // namespace

ContactReceiver::ContactReceiver() {
    ++g_epoch;
}

ContactReceiver::ContactReceiver(const ContactReceiver&) {
    ++g_epoch;
}

ContactReceiver::~ContactReceiver() {
    ++g_epoch;
}

uint64_t ContactReceiver::Epoch() {
    return g_epoch;
}

}  // namespace platform
