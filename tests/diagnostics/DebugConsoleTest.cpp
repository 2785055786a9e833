/*
 * Drives the debug console overlay through real engine frames and reads the results back from its
 * objects, labels and pending lines. A static switch decides between an inert console, which
 * removes itself, and the development form, so each test sets that switch before it builds the
 * console. Most operations are static calls that the live console shows only when a frame runs,
 * which is why calls and RunFrames alternate. The log line format, memory figures and colour bands
 * are tested without an engine, and a last test checks pixels of the drawn overlay.
 */
#include "diagnostics/DebugConsole.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "content/DebugConsoleContent.h"
#include "diagnostics/DebugConsoleMeasureElement.h"
#include "diagnostics/MeasureConfig.h"
#include "diagnostics/MemoryChecker.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Label.h"

namespace {

using diagnostics::DebugConsole;
using diagnostics::DebugLogType;

// Switches the development form for one test and back off after it.
struct DevelopmentForm {
    explicit DevelopmentForm(bool on) { DebugConsole::SetDevelopmentForm(on); }
    // Goes back to off, not to the value found before, so these guards do not nest. As a
    // destructor it also runs when a failed ASSERT leaves the test early.
    ~DevelopmentForm() { DebugConsole::SetDevelopmentForm(false); }
};

// Walks down from root one name at a time; root's own name is not part of the path. For
// "Surface/Root" the first pass takes characters 0 to 6 and moves start to 8, the second takes the
// rest and moves start to 13, past the size of 12, which ends the loop. A missing name gives null.
// Among children of the same name the last one wins, as the search does not stop at the first.
platform::GameObject* Find(platform::GameObject* root, const std::string& path) {
    platform::Transform* at = &root->transform();
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        platform::Transform* next = nullptr;
        for (platform::Transform* child : at->Children()) {
            if (child->gameObject().Name() == name) {
                next = child;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        at = next;
        start = end + 1;
    }
    return &at->gameObject();
}

TEST(DebugConsoleInert, StaticOperationsAnswerTheDefaultAndTheConsoleRemovesItself) {
    DevelopmentForm form(false);
    platform::Engine engine;
    platform::GameObject* console = content::BuildDebugConsole();
    // Taken before any frame runs: the raw pointer cannot tell whether its object still exists,
    // while the Ref turns false once the object is destroyed.
    const platform::Ref<platform::GameObject> consoleRef(console);
    EXPECT_TRUE(DebugConsole::GetDebugFlag("AnyFlag", true));
    EXPECT_FALSE(DebugConsole::GetDebugFlag("AnyFlag", false));
    EXPECT_EQ(DebugConsole::GetDebugInt("AnyInt", 7), 7);
    // The write must leave no trace: the next read still gives back the caller's default of true,
    // not the false stored here.
    DebugConsole::SetDebugFlag("AnyFlag", false);
    EXPECT_TRUE(DebugConsole::GetDebugFlag("AnyFlag", true));
    DebugConsole::Log("nothing happens");
    DebugConsole::LogOneTime("nothing happens");
    DebugConsole::BeginMeasure("Frame");
    engine.RunFrames(1);
    EXPECT_FALSE(consoleRef) << "the overlay is gone after the first frame";
    EXPECT_EQ(platform::FindFirstObjectByType<DebugConsole>(), nullptr);
}

// Gives each test a freshly built console in the development form. The object and console pointers
// are only borrowed here and are not deleted by the fixture.
class DebugConsoleDevelopment : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the form must stay first and the engine
    // ahead of the console's object. Teardown runs the other way, so the engine is gone before the
    // form is switched off.
    DevelopmentForm form{true};
    platform::Engine engine;
    platform::GameObject* object = content::BuildDebugConsole();
    DebugConsole* console = object->GetComponent<DebugConsole>();

    platform::GameObject* Panel(const char* name) {
        return Find(object, "Surface/Root/" + std::string(name));
    }
    // The flags come in the fixed order of the names below, which the expected vectors rely on.
    // ActiveSelf reads a panel's own flag, whatever the state of the root above it. All five
    // panels must exist, as the result of Panel is used without a null check.
    std::vector<bool> PanelsShown() {
        std::vector<bool> shown;
        for (const char* name : {"FPS", "Log", "OneTime", "DebugButtons", "Measure"}) {
            shown.push_back(Panel(name)->ActiveSelf());
        }
        return shown;
    }
};

TEST_F(DebugConsoleDevelopment, PanelButtonsShowOnePanelAloneAndF1FlipsTheOverlay) {
    engine.RunFrames(1);
    platform::GameObject* root = Find(object, "Surface/Root");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->ActiveSelf()) << "hidden until asked for";
    // The key press only takes effect in a frame, so one has to run before the root is checked.
    engine.GetModule<platform::InputSystem>().InjectKey(platform::KeyCode::F1, true);
    engine.RunFrames(1);
    EXPECT_TRUE(root->ActiveSelf());

