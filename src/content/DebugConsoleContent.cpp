/*
 * Builds the debug overlay as a tree of UI objects, then hands the parts to one DebugConsole
 * component that the buttons call. A safe-area surface holds the D button and, next to it, a root
 * with the button bar, the FPS lines and four panels that share the same space. The end of the
 * build is ordered: the console is configured with the finished parts, the clicks are bound to it,
 * and the root is hidden last, so the overlay starts closed with the D button still showing.
 */
#include "content/DebugConsoleContent.h"

#include <string>
#include <vector>

#include "content/UiPlacement.h"
#include "diagnostics/DebugConsole.h"
#include "diagnostics/DebugConsoleMeasureElement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "ui/AdjustSafeArea.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;
using platform::RectTransform;
using platform::Vector2;

constexpr int SortOrder = 1000;  // above every game canvas
constexpr int LogRowCount = 36;
constexpr float RowHeight = 40.0f;
constexpr Color PanelColor{0.0f, 0.0f, 0.0f, 0.72f};
constexpr Color ButtonColor{0.18f, 0.22f, 0.30f, 0.92f};
constexpr Color TextColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color GaugeBack{0.25f, 0.25f, 0.25f, 0.9f};

GameObject* Child(GameObject* parent, const char* name) {
    return GameObject::Create(name, &parent->transform());
}

// The label is taken out of touch handling, so that a caption lying over its button does not catch
// the press meant for the button.
platform::Label* AddText(GameObject* object, int size, platform::TextAnchor alignment) {
    auto* label = object->AddComponent<platform::Label>();
    label->SetFontSize(size);
    label->SetColor(TextColor);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return label;
}

// A panel filling the space under the button bar.
GameObject* AddPanel(GameObject* root, const char* name) {
    GameObject* panel = Child(root, name);
    // Hung from the top edge: the panel starts 300 units down, under the bar and the FPS lines,
    // and is 340 shorter than the root, which leaves 40 free at the bottom and 20 at each side.
    AddRect(panel, {0, 0}, {1, 1}, {0.5f, 1.0f}, {0, -300}, {-40, -340});
    panel->AddComponent<platform::Image>()->SetColor(PanelColor);
    panel->GetComponent<platform::Image>()->SetRaycastTarget(false);
    panel->SetActive(false);
    return panel;
}

platform::Button* AddButton(GameObject* parent, const char* name, const std::string& caption) {
    GameObject* object = Child(parent, name);
    // The rect gets no size or place here. In the bar the grid layout supplies both; a button
    // outside a grid, such as the D button, must be given them by the caller.
    object->AddComponent<RectTransform>();
    object->AddComponent<platform::Image>()->SetColor(ButtonColor);
    auto* button = object->AddComponent<platform::Button>();
    GameObject* text = Child(object, "Text");
    AddRect(text, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    AddText(text, 38, platform::TextAnchor::MiddleCenter)->SetBold(true);
    text->GetComponent<platform::Label>()->SetText(caption);
    return button;
}

// One timing row: the figures over a gauge filling from the left.
GameObject* BuildMeasureRow() {
    GameObject* row = GameObject::Create("MeasureRow");
    AddRect(row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, RowHeight});
    row->AddComponent<platform::Image>()->SetColor(GaugeBack);
    auto* slider = row->AddComponent<platform::Slider>();
    // The slider serves as a gauge, so it must not react to touches.
    slider->SetInteractable(false);
    GameObject* fill = Child(row, "Fill");
    // Starts with no width at the left edge, at the row's full height; the slider is given this
    // rect as its fill.
    auto* fillRect = AddRect(fill, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    auto* gauge = fill->AddComponent<platform::Image>();
    gauge->SetRaycastTarget(false);
    slider->SetFillRect(fillRect);
    GameObject* text = Child(row, "Text");
    AddRect(text, {0, 0}, {1, 1}, {0.5f, 0.5f}, {12, 0}, {-24, 0});
    auto* label = AddText(text, 30, platform::TextAnchor::MiddleLeft);
    row->AddComponent<diagnostics::DebugConsoleMeasureElement>()->Configure(
        {.text = label, .slider = slider, .gaugeImage = gauge});
    return row;
}

}  // namespace

