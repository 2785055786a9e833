#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace testing_support {

// A shared list of what happened, in order.
using Trace = std::vector<std::string>;

// A component that writes each lifecycle call to a trace as "NAME.Hook".
class Recorder : public platform::Component {
public:
    Recorder(Trace& trace, std::string name) : _trace(trace), _name(std::move(name)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const char* hook) { _trace.push_back(_name + "." + hook); }

private:
    Trace& _trace;
    std::string _name;
};

}  // namespace testing_support
