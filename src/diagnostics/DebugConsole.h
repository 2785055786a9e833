#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "diagnostics/DebugLogType.h"
#include "diagnostics/MeasureConfig.h"
#include "diagnostics/MeasureEntity.h"
#include "diagnostics/MemoryChecker.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "toolkit/KivObjectPool.h"
#include "toolkit/KivSingletonComponent.h"

namespace platform {
class Label;
class RectTransform;
class Transform;
}  // namespace platform

namespace diagnostics {

// The on-screen development overlay: FPS label, log panel, one-time text, debug buttons and
// named timings.
//
// The shipped game carries it inert: at creation it removes its own object, and the static
// operations answer the caller's default or do nothing. The development form exists only when
// the run asked for it (SetDevelopmentForm, from --debug-console) before the console is created:
// the overlay then stays, hidden until F1 or the middle mouse button shows it, captures the log
// into its log panel, and the static operations reach the live console.
class DebugConsole final : public toolkit::KivSingletonComponent<DebugConsole> {
public:
    static constexpr std::size_t LogLineLimit = 512;
    static constexpr std::size_t OneTimeTextLimit = 8096;
    static constexpr std::size_t FrameTimeCount = 30;

    struct Settings {
        platform::Ref<platform::RectTransform> canvas{};  // drawing surface, kept in front
        platform::Ref<platform::GameObject> root{};       // the whole overlay
        platform::Ref<platform::Label> fpsText{};
        platform::Ref<platform::Label> memoryText{};  // development form: the heap's figures
        platform::Ref<platform::GameObject> debugTextRoot{};    // log panel
        std::vector<platform::Ref<platform::Label>> logRows{};  // its rows, top to bottom
        platform::Ref<platform::GameObject> debugOneTimeTextRoot{};
        platform::Ref<platform::Label> debugOneTimeText{};
        platform::Ref<platform::GameObject> debugButtonRoot{};
        platform::Ref<platform::GameObject> measureRoot{};  // timing panel
        platform::Ref<platform::Transform> measureElementRoot{};
        platform::Prefab measureElementTemplate{};  // one timing row (DebugConsoleMeasureElement)
        MeasureConfig measureConfig{};
    };
    DebugConsole();
    ~DebugConsole() override;

    // Prefab building only.
    void Configure(Settings settings) { _settings = std::move(settings); }

    // Whether consoles created from now on keep their development form. Off in the shipped game.
    static void SetDevelopmentForm(bool enabled) { s_developmentForm = enabled; }
    static bool DevelopmentForm() { return s_developmentForm; }

    // Named switches and numbers for development; the default when inert or never set.
    static bool GetDebugFlag(std::string_view flagName, bool defaultValue);
    static int32_t GetDebugInt(std::string_view intName, int32_t defaultValue);
    static void SetDebugFlag(std::string_view flagName, bool value);
    static void SetDebugInt(std::string_view intName, int32_t value);
    // A line for the log panel, and text for the one-time panel; nothing when inert.
    static void Log(std::string_view log);
    static void LogOneTime(std::string_view log);
    // A named timing: the time between BeginMeasure and EndMeasure is added up and shown in the
    // timing panel each frame, longest first. Nothing when inert.
    static void BeginMeasure(std::string_view name);
    static void EndMeasure(std::string_view name);
    // Adds time measured some other way to a named timing.
    static void AddMeasure(std::string_view name, double milliseconds);

    // The panel buttons.
    void SetHideAll();
    void OnClickFPSButton();
    void OnClickLogButton();
    void OnClickOneTimeLogButton();
    void OnClickDebugButtonButton();
    void OnClickMeasureButton();
    void OnClickHideButton();
    void OnClickDButton();

    // A local wall-clock time of day.
    struct ClockTime {
        int hour = 0;
        int minute = 0;
        int second = 0;
        int millisecond = 0;
        static ClockTime Now();
    };
    // One line of the log panel: "[HH:mm:ss.fff]" and the text, with colour markup by kind and
    // the stack trace for errors, asserts and exceptions.
    static std::string FormatLogLine(std::string_view logText, std::string_view stackTrace,
                                     DebugLogType type, const ClockTime& time);

    // Development form: the lines captured and not yet shown, and the lines shown.
    const std::vector<std::string>& PendingLogLines() const { return _logTextList; }
    const std::deque<std::string>& ShownLogLines() const { return _shownLogLines; }
    const MemoryChecker& Memory() const { return _memoryChecker; }

protected:
    void OnAwake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    class LogCapture;

    void HandleLog(std::string_view logText, std::string_view stackTrace, DebugLogType type);
    void UpdateFrameRate();
    void UpdateLogPanel();
    void UpdateMeasure();
    void ShowAlone(const platform::Ref<platform::GameObject>& panel);
    MeasureEntity& Entity(std::string_view name);

    static DebugConsole* Live();

    Settings _settings;
    std::vector<std::string> _logTextList;
    std::deque<std::string> _shownLogLines;
    std::string _oneTimeTextBuilder;
    MemoryChecker _memoryChecker;
    std::array<float, FrameTimeCount> _deltaTimes{};
    int32_t _frameCount = 0;
    toolkit::KivObjectPool _measurePool;
    // By name, in the order first measured (equal totals keep that order on screen).
    std::vector<std::pair<std::string, MeasureEntity>> _measureEntityDictionary;
    std::map<std::string, bool, std::less<>> _debugFlags;
    std::map<std::string, int32_t, std::less<>> _debugInts;
    std::unique_ptr<LogCapture> _logCapture;

    static inline bool s_developmentForm = false;
    static inline platform::Ref<DebugConsole> s_live;  // the development-form console
};

}  // namespace diagnostics
