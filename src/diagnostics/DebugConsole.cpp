/*
 * Runs the development overlay: it gathers log lines, one-time text, named timings and debug
 * values, and writes them to the labels of whichever panel is shown. The static operations reach
 * the console through Live, which yields null when the development form is off, so callers need no
 * check of their own. Log lines wait in a pending list until LateUpdate moves them to the shown
 * list and paints the rows. Timings gather in named entities, which LateUpdate sorts, draws and
 * resets while their panel is active. OnAwake must run before the static operations have any
 * effect.
 */
#include "diagnostics/DebugConsole.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "diagnostics/DebugConsoleMeasureElement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/LogSink.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace diagnostics {

namespace {

// The colour a log panel row takes from its line's markup, and the line without the markup.
struct RowLook {
    platform::Color color = platform::Color::White();
    std::string text;
};

// The colours that log texts name in their markup; other names show white.
platform::Color MarkupColor(std::string_view name) {
    // Names must match exactly, including case; a hex code or a quoted name falls through to
    // white.
    constexpr std::pair<std::string_view, platform::Color> Named[] = {
        {"red", {1.0f, 0.35f, 0.35f, 1.0f}},   {"yellow", {1.0f, 0.9f, 0.3f, 1.0f}},
        {"green", {0.4f, 0.9f, 0.45f, 1.0f}},  {"cyan", {0.4f, 0.9f, 1.0f, 1.0f}},
        {"orange", {1.0f, 0.65f, 0.2f, 1.0f}}, {"blue", {0.45f, 0.65f, 1.0f, 1.0f}},
    };
    for (const auto& [known, color] : Named) {
        if (name == known) {
            return color;
        }
    }
    return platform::Color::White();
}

// A line's text without its colour tags, in the colour of the first one.
RowLook ReadMarkup(std::string_view line) {
    constexpr std::string_view Open = "<color=";
    constexpr std::string_view Close = "</color>";
    RowLook look;
    bool coloured = false;
    std::size_t at = 0;
    while (at < line.size()) {
        if (line.substr(at, Open.size()) == Open) {
            const std::size_t end = line.find('>', at);
            // An opening tag with no '>' after it is not treated as a tag; its characters are
            // copied as ordinary text.
            if (end != std::string_view::npos) {
                // A row has a single colour, so later tags are removed but not applied. An error
                // line whose message has its own blue tag therefore stays red, because
                // FormatLogLine puts the red tag first.
                if (!coloured) {
                    look.color = MarkupColor(line.substr(at + Open.size(), end - at - Open.size()));
                    coloured = true;
                }
                at = end + 1;
                continue;
            }
        }
        if (line.substr(at, Close.size()) == Close) {
            at += Close.size();
            continue;
        }
        // A row is one line on screen: a stack trace follows the message on it.
        look.text.push_back(line[at] == '\n' ? ' ' : line[at]);
        ++at;
    }
    return look;
}

DebugLogType TypeOf(platform::LogLevel level) {
    switch (level) {
        case platform::LogLevel::Error:
            return DebugLogType::Error;
        case platform::LogLevel::Warning:
            return DebugLogType::Warning;
        // Any other level counts as a plain log. Assert and Exception never come from here; they
        // exist only for callers that pass the type themselves.
        default:
            return DebugLogType::Log;
    }
}

}  // namespace

// Feeds every log line to the console's log panel while the development form lives.
class DebugConsole::LogCapture final : public platform::LogSink {
public:
    // The log keeps this object's address from here until the destructor removes it, which is why
    // copying is deleted.
    explicit LogCapture(DebugConsole& console) : _console(console) { platform::Log::AddSink(this); }
    ~LogCapture() override { platform::Log::RemoveSink(this); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(platform::LogLevel level, std::string_view text) override {
        // A sink receives no stack trace, so captured errors carry an empty one.
        _console.HandleLog(text, {}, TypeOf(level));
    }

private:
    DebugConsole& _console;
};

DebugConsole::ClockTime DebugConsole::ClockTime::Now() {
    // Seconds and milliseconds come from this one reading, so they belong to the same instant; two
    // readings could straddle a second's edge.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // Fills the caller's own struct, unlike localtime, which returns a shared static buffer.
    localtime_r(&seconds, &local);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis)};
}

