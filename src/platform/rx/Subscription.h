#pragma once

// Subscription moved to core, which ties subscriptions to components; this include still finds it.
#include "platform/core/Subscription.h"