GameObject* BuildDebugConsole() {
    GameObject* console = GameObject::Create("DebugConsole");
    console->AddComponent<RectTransform>();
    console->AddComponent<platform::Canvas>()->SetSortOrder(SortOrder);
    // The overlay must outlive scene loads, so the whole tree under the console is kept by keeping
    // its top object.
    platform::DontDestroyOnLoad(console);

    GameObject* surface = Child(console, "Surface");
    auto* surfaceRect = AddRect(surface, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    surface->AddComponent<ui::AdjustSafeArea>();

    // The one control outside the overlay: it shows and hides the rest. It stands under the
    // game's coin counter (whose right edge it shares, 40 units in, 48 down and 124 tall), not
    // over it, and clear of the level label in the middle.
    platform::Button* dButton = AddButton(surface, "DButton", "D");
    // Placed by hand because no grid lays it out. The coin counter ends 48 + 124 = 172 units down,
    // so a top edge at 196 leaves 24 between them.
    auto* dRect = dButton->gameObject().GetComponent<RectTransform>();
    dRect->SetAnchors({1, 1}, {1, 1});
    dRect->SetPivot({1, 1});
    dRect->SetSizeDelta({120, 120});
    dRect->SetAnchoredPosition({-40, -196});

    GameObject* root = Child(surface, "Root");
    AddRect(root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-160, 0});

    GameObject* bar = Child(root, "Buttons");
    // Moving the bar 60 left and making it 120 narrower keeps its left edge on the root's and
    // pulls in only the right one. With the root's inset of 80 the bar ends 200 units from the
    // surface's right edge, and the D button begins at 160.
    AddRect(bar, {0, 1}, {1, 1}, {0.5f, 1.0f}, {-60, -20}, {-120, 130});  // clear of the D button
    bar->AddComponent<platform::GridLayoutGroup>()->Configure(
        {.cellSize = {130.0f, 120.0f}, .spacing = {10.0f, 10.0f}, .columns = 6, .top = 0.0f});

    // The FPS label's own object is its panel: hiding it hides the memory line under it too.
    GameObject* fps = Child(root, "FPS");
    AddRect(fps, {0, 1}, {1, 1}, {0.5f, 1.0f}, {20, -160}, {-40, 60});
    auto* fpsText = AddText(fps, 44, platform::TextAnchor::MiddleLeft);
    fpsText->SetText("FPS : --");
    fpsText->SetBold(true);
    GameObject* memoryLine = Child(fps, "Memory");
    AddRect(memoryLine, {0, 0}, {1, 0}, {0.5f, 1.0f}, {0, -10}, {0, 50});
    auto* memoryText = AddText(memoryLine, 32, platform::TextAnchor::MiddleLeft);

    GameObject* logPanel = AddPanel(root, "Log");
    std::vector<platform::Ref<platform::Label>> rows;
    for (int i = 0; i < LogRowCount; ++i) {
        GameObject* row = Child(logPanel, "Row");
        // Rows stand on the panel's bottom edge, so the newest line is always the lowest.
        const float fromBottom = static_cast<float>(LogRowCount - 1 - i);
        // With 36 rows of 40 units, row 0 stands at 10 + 40 * 35 = 1410 and row 35 at 10.
        AddRect(row, {0, 0}, {1, 0}, {0.5f, 0.0f}, {10, 10 + RowHeight * fromBottom},
                {-20, RowHeight});
        rows.emplace_back(AddText(row, 28, platform::TextAnchor::MiddleLeft));
    }

    GameObject* oneTimePanel = AddPanel(root, "OneTime");
    GameObject* oneTimeTextObject = Child(oneTimePanel, "Text");
    AddRect(oneTimeTextObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
    auto* oneTimeText = AddText(oneTimeTextObject, 32, platform::TextAnchor::UpperLeft);

    GameObject* buttonPanel = AddPanel(root, "DebugButtons");
    // Left empty here; the console receives this panel as the root for its debug buttons. A full
    // line is 3 * 320 + 2 * 20 = 1000 units wide.
    buttonPanel->AddComponent<platform::GridLayoutGroup>()->Configure(
        {.cellSize = {320.0f, 120.0f}, .spacing = {20.0f, 20.0f}, .columns = 3, .top = 20.0f});

    GameObject* measurePanel = AddPanel(root, "Measure");
    GameObject* measureRows = Child(measurePanel, "Rows");
    AddRect(measureRows, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The cell has the same 1000 by RowHeight size as the row that BuildMeasureRow makes, so
    // change both together.
    measureRows->AddComponent<platform::GridLayoutGroup>()->Configure(
        {.cellSize = {1000.0f, RowHeight}, .spacing = {0.0f, 8.0f}, .columns = 1, .top = 20.0f});

    auto* debugConsole = console->AddComponent<diagnostics::DebugConsole>();
    // The row builder is passed as a prefab and not called here. The log rows are moved out, so
    // the local list must not be used afterwards.
    debugConsole->Configure({
        .canvas = surfaceRect,
        .root = root,
        .fpsText = fpsText,
        .memoryText = memoryText,
        .debugTextRoot = logPanel,
        .logRows = std::move(rows),
        .debugOneTimeTextRoot = oneTimePanel,
        .debugOneTimeText = oneTimeText,
        .debugButtonRoot = buttonPanel,
        .measureRoot = measurePanel,
        .measureElementRoot = &measureRows->transform(),
        .measureElementTemplate = platform::Prefab("MeasureRow", BuildMeasureRow),
        .measureConfig = {.ColorConfigList =
                              {{.Color = {0.3f, 0.85f, 0.4f, 1.0f}, .TargetMillisecond = 1.0f},
                               {.Color = {0.95f, 0.85f, 0.25f, 1.0f}, .TargetMillisecond = 8.0f},
                               {.Color = {0.95f, 0.3f, 0.25f, 1.0f}, .TargetMillisecond = 16.7f}}},
    });

    const platform::Ref<diagnostics::DebugConsole> target(debugConsole);
    const auto bind = [&](platform::Button* button, void (diagnostics::DebugConsole::*action)()) {
        // The handler copies the reference and the method pointer, since the locals of this
        // function are gone when a click arrives. The test of the reference makes a click do
        // nothing once the console has been destroyed.
        button->OnClickObserver().Subscribe(*button, [target, action](const platform::Unit&) {
            if (target) {
                (target.Get()->*action)();
            }
        });
    };
    using diagnostics::DebugConsole;
    bind(dButton, &DebugConsole::OnClickDButton);
    bind(AddButton(bar, "FPSButton", "FPS"), &DebugConsole::OnClickFPSButton);
    bind(AddButton(bar, "LogButton", "Log"), &DebugConsole::OnClickLogButton);
    bind(AddButton(bar, "OneTimeButton", "Once"), &DebugConsole::OnClickOneTimeLogButton);
    bind(AddButton(bar, "DebugButtonButton", "Btns"), &DebugConsole::OnClickDebugButtonButton);
    bind(AddButton(bar, "MeasureButton", "Time"), &DebugConsole::OnClickMeasureButton);
    bind(AddButton(bar, "HideButton", "Hide"), &DebugConsole::OnClickHideButton);
    root->SetActive(false);
    return console;
}

}  // namespace content
