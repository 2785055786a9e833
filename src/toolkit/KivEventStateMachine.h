#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "toolkit/ArgumentException.h"
#include "toolkit/ArgumentNullException.h"
#include "toolkit/InvalidOperationException.h"
#include "toolkit/KivEventStateMachineUnhandledExceptionMode.h"

namespace toolkit {

namespace detail {

// A positive integer naming the calling thread, the same for every call made on that thread.
int32_t CurrentThreadId() noexcept;

// The class's own name as written in its declaration: no namespaces, no enclosing classes, no
// template arguments ("AnyState" for KivEventStateMachine<...>::AnyState).
std::string SimpleTypeName(const std::type_info& type);

namespace event_text {

// Hides every other ToString from ordinary lookup, so the call below finds only the ToString
// declared beside the event enumeration (argument-dependent lookup).
void ToString() = delete;

template <class TEvent>
std::string Of(TEvent eventId) {
    if constexpr (requires {
                      { ToString(eventId) } -> std::convertible_to<std::string>;
                  }) {
        return std::string(ToString(eventId));
    } else {
        return std::to_string(static_cast<std::underlying_type_t<TEvent>>(eventId));
    }
}

}  // namespace event_text
}  // namespace detail

// An event-driven state machine. States are classes derived from State; the machine keeps one
// instance per state class for its whole life, so a state's fields survive between visits.
// Transitions are registered before the start; SendEvent only records one pending target and
// the owner's once-per-frame Update carries it out (Exit of the old state, then Enter of the new).
//
// TEvent is an enumeration. Error messages show an event by its enumerator name when a function
// `ToString(TEvent)` returning a string sits beside the enumeration (found by argument-dependent
// lookup), and by its decimal value otherwise.
//
// The machine is meant for one updating thread and takes no locks; it only detects an Update
// that begins while another is in progress, on the same thread or on another one.
template <class TContext, class TEvent>
class KivEventStateMachine {
    static_assert(std::is_enum_v<TEvent>, "events are enumeration values");

public:
    class State {
    public:
        virtual ~State() = default;
        State(const State&) = delete;
        State& operator=(const State&) = delete;

    protected:
        State() = default;

        virtual void Enter() {}
        virtual void Update() {}
        virtual void Exit() {}
        // Consulted in mode CatchStateException for an exception raised while this state was
        // current; true swallows it. The pointer refers to the very exception that was raised.
        virtual bool Error(const std::exception_ptr& /*exception*/) { return false; }
        // True refuses the event while this state is current.
        virtual bool GuardEvent(TEvent /*eventId*/) { return false; }

        TContext* Context() const { return _stateMachine->Context(); }

    private:
        friend class KivEventStateMachine;

        std::unordered_map<TEvent, State*> _transitionTable;  // targets owned by the machine
        KivEventStateMachine* _stateMachine = nullptr;
    };

    // Holds the transitions that apply from every state. Never entered unless a transition
    // names it as its target.
    class AnyState final : public State {};

    using UnhandledExceptionHandler = std::function<bool(const std::exception_ptr& exception)>;

    explicit KivEventStateMachine(TContext* context) : _context(context) {
        if (context == nullptr) {
            throw ArgumentNullException("context");
        }
    }
    virtual ~KivEventStateMachine() = default;
    KivEventStateMachine(const KivEventStateMachine&) = delete;
    KivEventStateMachine& operator=(const KivEventStateMachine&) = delete;

    TContext* Context() const noexcept { return _context; }
    bool Running() const noexcept { return _currentState != nullptr; }
    bool AllowRetransition() const noexcept { return _allowRetransition; }
    void SetAllowRetransition(bool allow) noexcept { _allowRetransition = allow; }
    KivEventStateMachineUnhandledExceptionMode UnhandledExceptionMode() const noexcept {
        return _unhandledExceptionMode;
    }
    void SetUnhandledExceptionMode(KivEventStateMachineUnhandledExceptionMode mode) noexcept {
        _unhandledExceptionMode = mode;
    }
    int32_t LastUpdateThreadId() const noexcept {
        return _lastUpdateThreadId.load(std::memory_order_relaxed);
    }
    TEvent LastAcceptedEventID() const noexcept { return _lastAcceptedEventID; }
    const UnhandledExceptionHandler& UnhandledException() const noexcept {
        return _unhandledException;
    }
    void SetUnhandledException(UnhandledExceptionHandler handler) {
        _unhandledException = std::move(handler);
    }