    console->OnClickLogButton();
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, true, false, false, false}));
    // A second click on the same button must leave the panel open: these buttons select a panel
    // and do not toggle it.
    console->OnClickLogButton();
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, true, false, false, false}));
    console->OnClickMeasureButton();
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, false, false, false, true}));
    console->OnClickFPSButton();
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{true, false, false, false, false}));
    console->SetHideAll();
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, false, false, false, false}));

    // The hide button and the D button act on the whole root. D is a toggle, so from hidden it
    // shows the overlay and then hides it again.
    console->OnClickHideButton();
    EXPECT_FALSE(root->ActiveSelf());
    console->OnClickDButton();
    EXPECT_TRUE(root->ActiveSelf());
    console->OnClickDButton();
    EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(DebugConsoleDevelopment, FlagsIntsAndOneTimeTextReachTheLiveConsole) {
    DebugConsole::SetDebugFlag("GodMode", true);
    DebugConsole::SetDebugInt("Speed", 3);
    EXPECT_TRUE(DebugConsole::GetDebugFlag("GodMode", false));
    EXPECT_EQ(DebugConsole::GetDebugInt("Speed", 7), 3);
    EXPECT_EQ(DebugConsole::GetDebugInt("Other", 7), 7);
    DebugConsole::LogOneTime("hello ");
    // Together with the six characters of "hello " this is six over the limit. The text keeps its
    // beginning and loses the surplus x's at the end.
    DebugConsole::LogOneTime(std::string(DebugConsole::OneTimeTextLimit, 'x'));
    console->OnClickOneTimeLogButton();
    engine.RunFrames(1);
    const std::string& text =
        Find(object, "Surface/Root/OneTime/Text")->GetComponent<platform::Label>()->Text();
    EXPECT_EQ(text.size(), DebugConsole::OneTimeTextLimit);
    EXPECT_EQ(text.substr(0, 7), "hello x");
}

TEST_F(DebugConsoleDevelopment, CapturedLogLinesWaitForTheLogPanelAndAreKeptUpTo512) {
    platform::LogCapture quiet;
    // Goes through the platform's log, not DebugConsole::Log, to show that the console also picks
    // up lines written elsewhere.
    platform::Log::Warning("watch out");
    ASSERT_EQ(console->PendingLogLines().size(), 1u);
    const std::string& line = console->PendingLogLines()[0];
    EXPECT_NE(line.find("]<color=yellow>[Warning]watch out</color>"), std::string::npos) << line;
    engine.RunFrames(1);
    EXPECT_EQ(console->PendingLogLines().size(), 1u) << "the log panel is hidden";

    // No frame runs during the loop, so the lines pile up: 601 with the warning above. At the
    // limit of 512 that leaves 89 to drop, and as the last line shown must be 599, the room is
    // made by dropping earlier ones.
    for (int i = 0; i < 600; ++i) {
        DebugConsole::Log("line " + std::to_string(i));
    }
    EXPECT_EQ(console->PendingLogLines().size(), DebugConsole::LogLineLimit);
    console->OnClickLogButton();
    engine.RunFrames(1);
    EXPECT_TRUE(console->PendingLogLines().empty());
    ASSERT_EQ(console->ShownLogLines().size(), DebugConsole::LogLineLimit);
    EXPECT_NE(console->ShownLogLines().back().find("][Log]line 599"), std::string::npos);
    // The newest line sits in the bottom row, without its markup.
    const auto labels =
        Find(object, "Surface/Root/Log")->GetComponentsInChildren<platform::Label>(true);
    ASSERT_FALSE(labels.empty());
    EXPECT_NE(labels.back()->Text().find("[Log]line 599"), std::string::npos);

    // Colour markup in a text colours its row and does not show.
    DebugConsole::Log("<color=green>[AnalyticsManager] sent</color>");
    engine.RunFrames(1);
    const std::string& text = labels.back()->Text();
    // The first ']' closes the time stamp, which differs on each run, so the comparison starts
    // right after it. A line such as "[09:05:03.007][Log]text" is compared as "[Log]text".
    EXPECT_EQ(text.substr(text.find(']') + 1), "[Log][AnalyticsManager] sent");
    EXPECT_GT(labels.back()->GetColor().g, labels.back()->GetColor().r);
}

