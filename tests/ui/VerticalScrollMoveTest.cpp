// The recycling list: rows made from the cell template, a ring of rows that follows the scroll with
// the cells' data indices, scrolling to a row, and a new row count.
#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "PageTestSupport.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UITestDriver.h"
#include "ui/VerticalScrollMove.h"

using namespace pagetest;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Builds a scroll view in code, puts the recycling list on it and checks which data rows its few
// cells show. A test writes the content's position and runs a frame; the scroll view reports the
// move, and the list shifts its ring of rows and calls back for the cells it fills again. The
// tests read the result from the cells' data indices and positions and from the log of those
// callbacks. The list is built in the first frame after it is added, so its settings have to be in
// place before that frame.
struct ListShape {
    float viewHeight;
    int rows;
    int cols;
};

class VerticalScrollMoveTest : public PageTest {
  protected:
    // A scroll view of 600 × viewHeight on the fixed layer, over a list of cells of 280 × 90 with
    // 20 × 10 spacing (rows of 100, columns of 300).
    VerticalScrollMove* MakeList(ListShape shape) {
        view = GameObject::Create("List", UIRoot::Instance()->fixedRoot.get());
        auto* rt = view->AddComponent<RectTransform>();
        rt->set_sizeDelta({600, shape.viewHeight});
        view->AddComponent<engine::Image>();
        scroll = view->AddComponent<engine::ScrollRect>();
        GameObject* content = GameObject::Create("Grid", view->transform());
        auto* crt = content->AddComponent<RectTransform>();
        crt->set_anchorMin({0, 1});
        crt->set_anchorMax({1, 1});
        // With anchors and pivot at the top edge, the content's y is the distance scrolled: 0 at
        // the top, growing as the content moves up.
        crt->set_pivot({0.5f, 1});
        scroll->set_content(crt);
        scroll->set_horizontal(false);
        // Clamped and without inertia, the content stays where a test puts it, within 0 and
        // content height minus view height.
        scroll->set_movementType(engine::ScrollRect::MovementType::Clamped);
        scroll->set_inertia(false);
        cellTemplate = engine::Engine::Get().BuildDetached(
            nlohmann::json{{"name", "Cell"},
                           {"active", false},
                           {"rect", {{"pivot", {0.5, 0.5}}, {"sizeDelta", {280, 90}}}},
                           {"components", {{{"type", "Image"}}}}},
            "test");
        list = view->AddComponent<VerticalScrollMove>();
        // The list gets only a reference; the fixture owns the template and must keep it as long
        // as the list can make cells. A second MakeList replaces it, so tests destroy the old view
        // first.
        list->cellTemplate = engine::Ref<GameObject>(cellTemplate.get());
        list->spacing = {20, 10};
        list->colCount = shape.cols;
        list->itemYCount = shape.rows;
        list->onItemUpdated = [this](ItemCell& cell) { updates.push_back(cell.CurIndex); };
        // Nothing is made before this frame, which is why the callback is already set and sees the
        // first fill too.
        Frames(1);
        return list;
    }
    RectTransform* Grid() const { return scroll->content(); }
    // Scrolls the content to y and lets the scroll view report it.
    void ScrollTo(float y) {
        // Setting the position moves only the content; the rows follow in the frame after it.
        Grid()->set_anchoredPosition({0, y});
        Frames(1);
    }
    // The data rows the ring shows, top first, read from the cells.
    std::vector<int> RowsShown() const {
        std::vector<int> rows;
        // CurIndex counts cells, not rows, so it is divided by the columns: cell 14 of a
        // two-column list is in row 7. The first cell stands for its whole row.
        for (int i = 0; i < list->loopTemplateList.maxCount; ++i)
            rows.push_back(list->loopTemplateList.Row(i).front().CurIndex / list->colCount);
        return rows;
    }

    GameObject* view = nullptr;
    engine::ScrollRect* scroll = nullptr;
    VerticalScrollMove* list = nullptr;
    std::unique_ptr<GameObject> cellTemplate;
    // Data indices in the order the cells were filled, the first layout included; clear it before
    // checking a single scroll.
    std::vector<int> updates;
};