std::string DebugConsole::FormatLogLine(std::string_view logText, std::string_view stackTrace,
                                        DebugLogType type, const ClockTime& time) {
    // The bracket is left open on purpose: each ending below begins with "]", followed by its
    // colour tag if it has one.
    std::string line = fmt::format("[{:02}:{:02}:{:02}.{:03}", time.hour, time.minute, time.second,
                                   time.millisecond);
    // The message and trace go in as arguments, so braces inside them are copied and not read as
    // format fields.
    const auto withTrace = [&](std::string_view tag) {
        return fmt::format("]<color=red>[{}]{}\n{}</color>", tag, logText, stackTrace);
    };
    switch (type) {
        case DebugLogType::Error:
            return line + withTrace("Error");
        case DebugLogType::Assert:
            return line + withTrace("Assert");
        case DebugLogType::Exception:
            return line + withTrace("Exception");
        case DebugLogType::Warning:
            return line + fmt::format("]<color=yellow>[Warning]{}</color>", logText);
        case DebugLogType::Log:
            break;
    }
    return line + fmt::format("][Log]{}", logText);
}

// --- static operations -------------------------------------------------------------------------

DebugConsole* DebugConsole::Live() {
    // Turning the development form off makes the static operations inert at once, even if a
    // console was already created.
    return s_developmentForm ? s_live.Get() : nullptr;
}

bool DebugConsole::GetDebugFlag(std::string_view flagName, bool defaultValue) {
    DebugConsole* console = Live();
    if (console == nullptr) {
        return defaultValue;
    }
    // The maps compare with std::less<>, so a string_view is looked up without building a string,
    // and a miss adds no entry.
    const auto it = console->_debugFlags.find(flagName);
    return it != console->_debugFlags.end() ? it->second : defaultValue;
}

int32_t DebugConsole::GetDebugInt(std::string_view intName, int32_t defaultValue) {
    DebugConsole* console = Live();
    if (console == nullptr) {
        return defaultValue;
    }
    const auto it = console->_debugInts.find(intName);
    return it != console->_debugInts.end() ? it->second : defaultValue;
}

void DebugConsole::SetDebugFlag(std::string_view flagName, bool value) {
    if (DebugConsole* console = Live()) {
        console->_debugFlags.insert_or_assign(std::string(flagName), value);
    }
}

void DebugConsole::SetDebugInt(std::string_view intName, int32_t value) {
    if (DebugConsole* console = Live()) {
        console->_debugInts.insert_or_assign(std::string(intName), value);
    }
}

void DebugConsole::Log(std::string_view log) {
    if (DebugConsole* console = Live()) {
        console->HandleLog(log, {}, DebugLogType::Log);
    }
}

void DebugConsole::LogOneTime(std::string_view log) {
    DebugConsole* console = Live();
    if (console == nullptr) {
        return;
    }
    // The text only grows, up to 8096 characters in total, and the rest is dropped. With 8090
    // stored, a text of 20 adds its first 6. The std::min keeps the unsigned subtraction from
    // wrapping.
    std::string& text = console->_oneTimeTextBuilder;
    const std::size_t room = OneTimeTextLimit - std::min(OneTimeTextLimit, text.size());
    text.append(log.substr(0, room));
}

void DebugConsole::BeginMeasure(std::string_view name) {
    if (DebugConsole* console = Live()) {
        console->Entity(name).Start();
    }
}

void DebugConsole::EndMeasure(std::string_view name) {
    if (DebugConsole* console = Live()) {
        console->Entity(name).Stop();
    }
}

void DebugConsole::AddMeasure(std::string_view name, double milliseconds) {
    if (DebugConsole* console = Live()) {
        console->Entity(name).TotalMilliseconds += milliseconds;
    }
}

// Finds the timing by a linear search, or adds it at the end so the list keeps first-use order.
// The reference may dangle once another name is added, since the vector can reallocate; use it at
// once, as the callers here do.
MeasureEntity& DebugConsole::Entity(std::string_view name) {
    for (auto& [entryName, entity] : _measureEntityDictionary) {
        if (entryName == name) {
            return entity;
        }
    }
    return _measureEntityDictionary.emplace_back(std::string(name), MeasureEntity{}).second;
}

// --- lifecycle ---------------------------------------------------------------------------------

DebugConsole::DebugConsole() = default;
// Defined here because unique_ptr needs the complete LogCapture to delete it, and the header only
// declares that class. _logCapture is the last member, so it is destroyed first and leaves the log
// before the line lists go.
DebugConsole::~DebugConsole() = default;

void DebugConsole::OnAwake() {
    // The inert form stops before s_live and the capture are set, so the static operations find no
    // console and no log line is stored.
    if (!s_developmentForm) {
        platform::Destroy(&gameObject());
        return;
    }
    s_live = this;
    _logCapture = std::make_unique<LogCapture>(*this);
}

void DebugConsole::OnDestroy() {
    // Detaches from the log here instead of waiting for the destructor, so no line reaches a
    // console that is being torn down.
    _logCapture.reset();
}

