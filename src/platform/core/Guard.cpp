/*
 * Reports a caught exception as one error line in the log, headed by the demangled name of its
 * dynamic type.
 */
#include "platform/core/Guard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/Log.h"

namespace platform {

std::string ExceptionTypeName(const std::exception& e) {
    const char* mangled = typeid(e).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

void LogException(const std::exception& e) {
    Log::Error("{0}: {1}", ExceptionTypeName(e), e.what());
}

}  // namespace platform
