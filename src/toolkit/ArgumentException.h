#pragma once

#include <stdexcept>
#include <string>

namespace toolkit {

// Raised when an argument is present but not acceptable (a transition registered twice).
class ArgumentException : public std::logic_error {
public:
    explicit ArgumentException(const std::string& message) : std::logic_error(message) {}
};

}  // namespace toolkit
