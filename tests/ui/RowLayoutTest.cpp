/*
 * Checks how a row layout places its active children along x. Three cells are shown and hidden in
 * several combinations, a frame is run after each change, and the resulting centres are compared
 * with positions worked out from the widths and the spacing of 80. The last steps show a cell
 * again and check that sizes and heights were left alone.
 */
#include "ui/RowLayout.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/UiScene.h"

namespace {

using platform::Vector2;

// Children keep their widths and heights and close up around those hidden, the row always
// centred; a child stretched across the row counts at its drawn width.
TEST(RowLayout, CentresTheShownChildrenSideBySideAndClosesUpAroundTheHidden) {
    ui_test::UiScene scene;
    auto* row = ui_test::AddElement("Row", scene.Root(), {0.0f, -400.0f}, {620.0f, 280.0f});
    auto* layout = row->gameObject().AddComponent<ui::RowLayout>();
    layout->Configure({.spacing = 80.0f});
    // C's width is relative to its stretched anchors: 620 - 520 = 100 units drawn.
    std::vector<platform::RectTransform*> cells = {
        ui_test::AddElement("A", &row->transform(), {300.0f, 10.0f}, {240.0f, 240.0f}),
        ui_test::AddElement("B", &row->transform(), {0.0f, -20.0f}, {100.0f, 50.0f}),
        ui_test::AddElement("C", &row->transform(), {0.0f, 0.0f}, {-520.0f, 240.0f}, {0.0f, 0.5f},
                            {1.0f, 0.5f}),
    };
    struct Case {
        std::vector<bool> shown;
        std::vector<float> centres;  // of the shown ones, in the row's units from its centre
    };
    // All shown: 240 + 80 + 100 + 80 + 100 = 600, so the row starts at -300 and the centres are
    // -180, 70 and 250. Without B the total is 420, the start -210, and the centres -90 and 160.
    for (const Case& c :
         {Case{{true, true, true}, {-180.0f, 70.0f, 250.0f}},
          Case{{true, false, true}, {-90.0f, 160.0f}}, Case{{true, false, false}, {0.0f}}}) {
        std::vector<float> centres;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            cells[i]->gameObject().SetActive(c.shown[i]);
        }
        // Positions are read only after a frame, which gives the layout its chance to react to the
        // change.
        scene.engine.RunFrames(1);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (c.shown[i]) {
                centres.push_back(cells[i]->AnchoredPosition().x);
            }
        }
        // Stops here on a mismatch, since the loop below indexes both lists.
        ASSERT_EQ(centres.size(), c.centres.size());
        for (std::size_t i = 0; i < c.centres.size(); ++i) {
            EXPECT_NEAR(centres[i], c.centres[i], 1e-3f) << "cell " << i;
        }
    }
    // B is still hidden, so C must return to 160, as in the second case.
    cells[2]->gameObject().SetActive(true);
    scene.engine.RunFrames(1);
    EXPECT_NEAR(cells[2]->AnchoredPosition().x, 160.0f, 1e-3f);
    EXPECT_NEAR(cells[2]->GetRect().width, 100.0f, 1e-3f) << "its drawn width is kept";
    EXPECT_NEAR(cells[0]->AnchoredPosition().y, 10.0f, 1e-3f) << "heights stay where they were";
    EXPECT_NEAR(cells[0]->GetRect().height, 240.0f, 1e-3f);
}

}  // namespace
