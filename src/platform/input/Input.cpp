/*
 * Passes each static query on to the InputSystem of the current engine and supplies a neutral
 * answer when there is none. The engine is looked up again on every call, so no pointer here can
 * outlive it.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace platform {

namespace {
// Null means that no engine is running, which each caller tests before using the result.
InputSystem* Find() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? &engine->GetModule<InputSystem>() : nullptr;
}
}  // namespace

bool Input::GetKey(KeyCode key) {
    InputSystem* input = Find();
    return input != nullptr && input->GetKey(key);
}

bool Input::GetKeyDown(KeyCode key) {
    InputSystem* input = Find();
    return input != nullptr && input->GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    InputSystem* input = Find();
    return input != nullptr && input->GetKeyUp(key);
}

bool Input::GetMouseButton(MouseButton button) {
    InputSystem* input = Find();
    return input != nullptr && input->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(MouseButton button) {
    InputSystem* input = Find();
    return input != nullptr && input->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(MouseButton button) {
    InputSystem* input = Find();
    return input != nullptr && input->GetMouseButtonUp(button);
}

Vector2 Input::PointerPosition() {
    InputSystem* input = Find();
    return input != nullptr ? input->PointerPosition() : Vector2(0.0f);
}

int Input::TouchCount() {
    InputSystem* input = Find();
    return input != nullptr ? input->TouchCount() : 0;
}

// Without an engine this answers true, the value a new InputSystem starts with.
bool Input::MultiTouchEnabled() {
    InputSystem* input = Find();
    return input == nullptr || input->MultiTouchEnabled();
}

// Without an engine the request is dropped, not kept for an engine that starts later.
void Input::SetMultiTouchEnabled(bool enabled) {
    if (InputSystem* input = Find()) {
        input->SetMultiTouchEnabled(enabled);
    }
}

}  // namespace platform