TEST_F(DebugConsoleDevelopment, TheFpsLabelShowsTheAverageOfThirtyFramesEveryThirtyFirst) {
    platform::Label* fps = Find(object, "Surface/Root/FPS")->GetComponent<platform::Label>();
    engine.RunFrames(30);
    EXPECT_EQ(fps->Text(), "FPS : --");
    engine.RunFrames(1);
    EXPECT_EQ(fps->Text(), "FPS : 60.0");
    // Thirty slower frames bring the count to 61, one short of the next update at frame 62. The
    // 30.0 shown then also proves that the average starts afresh, as a leftover frame at 60 per
    // second would raise it.
    engine.RunFrames(30, 1.0f / 30.0f);
    EXPECT_EQ(fps->Text(), "FPS : 60.0") << "unchanged until the next 31st frame";
    engine.RunFrames(1, 1.0f / 30.0f);
    EXPECT_EQ(fps->Text(), "FPS : 30.0");
}

TEST_F(DebugConsoleDevelopment, TimingRowsLongestFirstWithoutEmptyOnesThenEverythingResets) {
    engine.RunFrames(1);
    // A small timing panel of the test's own in place of the overlay's.
    platform::GameObject* panel = platform::GameObject::Create("Measure");
    platform::GameObject* rowsRoot = platform::GameObject::Create("Rows", &panel->transform());
    // The prefab is a function that builds one row. The label has to exist before the measure
    // element is configured, because the element is handed a pointer to it.
    const platform::Prefab row("Row", [] {
        platform::GameObject* o = platform::GameObject::Create("Row");
        auto* label =
            platform::GameObject::Create("Text", &o->transform())->AddComponent<platform::Label>();
        o->AddComponent<diagnostics::DebugConsoleMeasureElement>()->Configure({.text = label});
        return o;
    });
    console->Configure({.measureRoot = panel,
                        .measureElementRoot = &rowsRoot->transform(),
                        .measureElementTemplate = row,
                        .measureConfig = {.ColorConfigList = {{.TargetMillisecond = 33.0f}}}});
    // Added shortest first among the two real timings, so the expected order can only come from
    // sorting. The zero timing must get no row.
    DebugConsole::AddMeasure("Physics", 5.0);
    DebugConsole::AddMeasure("Render", 12.25);
    DebugConsole::AddMeasure("Idle", 0.0);
    engine.RunFrames(1);
    std::vector<std::string> texts;
    for (platform::Transform* child : rowsRoot->transform().Children()) {
        // Inactive rows may remain under the root, so only active ones count as shown.
        if (child->gameObject().ActiveSelf()) {
            texts.push_back(child->gameObject().GetComponentInChildren<platform::Label>()->Text());
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"12.250 ms Render", "5.000 ms Physics"}));
    // Nothing was measured since the last frame, so a row still active here would mean that an old
    // timing was carried over.
    engine.RunFrames(1);
    int active = 0;
    for (platform::Transform* child : rowsRoot->transform().Children()) {
        active += child->gameObject().ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(active, 0) << "every timing was reset after it was shown";

    platform::LogCapture log;
    // No matching end follows, and the next frame must report that as an error. The expected text
    // says that ending the measurement was forgotten, followed by its name.
    DebugConsole::BeginMeasure("Forgotten");
    engine.RunFrames(1);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error),
              (std::vector<std::string>{"計測終了忘れ : Forgotten"}));
}

