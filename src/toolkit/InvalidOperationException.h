#pragma once

#include <stdexcept>
#include <string>

namespace toolkit {

// Raised when an operation is called in a state of its object that does not allow it (a
// configuration call on a running state machine, an event before the machine has started).
class InvalidOperationException : public std::logic_error {
public:
    explicit InvalidOperationException(const std::string& message) : std::logic_error(message) {}
};

}  // namespace toolkit
