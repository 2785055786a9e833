/*
 * Tests a roulette strip whose swinging pin picks a value from the cell beneath it. The fixture
 * builds strip, cells, pin and label by hand, and the tests either place the pin and ask the view
 * for its result or press Space and step the engine. Cells are found by adding up their widths
 * from the strip's left end. The last test covers a single cell's label and its number format.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/HorizontalRouletteElement.h"
#include "ui/HorizontalRouletteView.h"

namespace {

using platform::GameObject;
using platform::RectTransform;

// A strip of cells of the given widths and values, its pin and its reading label, on their own.
class Roulette : public ::testing::Test {
protected:
    // May be called again within a test: pin, reading and view then point at the new set, while
    // the old objects stay in the engine. The cells get widths but no positions, so the result
    // depends on their order and widths alone.
    void Build(const std::vector<std::pair<float, float>>& cells, float stripWidth) {
        GameObject* root = GameObject::Create("Roulette");
        auto* strip = root->AddComponent<RectTransform>();
        strip->SetSizeDelta({stripWidth, 100.0f});
        std::vector<platform::Ref<ui::HorizontalRouletteElement>> elements;
        for (const auto& [width, value] : cells) {
            GameObject* cell = GameObject::Create("Cell", &root->transform());
            auto* rect = cell->AddComponent<RectTransform>();
            rect->SetSizeDelta({width, 100.0f});
            auto* element = cell->AddComponent<ui::HorizontalRouletteElement>();
            element->Configure({.sizeRect = rect, .value = value});
            elements.push_back(element);
        }
        pin = GameObject::Create("Pin", &root->transform());
        reading = GameObject::Create("Reading")->AddComponent<platform::Label>();
        view = root->AddComponent<ui::HorizontalRouletteView>();
        // Comes last, because the view is handed the finished list of cells.
        view->Configure({.pin = pin,
                         .rouletteTotalSizeRect = strip,
                         .elements = elements,
                         .debugText = reading});
    }
    // The height of 7 is there to show that the swing moves the pin sideways only.
    void PinAt(float x) { pin->transform().SetLocalPosition({x, 7.0f, 0.0f}); }
    void PressSpace() {
        engine.GetModule<platform::InputSystem>().InjectKey(platform::KeyCode::Space, true);
        engine.RunFrames(1);
        // Released after the frame, so that the next call counts as a new press.
        engine.GetModule<platform::InputSystem>().InjectKey(platform::KeyCode::Space, false);
    }

    // Declared first, so it exists before Build creates objects and is destroyed after the
    // pointers below.
    platform::Engine engine;
    GameObject* pin = nullptr;
    platform::Label* reading = nullptr;
    ui::HorizontalRouletteView* view = nullptr;
};

TEST_F(Roulette, ReadsTheCellUnderThePinAndTheLeftCellOnABoundary) {
    Build({{100.0f, 1.0f}, {200.0f, 3.0f}, {100.0f, 1.0f}}, 400.0f);
    const struct {
        float pinX;
        // The strip runs from -200 to 200 with inner borders at -100 and 100. At -100 the left
        // cell gives 1, at 100 the middle one gives 3, and 250 lies past the right end.
        float value;
    } cases[] = {{-150.0f, 1.0f}, {0.0f, 3.0f},   {-100.0f, 1.0f},
                 {100.0f, 3.0f},  {250.0f, 1.0f}, {-199.0f, 1.0f}};
    for (const auto& c : cases) {
        PinAt(c.pinX);
        EXPECT_FLOAT_EQ(view->GetResult().Value, c.value) << "pin at " << c.pinX;
    }
}

TEST_F(Roulette, APinLeftOfTheStripReadsTheFirstCellAndAnEmptyStripReadsOne) {
    Build({{100.0f, 2.5f}, {300.0f, 4.0f}}, 400.0f);
    // Far outside the strip, whose left end is at -200; the 2.5 can only come from the first cell.
    PinAt(-900.0f);
    EXPECT_FLOAT_EQ(view->GetResult().Value, 2.5f);
    Build({}, 400.0f);
    for (const float x : {-500.0f, 0.0f, 500.0f}) {
        PinAt(x);
        EXPECT_FLOAT_EQ(view->GetResult().Value, 1.0f);
    }
}

TEST_F(Roulette, SpaceStartsTheSwingAndStopsItAndAThirdPressRestartsFromTheCentre) {
    Build({{100.0f, 1.0f}, {200.0f, 3.0f}, {100.0f, 1.0f}}, 400.0f);
    // The swing must ignore this starting place and begin from the centre.
    PinAt(-30.0f);
    PressSpace();          // the first step runs in this frame: t = 1/60 s
    engine.RunFrames(29);  // t = 0.5 s
    // The swing reaches 500 to the right after half a second and 500 to the left a second later,
    // well past the strip's ends at 200.
    EXPECT_NEAR(pin->transform().LocalPosition().x, 500.0f, 0.01f);
    EXPECT_FLOAT_EQ(pin->transform().LocalPosition().y, 7.0f);
    engine.RunFrames(60);  // t = 1.5 s
    EXPECT_NEAR(pin->transform().LocalPosition().x, -500.0f, 0.01f);
    EXPECT_EQ(reading->Text(), "1.0");  // beyond the strip

    PressSpace();  // stops: the pin stays
    const float stopped = pin->transform().LocalPosition().x;
    engine.RunFrames(20);
    EXPECT_FLOAT_EQ(pin->transform().LocalPosition().x, stopped);

    PressSpace();  // again from the centre, moving right
    // The pin had stopped near -500, so a small positive x shows that the swing's time began anew
    // and did not carry on.
    EXPECT_GT(pin->transform().LocalPosition().x, 0.0f);
    EXPECT_LT(pin->transform().LocalPosition().x, 30.0f);
    engine.RunFrames(29);
    EXPECT_NEAR(pin->transform().LocalPosition().x, 500.0f, 0.01f);
}

TEST_F(Roulette, TheReadingLabelFollowsThePinWhileStopped) {
    Build({{100.0f, 1.0f}, {200.0f, 3.0f}, {100.0f, 1.0f}}, 400.0f);
    PinAt(0.0f);
    // No key is pressed: one frame is enough for the label to show the middle cell's 3.
    engine.RunFrames(1);
    EXPECT_EQ(reading->Text(), "3.0");
}

TEST(RouletteElement, TheLabelShowsTheValueThroughItsFormat) {
    platform::Engine engine;
    auto* label = GameObject::Create("Text")->AddComponent<platform::Label>();
    auto* element = GameObject::Create("Cell")->AddComponent<ui::HorizontalRouletteElement>();
    element->Configure({.text = label, .value = 1.5f});
    // The label is filled by Configure itself, without a frame. The literal is split because the
    // digit 1 would otherwise be read as part of the hex escape before it.
    EXPECT_EQ(label->Text(),
              "\xC3\x97"
              "1.5");
    EXPECT_EQ(ui::HorizontalRouletteElement::FormatValue(2.0f, "0.0"), "2.0");
    // The zeros after the point set the number of decimals, and the characters around the number
    // pass through unchanged.
    EXPECT_EQ(ui::HorizontalRouletteElement::FormatValue(12.25f, "x0.00!"), "x12.25!");
    EXPECT_EQ(ui::HorizontalRouletteElement::FormatValue(3.0f, "0"), "3");
}

}  // namespace
