#pragma once

#include <stdexcept>
#include <string>

namespace toolkit {

// Raised when a required argument is missing. The message names the parameter so that the
// caller can tell which argument it forgot.
class ArgumentNullException : public std::logic_error {
public:
    explicit ArgumentNullException(const std::string& paramName)
        : std::logic_error("Value cannot be null. (Parameter '" + paramName + "')"),
          _paramName(paramName) {}

    const std::string& ParamName() const noexcept { return _paramName; }

private:
    std::string _paramName;
};

}  // namespace toolkit