void DebugConsole::Update() {
    UpdateFrameRate();
    _memoryChecker.Refresh();
    if (_settings.memoryText && _settings.memoryText->gameObject().ActiveInHierarchy()) {
        _settings.memoryText->SetText(
            fmt::format("Used {}  Unused {}  Total {}", _memoryChecker.UsedText(),
                        _memoryChecker.UnusedText(), _memoryChecker.TotalText()));
    }
    if (_settings.canvas) {
        // Repeated each frame, since a sibling added later would otherwise be drawn over the
        // overlay.
        _settings.canvas->transform().SetAsLastSibling();
    }
    const bool toggle = platform::Input::GetKeyDown(platform::KeyCode::F1) ||
                        platform::Input::GetMouseButtonDown(platform::MouseButton::Middle);
    if (toggle && _settings.root) {
        _settings.root->SetActive(!_settings.root->ActiveSelf());
    }
}

void DebugConsole::LateUpdate() {
    // The log panel goes before the timings, so an error that UpdateMeasure reports waits in the
    // pending list and shows on the next frame at the earliest.
    UpdateLogPanel();
    if (_settings.debugOneTimeTextRoot && _settings.debugOneTimeTextRoot->ActiveSelf() &&
        _settings.debugOneTimeText) {
        _settings.debugOneTimeText->SetText(_oneTimeTextBuilder);
    }
    UpdateMeasure();
}

void DebugConsole::UpdateFrameRate() {
    const float delta = platform::Time::DeltaTime();
    // A frame with no elapsed time, such as while time is stopped, is left out so that it does not
    // distort the average.
    if (delta == 0.0f) {
        return;
    }
    // Shifts the history one place towards the end, dropping the oldest. The copy must run
    // backwards because the ranges overlap with the target ahead of the source.
    std::copy_backward(_deltaTimes.begin(), _deltaTimes.end() - 1, _deltaTimes.end());
    _deltaTimes[0] = delta;
    if (!_settings.fpsText) {
        return;
    }
    float sum = 0.0f;
    for (float d : _deltaTimes) {
        sum += d;
    }
    // The label changes on every 31st counted frame, which keeps it readable; by then all 30 slots
    // hold real times. Thirty frames of 0.02 s sum to 0.6, average 0.02 and show "FPS : 50.0".
    if (++_frameCount >= static_cast<int32_t>(FrameTimeCount) + 1) {
        _frameCount = 0;
        const float fps = 1.0f / (sum / static_cast<float>(FrameTimeCount));
        _settings.fpsText->SetText(fmt::format("FPS : {:.1f}", fps));
    }
}

// --- log panel ---------------------------------------------------------------------------------

void DebugConsole::HandleLog(std::string_view logText, std::string_view stackTrace,
                             DebugLogType type) {
    // Bounds the lines that pile up while the panel is hidden: at 512 the oldest gives way to the
    // new one.
    if (_logTextList.size() >= LogLineLimit) {
        _logTextList.erase(_logTextList.begin());
    }
    _logTextList.push_back(FormatLogLine(logText, stackTrace, type, ClockTime::Now()));
}

void DebugConsole::UpdateLogPanel() {
    if (!_settings.debugTextRoot || !_settings.debugTextRoot->ActiveSelf()) {
        return;  // lines wait until the panel is shown
    }
    if (_logTextList.empty()) {
        return;
    }
    for (std::string& line : _logTextList) {
        // The strings are moved out, leaving the pending entries without usable text, so the list
        // must be cleared after the loop.
        _shownLogLines.push_back(std::move(line));
        if (_shownLogLines.size() > LogLineLimit) {
            _shownLogLines.pop_front();
        }
    }
    _logTextList.clear();
    // The newest lines fill the rows from the bottom up.
    const std::size_t rows = _settings.logRows.size();
    const std::size_t shown = std::min(rows, _shownLogLines.size());
    for (std::size_t i = 0; i < rows; ++i) {
        platform::Label* label = _settings.logRows[i].Get();
        if (label == nullptr) {
            continue;
        }
        // With 10 rows and 3 lines, row 9 has fromBottom 0 and shows the newest line, row 7 shows
        // the oldest, and rows 0 to 6 are blanked so that no stale text remains.
        const std::size_t fromBottom = rows - 1 - i;
        if (fromBottom >= shown) {
            label->SetText({});
            continue;
        }
        RowLook look = ReadMarkup(_shownLogLines[_shownLogLines.size() - 1 - fromBottom]);
        label->SetText(std::move(look.text));
        label->SetColor(look.color);
    }
}

// --- panel buttons -----------------------------------------------------------------------------