TEST_F(VerticalScrollMoveTest, RowsComeFromTheCellTemplateAndTheRingCoversAViewScrolledPartWay) {
    MakeList({500, 30, 2});
    EXPECT_FLOAT_EQ(list->itemHeight, 100);
    EXPECT_FLOAT_EQ(list->itemWidth, 300);
    EXPECT_FLOAT_EQ(list->scrollRectHeight, 500);
    // Each row takes its cell height plus spacing, 90 + 10, and the last row keeps its spacing
    // too: 30 × 100.
    EXPECT_FLOAT_EQ(Grid()->sizeDelta().y, 3000) << "room for all 30 rows";
    // Five rows fill the view; scrolled part way it shows parts of six, and the first row stays
    // until half a row past the top: seven.
    ASSERT_EQ(list->loopTemplateList.maxCount, 7);
    EXPECT_EQ(Grid()->childCount(), 14) << "only the ring's cells are made";
    for (int r = 0; r < 7; ++r) {
        const std::vector<ItemCell>& row = list->loopTemplateList.Row(r);
        ASSERT_EQ(row.size(), 2u);
        for (int c = 0; c < 2; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            const ItemCell& cell = row[static_cast<size_t>(c)];
            EXPECT_EQ(cell.CurIndex, r * 2 + c);
            ASSERT_TRUE(cell.rectTransform);
            EXPECT_EQ(cell.transform.get(), cell.gameObject->transform());
            EXPECT_TRUE(cell.gameObject->activeSelf()) << "copies show even though the template is hidden";
            EXPECT_EQ(cell.transform->parent(), Grid()->transform());
            // For row 2, column 1 the next check expects (300 + 140, -200 - 45), that is (440,
            // -245); y is negative because rows go down from the top edge.
            EXPECT_EQ(cell.rectTransform->sizeDelta(), Vector2(280, 90));
            // Centre pivot: half a cell in from the top left corner of its slot.
            EXPECT_EQ(cell.rectTransform->anchoredPosition(), Vector2(c * 300.0f + 140, -r * 100.0f - 45));
        }
    }
    EXPECT_EQ(updates.size(), 14u) << "each cell is filled once";
    EXPECT_EQ(list->upIndex, 0);
    EXPECT_EQ(list->botomIndex, 6);
}

TEST_F(VerticalScrollMoveTest, TheRingHasRowsForThePartlyScrolledViewButNeverMoreThanTheData) {
    struct Case {
        ListShape shape;
        int ringRows;
    };
    // The ring is the view's height in rows, rounded up, plus two: 450 gives 5 + 2 and 520 gives 6
    // + 2. It is capped by the data, so 4 rows make a ring of 4 and an empty list makes no cells.
    for (const Case& c : {Case{{500, 30, 1}, 7}, Case{{450, 30, 3}, 7}, Case{{520, 30, 1}, 8},
                          Case{{500, 4, 2}, 4}, Case{{500, 0, 2}, 0}}) {
        SCOPED_TRACE(testing::Message() << c.shape.viewHeight << " high, " << c.shape.rows << " rows");
        MakeList(c.shape);
        EXPECT_EQ(list->loopTemplateList.maxCount, c.ringRows);
        EXPECT_EQ(Grid()->childCount(), c.ringRows * c.shape.cols);
        engine::Object::Destroy(view);
        Frames(1);
    }
}

