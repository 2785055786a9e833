#pragma once

#include <cstdint>

namespace toolkit {

// What KivEventStateMachine::Update does with an exception that escapes a state's code.
enum class KivEventStateMachineUnhandledExceptionMode : int32_t {
    ThrowException = 0,       // always raise it again to the caller of Update
    CatchException = 1,       // swallow it when the machine's UnhandledException handler says so
    CatchStateException = 2,  // swallow it when the current state's Error says so
};

}  // namespace toolkit