void DebugConsole::SetHideAll() {
    // Accepts null, so a prefab may leave out panels. The overlay's root and the memory label are
    // not among those hidden.
    const auto hide = [](platform::GameObject* panel) {
        if (panel != nullptr) {
            panel->SetActive(false);
        }
    };
    hide(_settings.fpsText ? &_settings.fpsText->gameObject() : nullptr);
    hide(_settings.debugTextRoot.Get());
    hide(_settings.debugOneTimeTextRoot.Get());
    hide(_settings.debugButtonRoot.Get());
    hide(_settings.measureRoot.Get());
}

void DebugConsole::ShowAlone(const platform::Ref<platform::GameObject>& panel) {
    SetHideAll();
    if (panel) {
        // SetHideAll has just switched the panel off, so this turns it on; pressing the button of
        // an open panel leaves it open.
        panel->SetActive(!panel->ActiveSelf());
    }
}

void DebugConsole::OnClickFPSButton() {
    ShowAlone(_settings.fpsText
                  ? platform::Ref<platform::GameObject>(&_settings.fpsText->gameObject())
                  : platform::Ref<platform::GameObject>());
}

void DebugConsole::OnClickLogButton() {
    ShowAlone(_settings.debugTextRoot);
}

void DebugConsole::OnClickOneTimeLogButton() {
    ShowAlone(_settings.debugOneTimeTextRoot);
}

void DebugConsole::OnClickDebugButtonButton() {
    ShowAlone(_settings.debugButtonRoot);
}

void DebugConsole::OnClickMeasureButton() {
    ShowAlone(_settings.measureRoot);
}

void DebugConsole::OnClickHideButton() {
    if (_settings.root) {
        _settings.root->SetActive(false);
    }
}

void DebugConsole::OnClickDButton() {
    if (_settings.root) {
        // Flips the overlay as the F1 key does, whereas OnClickHideButton can only hide it.
        _settings.root->SetActive(!_settings.root->ActiveSelf());
    }
}

// --- timing panel ------------------------------------------------------------------------------

void DebugConsole::UpdateMeasure() {
    if (!_settings.measureRoot || !_settings.measureRoot->ActiveSelf()) {
        return;
    }
    // A timing still running at this point is stopped so that its time up to now counts, and is
    // reported by name; the message says that ending the measurement was forgotten. BeginMeasure
    // and EndMeasure must therefore pair up before this step of the frame.
    for (auto& [name, entity] : _measureEntityDictionary) {
        if (entity.IsRunning()) {
            entity.Stop();
            platform::Log::Error("計測終了忘れ : {0}", name);
        }
    }
    if (_measureEntityDictionary.empty()) {
        return;
    }
    // Sorts pointers and leaves the entries in place, so the first-measured order survives for the
    // next frame. No timing may be added while these pointers are in use.
    std::vector<const std::pair<std::string, MeasureEntity>*> ordered;
    ordered.reserve(_measureEntityDictionary.size());
    for (const auto& entry : _measureEntityDictionary) {
        ordered.push_back(&entry);
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) {
        return a->second.TotalMilliseconds > b->second.TotalMilliseconds;
    });
    const float gaugeMaximum = _settings.measureConfig.GaugeMaximum();
    // Returns last frame's rows to the pool before any is requested, so they are reused and
    // surplus rows stay hidden when there are fewer timings.
    _measurePool.SetDisableAll();
    for (const auto* entry : ordered) {
        const float milliseconds = static_cast<float>(entry->second.TotalMilliseconds);
        // Written as a negated test so that NaN is skipped along with zero and negative totals.
        if (!(milliseconds > 0.0f)) {
            continue;
        }
        auto* row = _measurePool.GetDisabledObjectOrCreate<DebugConsoleMeasureElement>(
            _settings.measureElementTemplate, true);
        if (row == nullptr) {
            continue;
        }
        if (_settings.measureElementRoot) {
            row->transform().SetParent(_settings.measureElementRoot.Get(), false);
        }
        // The pool need not hand rows out in screen order; moving each one to the end as it is
        // filled puts the longest timing first.
        row->transform().SetAsLastSibling();
        row->SetText(fmt::format("{:.3f} ms {}", milliseconds, entry->first));
        row->SetGaugeParam(milliseconds, gaugeMaximum);
        row->SetGaugeColor(_settings.measureConfig.GetColor(milliseconds));
    }
    // Comes after drawing because the sorted pointers refer to these same entities. Names stay in
    // the list, so each timing keeps its place among equals.
    for (auto& entry : _measureEntityDictionary) {
        entry.second.Reset();
    }
}

}  // namespace diagnostics
