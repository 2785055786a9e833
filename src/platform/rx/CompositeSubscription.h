#pragma once

// CompositeSubscription moved to core, which ties subscriptions to components; this include still
// finds it.
#include "platform/core/CompositeSubscription.h"