    // In TPrevState, eventId leads to TNextState. Only before the start; each (state, event)
    // pair once. A transition back to its own source is allowed.
    template <class TPrevState, class TNextState>
    void AddTransition(TEvent eventId) {
        IfRunningThrowException();
        State& prevState = GetOrCreateState<TPrevState>();
        State& nextState = GetOrCreateState<TNextState>();
        if (!prevState._transitionTable.try_emplace(eventId, &nextState).second) {
            throw ArgumentException("ステート'" + detail::SimpleTypeName(typeid(TPrevState)) +
                                    "'には、既にイベントID'" + detail::event_text::Of(eventId) +
                                    "'の遷移が設定済みです");
        }
    }

    // From every state, eventId leads to TNextState (a state's own transition for the same event
    // takes precedence).
    template <class TNextState>
    void AddAnyTransition(TEvent eventId) {
        AddTransition<AnyState, TNextState>(eventId);
    }

    // The state that the first Update enters. Only before the start; a later call replaces an
    // earlier one.
    template <class TStartState>
    void SetStartState() {
        IfRunningThrowException();
        _nextState = &GetOrCreateState<TStartState>();
    }

    // Records the event's target as the pending transition; true when one is now pending. Runs
    // no state code besides the current state's GuardEvent, and allocates nothing once the
    // any-state exists.
    virtual bool SendEvent(TEvent eventId) {
        IfNotRunningThrowException();
        if (CurrentUpdateState() == UpdateState::Exit) {
            throw InvalidOperationException(
                "ステートが Exit 処理中のためイベントを受け付けることが出来ません");
        }
        if (_nextState != nullptr && !_allowRetransition) {
            return false;  // the first event accepted since the last transition wins
        }
        if (_currentState->GuardEvent(eventId)) {
            return false;
        }
        _nextState = FindTransition(*_currentState, eventId);
        if (_nextState == nullptr) {
            State& anyState = _anyState != nullptr ? *_anyState : GetOrCreateState<AnyState>();
            _nextState = FindTransition(anyState, eventId);
        }
        if (_nextState == nullptr) {
            return false;
        }
        _lastAcceptedEventID = eventId;
        return true;
    }

    // Called by the owner once per frame. The first call enters the start state (its Update runs
    // from the second call on); later calls run the current state's Update unless a transition is
    // pending. Pending transitions, including those accepted by the Enter they lead to, are then
    // carried out before the call returns.
    virtual void Update() {
        const int32_t threadId = detail::CurrentThreadId();
        if (CurrentUpdateState() != UpdateState::Idle) {
            const int32_t updaterThreadId = LastUpdateThreadId();
            if (updaterThreadId == threadId) {
                throw InvalidOperationException(
                    "現在のステートマシンは、既に更新処理を実行しています");
            }
            throw InvalidOperationException(
                "現在のステートマシンは、別のスレッドによって更新処理を実行しています。"
                "[UpdaterThread=" +
                std::to_string(updaterThreadId) + ", CurrentThread=" + std::to_string(threadId) +
                "]");
        }
        _lastUpdateThreadId.store(threadId, std::memory_order_relaxed);

        if (!Running()) {
            if (_nextState == nullptr) {
                throw InvalidOperationException(
                    "開始ステートが設定されていないため、ステートマシンの起動が出来ません");
            }
            _currentState = std::exchange(_nextState, nullptr);
            SetUpdateState(UpdateState::Enter);
            try {
                _currentState->Enter();
            } catch (...) {
                // Back to not started, with the start state pending again in place of anything
                // the failed Enter accepted.
                _nextState = std::exchange(_currentState, nullptr);
                SetUpdateState(UpdateState::Idle);
                DoHandleException(std::current_exception());
                return;
            }
            if (_nextState == nullptr) {
                SetUpdateState(UpdateState::Idle);
                return;
            }
        }

        // A failure leaves currentState and nextState as they were at that moment: a failed Exit
        // is tried again on the next call, a failed Enter leaves its state current.
        try {
            if (_nextState == nullptr) {  // a target pending since the last frame skips Update
                SetUpdateState(UpdateState::Update);
                _currentState->Update();
            }
            while (_nextState != nullptr) {
                SetUpdateState(UpdateState::Exit);
                _currentState->Exit();
                _currentState = std::exchange(_nextState, nullptr);
                SetUpdateState(UpdateState::Enter);
                _currentState->Enter();
            }
        } catch (...) {
            SetUpdateState(UpdateState::Idle);
            DoHandleException(std::current_exception());
            return;
        }
        SetUpdateState(UpdateState::Idle);
    }

protected:
    // Builds a state with its parameterless constructor; null when the class has none.
    using StateFactory = std::unique_ptr<State> (*)();