TEST_F(VerticalScrollMoveTest, AScrollMovesTheRowThatLeftTheViewToTheOtherEnd) {
    MakeList({500, 30, 2});
    // The cells' addresses are kept to prove later that the same objects were moved, not new ones
    // made.
    std::vector<GameObject*> topRow;
    for (ItemCell& cell : list->loopTemplateList.Row(0))
        topRow.push_back(cell.gameObject.get());
    updates.clear();

    ScrollTo(149);
    EXPECT_EQ(RowsShown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}))
        << "the first row is kept for half a row more";
    EXPECT_TRUE(updates.empty());

    // The first row is (y - 50) / 100 rounded down and not below 0: 149 still gives 0, 150 gives
    // 1.
    ScrollTo(150);
    EXPECT_EQ(RowsShown(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    std::vector<ItemCell>& bottom = list->loopTemplateList.Row(6);
    EXPECT_EQ(bottom[0].gameObject.get(), topRow[0]) << "the same cells, moved";
    EXPECT_EQ(bottom[1].gameObject.get(), topRow[1]);
    EXPECT_EQ(bottom[0].CurIndex, 14);
    EXPECT_EQ(bottom[1].CurIndex, 15);
    // Data row 7, column 1: x is 300 + 140 and y is -700 - 45.
    EXPECT_EQ(bottom[1].rectTransform->anchoredPosition(), Vector2(440, -745));
    EXPECT_EQ(updates, (std::vector<int>{14, 15})) << "only the moved row is filled again";
    EXPECT_EQ(list->upIndex, 1);
    EXPECT_EQ(list->botomIndex, 7);
    EXPECT_EQ(list->oldMoveIndex, 1);
    EXPECT_FLOAT_EQ(list->postionY, 150);
    EXPECT_EQ(Grid()->childCount(), 14) << "nothing made or destroyed";

    // Three rows on at once, then back up: the bottom rows go to the top.
    ScrollTo(450);
    EXPECT_EQ(RowsShown(), (std::vector<int>{4, 5, 6, 7, 8, 9, 10}));
    ScrollTo(250);
    EXPECT_EQ(RowsShown(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(list->loopTemplateList.Row(0)[0].CurIndex, 4);
    EXPECT_EQ(list->loopTemplateList.Row(0)[0].rectTransform->anchoredPosition(), Vector2(140, -245));

    // A jump farther than the ring lays every row out again; the end of the content stops it.
    ScrollTo(2500);
    // The rule for the first row would give 24 here, but a ring of 7 cannot start later than row
    // 30 - 7 = 23 without running past the data.
    EXPECT_EQ(RowsShown(), (std::vector<int>{23, 24, 25, 26, 27, 28, 29}));
    EXPECT_EQ(list->loopTemplateList.Row(6)[1].CurIndex, 59);
    ScrollTo(0);
    EXPECT_EQ(RowsShown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(VerticalScrollMoveTest, EveryRowInSightIsShownAtEveryScrollPosition) {
    for (float viewHeight : {500.0f, 450.0f}) {
        SCOPED_TRACE(viewHeight);
        MakeList({viewHeight, 30, 1});
        const float end = 3000 - viewHeight;
        // Steps of 7 do not divide a row of 100, so the positions fall all over a row, on both
        // sides of the halfway point where the ring shifts.
        for (float y = 0; y <= end; y += 7) {
            ScrollTo(y);
            const int top = static_cast<int>(std::floor(y / 100));
            // A row that only touches the bottom edge is not in sight: at y 100 with a view of 500
            // the last is row 5, at y 101 it is row 6.
            const int last = static_cast<int>(std::ceil((y + viewHeight) / 100)) - 1;
            std::vector<int> shown = RowsShown();
            std::set<int> held(shown.begin(), shown.end());
            for (int r = top; r <= last; ++r)
                ASSERT_TRUE(held.count(r)) << "row " << r << " in sight at y " << y;
            // Holding the right index is not enough; a cell left at its old place would still
            // leave a gap in the view.
            for (size_t i = 0; i < shown.size(); ++i)
                ASSERT_EQ(
                    list->loopTemplateList.Row(static_cast<int>(i))[0].rectTransform->anchoredPosition().y,
                    -shown[i] * 100.0f - 45)
                    << "each row sits at its data row";
        }
        // The old list has to be gone before the next round replaces the template it refers to.
        engine::Object::Destroy(view);
        Frames(1);
    }
}

TEST_F(VerticalScrollMoveTest, DraggingTheListScrollsItAndIsReportedWhileItLasts) {
    MakeList({500, 30, 2});
    ASSERT_TRUE(engine::UITestDriver::Press(view));
    Frames(1);
    const Vector2 centre = *engine::UITestDriver::ScreenCenter(view);
    EXPECT_FALSE(list->isDraging());
    // Up the screen by 300 canvas units (225 pixels at this screen's scale), less what it takes to
    // start a drag.
    for (int step = 1; step <= 15; ++step) {
        engine::UITestDriver::MoveTo({centre.x, centre.y + step * 15.0f});
        Frames(1);
        // By now the pointer is 30 pixels from the press, which must count as a drag; a press
        // alone must not.
        if (step == 2) {
            EXPECT_TRUE(list->isDraging());
        }
    }
    EXPECT_TRUE(list->isDraging());
    engine::UITestDriver::Release();
    Frames(1);
    EXPECT_FALSE(list->isDraging());
    const float y = Grid()->anchoredPosition().y;
    EXPECT_GT(y, 250) << "the content went up with the pointer";
    // The exact y depends on how far the pointer went before the drag began, so the expected row
    // is worked out from the y reached.
    EXPECT_EQ(list->upIndex, list->FirstRow(y));
    EXPECT_GE(list->upIndex, 2);
}

TEST_F(VerticalScrollMoveTest, SetPositionScrollsToARowAtOnceOrWithATween) {
    MakeList({500, 30, 2});
    list->setPosition(12, false);
    EXPECT_FLOAT_EQ(Grid()->anchoredPosition().y, 1200);
    // No frame has run since the call. Row 11 is still the first of the ring, as row 12 has only
    // just reached the top and the row above is kept for half a row.
    EXPECT_EQ(list->upIndex, 11) << "the cells follow at once";
    list->setPosition(40, false);
    EXPECT_FLOAT_EQ(Grid()->anchoredPosition().y, 2500) << "no farther than the end of the content";
    EXPECT_EQ(list->upIndex, 23);

    list->setPosition(3, true);
    // After 0.15 s the tween must be under way but not finished, so that the next call interrupts
    // it.
    Frames(3, 0.05);
    const float halfway = Grid()->anchoredPosition().y;
    EXPECT_GT(halfway, 300);
    EXPECT_LT(halfway, 2500);
    // A new scroll replaces the running one.
    list->setPosition(20, true);
    Frames(10, 0.05);
    // Had the first tween gone on as well, it would have pulled the content towards 300.
    EXPECT_FLOAT_EQ(Grid()->anchoredPosition().y, 2000);
    EXPECT_EQ(list->upIndex, 19);
    EXPECT_EQ(RowsShown(), (std::vector<int>{19, 20, 21, 22, 23, 24, 25}));
}

TEST_F(VerticalScrollMoveTest, RefreshTakesANewRowCount) {
    MakeList({500, 30, 2});
    ScrollTo(1000);
    // Three rows are 300 high, less than the view, so the old scroll position of 1000 no longer
    // exists and the list has to return to the top.
    list->itemYCount = 3;
    list->Refresh();
    Frames(1);
    EXPECT_FLOAT_EQ(Grid()->sizeDelta().y, 300);
    EXPECT_EQ(list->loopTemplateList.maxCount, 3);
    EXPECT_EQ(Grid()->childCount(), 6) << "the rows no longer needed are gone";
    EXPECT_EQ(RowsShown(), (std::vector<int>{0, 1, 2}));

    list->itemYCount = 12;
    list->Refresh();
    // Checked without a frame in between: a growing ring is filled within Refresh itself.
    EXPECT_EQ(list->loopTemplateList.maxCount, 7);
    EXPECT_EQ(Grid()->childCount(), 14);
    EXPECT_EQ(RowsShown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(VerticalScrollMoveTest, WithoutACellTemplateNothingIsMadeAndTheFaultIsLogged) {
    GameObject* bare = GameObject::Create("Bare", UIRoot::Instance()->fixedRoot.get());
    bare->AddComponent<RectTransform>();
    bare->AddComponent<engine::ScrollRect>()->set_content(
        GameObject::Create("Grid", bare->transform())->AddComponent<RectTransform>());
    auto* lonely = bare->AddComponent<VerticalScrollMove>();
    lonely->itemYCount = 5;
    Frames(1);
    EXPECT_EQ(lonely->loopTemplateList.maxCount, 0);
    EXPECT_EQ(CountLogs(engine::LogType::Error, "VerticalScrollMove on Bare"), 1);
    // Both calls must cope with an empty ring; the frames after them give the tween time to run.
    lonely->setPosition(2, true);
    lonely->Refresh();
    Frames(2);
    EXPECT_EQ(lonely->loopTemplateList.maxCount, 0);
}

}  // namespace
