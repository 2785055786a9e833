#pragma once

// The coroutine library under one name, `platform::coro`: the standard header where the library
// has it, the experimental one of older libraries (libc++ 13, used by the browser build).
#if __has_include(<coroutine>)
#include <coroutine>
namespace platform {
namespace coro = std;
}
#else
#include <experimental/coroutine>
namespace platform {
namespace coro = std::experimental;
}
#endif