TEST(DebugConsoleLogLine, FiveFormsAtAFixedTime) {
    // Single digits in every field show the padding: two places for hours, minutes and seconds,
    // three for milliseconds.
    const DebugConsole::ClockTime time{9, 5, 3, 7};
    struct Case {
        DebugLogType type;
        const char* line;
    };
    // Error, Assert and Exception are red and carry the stack trace on a new line. Warning is
    // yellow and Log has no colour, and both leave out the trace passed to them.
    const Case cases[] = {
        {DebugLogType::Error, "[09:05:03.007]<color=red>[Error]boom\nat Main()</color>"},
        {DebugLogType::Assert, "[09:05:03.007]<color=red>[Assert]boom\nat Main()</color>"},
        {DebugLogType::Warning, "[09:05:03.007]<color=yellow>[Warning]boom</color>"},
        {DebugLogType::Log, "[09:05:03.007][Log]boom"},
        {DebugLogType::Exception, "[09:05:03.007]<color=red>[Exception]boom\nat Main()</color>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DebugConsole::FormatLogLine("boom", "at Main()", c.type, time), c.line);
    }
    EXPECT_EQ(DebugConsole::FormatLogLine("late", "", DebugLogType::Log, {23, 59, 59, 999}),
              "[23:59:59.999][Log]late");
}

TEST(DebugConsoleMemory, BytesBecomeMebibytesOfWholeKibibytes) {
    diagnostics::MemoryChecker memory;
    // Bytes are first cut down to whole kibibytes, then divided by 1024 again. 1,610,612,736 bytes
    // are 1,572,864 KiB and so 1536 MB, while 1,023 bytes are not one whole KiB and come out as 0.
    memory.Refresh({.allocated = 1'610'612'736, .reservedUnused = 1'023, .reserved = 1'048'576});
    EXPECT_FLOAT_EQ(memory.Used(), 1536.0f);
    EXPECT_EQ(memory.UsedText(), "1536.0 MB");
    EXPECT_FLOAT_EQ(memory.Unused(), 0.0f);
    EXPECT_EQ(memory.UnusedText(), "0.0 MB");
    EXPECT_EQ(memory.TotalText(), "1.0 MB");
    // The process's own counters (all zero where the allocator keeps none, as under a sanitizer).
    memory.Refresh();
    EXPECT_LE(memory.Used(), memory.Total() + memory.Unused());
}

TEST(DebugConsoleMeasureConfig, TheFirstBandThatFitsThenTheLastThenWhite) {
    const platform::Color green{0, 1, 0, 1};
    const platform::Color yellow{1, 1, 0, 1};
    // Bands are tried in list order and their limits are inclusive: 16.0 is still green, 20.0
    // passes over green and fits yellow's 33, and 50.0 fits none and takes the last band.
    diagnostics::MeasureConfig config{.ColorConfigList = {{green, 16.0f}, {yellow, 33.0f}}};
    const auto same = [](const platform::Color& a, const platform::Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    EXPECT_TRUE(same(config.GetColor(10.0f), green));
    EXPECT_TRUE(same(config.GetColor(16.0f), green));
    EXPECT_TRUE(same(config.GetColor(20.0f), yellow));
    EXPECT_TRUE(same(config.GetColor(50.0f), yellow));
    EXPECT_FLOAT_EQ(config.GaugeMaximum(), 33.0f);
    const diagnostics::MeasureConfig empty;
    EXPECT_TRUE(same(empty.GetColor(1.0f), platform::Color::White()));
    EXPECT_FLOAT_EQ(empty.GaugeMaximum(), 0.0f);
}

}  // namespace

namespace {

// The overlay drawn offscreen over a world: its panels stand where they were placed.
TEST(DebugConsoleScreenshot, TheOverlayDrawsOverTheWorldWithItsPanels) {
    DevelopmentForm form(true);
    platform::Engine engine;
    auto& render = engine.GetModule<platform::RenderSystem>();
    std::string error;
    // Without an offscreen OpenGL context there are no pixels to read, so the test is skipped
    // instead of failing. GTEST_SKIP returns from the test body.
    if (!render.UseOffscreen(540, 960, error)) {
        GTEST_SKIP() << "no offscreen OpenGL on this machine: " << error;
    }
    const platform::Color sky{0.2f, 0.5f, 0.9f, 1.0f};
    platform::GameObject::Create("Camera")->AddComponent<platform::Camera>()->SetBackgroundColor(
        sky);
    platform::GameObject* object = content::BuildDebugConsole();
    DebugConsole* console = object->GetComponent<DebugConsole>();
    engine.RunFrames(1);
    engine.GetModule<platform::InputSystem>().InjectKey(platform::KeyCode::F1, true);
    platform::Log::Warning("A warning line");
    platform::Log::Error("An error line");
    DebugConsole::Log("A plain line");
    console->OnClickLogButton();
    // The log panel was opened while the F1 press was still waiting, so frames must run before the
    // overlay is both shown and drawn.
    engine.RunFrames(2);

    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(render.ReadLastFrame(pixels, width, height));
    render.WriteScreenshot(::testing::TempDir() + "debug_console.png");
    const auto at = [&](int x, int y) {  // y from the bottom
        // Four bytes per pixel, with the top row first in memory, so y is flipped. At 540 by 960,
        // the point (270, 400) lies in row 559, at byte (559 * 540 + 270) * 4 = 1,208,520. The
        // fourth byte is left out.
        const uint8_t* p =
            pixels.data() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The log panel darkens the sky behind it; outside the overlay the sky shows as it is.
    const auto panel = at(270, 400);
    EXPECT_LT(panel[2], 100) << "dark panel over the blue sky";
    const auto outside = at(4, 4);
    // The sky's blue of 0.9 is about 230 of 255, so above 200 means that nothing dark was drawn
    // over this corner.
    EXPECT_GT(outside[2], 200);
}

}  // namespace
