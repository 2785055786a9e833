#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace platform {

// The readable name of an exception's dynamic type ("toolkit::InvalidOperationException").
std::string ExceptionTypeName(const std::exception& e);
// Logs an exception at error level as "TYPE: MESSAGE".
void LogException(const std::exception& e);

// Runs one callback of the frame (a component hook, a routine step, a timer, a tween callback)
// so that an exception escaping it is logged and the frame goes on: one faulty component must
// never stop the game.
template <class F>
void RunGuarded(F&& callback) noexcept {
    try {
        callback();
    } catch (const std::exception& e) {
        LogException(e);
    } catch (...) {
        LogException(std::runtime_error("an exception of unknown type"));
    }
}

}  // namespace platform
