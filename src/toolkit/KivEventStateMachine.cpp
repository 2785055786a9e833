/*
 * Numbers threads, so that a nested Update can tell its own thread from another, and turns type
 * information into short class names for the state machine's error messages.
 */
#include "toolkit/KivEventStateMachine.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string_view>

namespace toolkit::detail {

int32_t CurrentThreadId() noexcept {
    static std::atomic<int32_t> lastId{0};
    // Each thread draws its number once, on its first call; the + 1 keeps 0 free for a machine
    // that has not yet been updated.
    thread_local const int32_t id = lastId.fetch_add(1, std::memory_order_relaxed) + 1;
    return id;
}

std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    const std::string_view name = status == 0 && demangled ? demangled.get() : type.name();

    // Keep the last "::"-separated component outside any brackets, e.g. "ns::Outer<a::B>::Inner"
    // gives "Inner", "(anonymous namespace)::Foo" gives "Foo", and cut its template arguments.
    std::size_t begin = 0;
    std::size_t end = name.size();
    int depth = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(' || c == '[' || c == '{') {
            if (depth == 0 && c == '<' && end == name.size()) {
                end = i;
            }
            ++depth;
        } else if (c == '>' || c == ')' || c == ']' || c == '}') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            // A separator at depth 0 starts a new component and drops any earlier cut: in
            // "Outer<a::B>::Inner" the end set at '<' is reset here, leaving "Inner".
            begin = i + 2;
            end = name.size();
            ++i;
        }
    }
    return std::string(name.substr(begin, end - begin));
}

}  // namespace toolkit::detail