    // The creation hook, called once per state class on its first mention, with the class to
    // create and a factory for its parameterless constructor. A derived machine overrides it to
    // build states that need arguments (comparing stateType with typeid(TheState)) and defers to
    // this default for the others. The result must be an instance of exactly stateType; null or
    // any other instance fails the registration that needed it.
    virtual std::unique_ptr<State> CreateStateInstance(const std::type_info& /*stateType*/,
                                                       StateFactory constructDefault) {
        return constructDefault != nullptr ? constructDefault() : nullptr;
    }

    void IfNotRunningThrowException() const {
        if (!Running()) {
            throw InvalidOperationException("ステートマシンは、まだ起動していません");
        }
    }

    // Applies the exception policy to an exception raised by state code: returns when the policy
    // swallows it, and otherwise raises the very same exception object again.
    void DoHandleException(const std::exception_ptr& exception) {
        if (exception == nullptr) {
            throw ArgumentNullException("exception");
        }
        switch (_unhandledExceptionMode) {
            case KivEventStateMachineUnhandledExceptionMode::CatchException:
                if (_unhandledException && _unhandledException(exception)) {
                    return;
                }
                break;
            case KivEventStateMachineUnhandledExceptionMode::CatchStateException:
                if (_currentState != nullptr && _currentState->Error(exception)) {
                    return;
                }
                break;
            case KivEventStateMachineUnhandledExceptionMode::ThrowException:
                break;
        }
        std::rethrow_exception(exception);
    }

private:
    enum class UpdateState : int32_t { Idle = 0, Enter = 1, Update = 2, Exit = 3 };

    template <class TState>
    static std::unique_ptr<State> ConstructDefault() {
        return std::make_unique<TState>();
    }

    template <class TState>
    State& GetOrCreateState() {
        static_assert(std::is_base_of_v<State, TState>, "states derive from this machine's State");
        for (const std::unique_ptr<State>& state : _stateList) {
            const State& existing = *state;
            if (typeid(existing) == typeid(TState)) {
                return *state;
            }
        }
        std::unique_ptr<State> created = CreateStateInstanceCore<TState>();
        created->_stateMachine = this;
        State& result = *_stateList.emplace_back(std::move(created));
        if constexpr (std::is_same_v<TState, AnyState>) {
            _anyState = &result;
        }
        return result;
    }

    template <class TState>
    std::unique_ptr<State> CreateStateInstanceCore() {
        StateFactory constructDefault = nullptr;
        if constexpr (std::is_default_constructible_v<TState>) {
            constructDefault = &ConstructDefault<TState>;
        }
        std::unique_ptr<State> created = CreateStateInstance(typeid(TState), constructDefault);
        // An instance of another class would break "one instance per exact state class".
        const State* instance = created.get();
        if (instance == nullptr || typeid(*instance) != typeid(TState)) {
            throw InvalidOperationException("ステートクラスのインスタンスの生成に失敗しました");
        }
        return created;
    }

    static State* FindTransition(const State& state, TEvent eventId) {
        const auto found = state._transitionTable.find(eventId);
        return found != state._transitionTable.end() ? found->second : nullptr;
    }

    void IfRunningThrowException() const {
        if (Running()) {
            throw InvalidOperationException("ステートマシンは、既に起動中です");
        }
    }

    UpdateState CurrentUpdateState() const noexcept {
        return _updateState.load(std::memory_order_relaxed);
    }
    void SetUpdateState(UpdateState updateState) noexcept {
        _updateState.store(updateState, std::memory_order_relaxed);
    }

    // Atomic only so that an Update begun on a second thread reads them without a data race
    // and can report the intrusion; relaxed order costs nothing over plain fields.
    std::atomic<UpdateState> _updateState{UpdateState::Idle};
    std::atomic<int32_t> _lastUpdateThreadId{0};

    std::vector<std::unique_ptr<State>> _stateList;  // creation order, one per exact class
    State* _currentState = nullptr;                  // empty until the start state is entered
    State* _nextState = nullptr;                     // the pending target
    State* _anyState = nullptr;                      // cached, so SendEvent does not search
    UnhandledExceptionHandler _unhandledException;
    TContext* _context;
    bool _allowRetransition = false;
    KivEventStateMachineUnhandledExceptionMode _unhandledExceptionMode =
        KivEventStateMachineUnhandledExceptionMode::ThrowException;
    TEvent _lastAcceptedEventID{};
};

}  // namespace toolkit
