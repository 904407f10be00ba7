/*
 * Keeps a scrolling list filled with a small ring of cell rows instead of one row per data row.
 * Start measures the template, pins the content to its top edge, builds the ring and listens to
 * the scroll view. From then on each scroll turns the content offset into a first row, and
 * OnScroll moves rows from one end of the ring to the other until it matches. Refresh and large
 * jumps place the whole ring again through Relayout.
 */
#include "ui/VerticalScrollMove.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/core/Engine.h"
#include "framework/Debugger.h"

using engine::RectTransform;
using engine::Vector2;

void VerticalScrollMove::Start() {
    if (!scrollRect) scrollRect = engine::Ref<engine::ScrollRect>(GetComponent<engine::ScrollRect>());
    if (!gridRect && scrollRect) gridRect = engine::Ref<RectTransform>(scrollRect->content());
    auto* cellRect = cellTemplate ? dynamic_cast<RectTransform*>(cellTemplate->transform()) : nullptr;
    if (!scrollRect || !gridRect || !cellRect) {
        Debugger::LogError("[UI] VerticalScrollMove on " + gameObject()->name() +
                           " needs a scroll view, its content and a cell template with a rect transform");
        return;
    }
    cellSize_ = cellRect->rect().size();
    cellPivot_ = cellRect->pivot();
    itemHeight = cellSize_.y + spacing.y;
    itemWidth = cellSize_.x + spacing.x;
    RectTransform* view = willContextView ? willContextView.get() : scrollRect->viewport();
    if (!view) view = dynamic_cast<RectTransform*>(transform());
    scrollRectHeight = view ? view->rect().height : 0.0f;

    // Rows hang down from the top of the content.
    Vector2 amin = gridRect->anchorMin(), amax = gridRect->anchorMax(), pivot = gridRect->pivot();
    // With anchors and pivot at the top, the content's y is 0 at the start of the list and grows
    // as it scrolls down, which FirstRow and setPosition count on.
    gridRect->set_anchorMin({amin.x, 1.0f});
    gridRect->set_anchorMax({amax.x, 1.0f});
    gridRect->set_pivot({pivot.x, 1.0f});
    SetContentHeight();
    // Stays false when the setup above gave up, and then OnScroll, setPosition and Refresh do
    // nothing.
    started_ = true;
    for (int r = RingRows(); r > 0; --r)
        AddRow();
    Relayout(FirstRow(ContentY()));
    engine::Ref<VerticalScrollMove> self(this);
    listener_ = scrollRect->onValueChanged().AddListener([self](Vector2) {
        if (self) self->OnScroll();
    });
}

void VerticalScrollMove::OnDestroy() {
    tweenPos.Kill();
    if (scrollRect && listener_) scrollRect->onValueChanged().RemoveListener(listener_);
}

void VerticalScrollMove::OnBeginDrag(engine::PointerEventData&) {
    isDraging_ = true;
}

void VerticalScrollMove::OnEndDrag(engine::PointerEventData&) {
    isDraging_ = false;
}

int VerticalScrollMove::RingRows() const {
    if (itemHeight <= 0.0f || itemYCount <= 0) return 0;
    // A view of n rows scrolled part way shows parts of n + 1, and the first row is only given up
    // once half a row past the top: one more.
    const int rows = static_cast<int>(std::ceil(scrollRectHeight / itemHeight)) + 2;
    // A view 500 high with rows of 100 gives 5 + 2 = 7 rows, or fewer when the data has fewer.
    return std::min(itemYCount, rows);
}

int VerticalScrollMove::FirstRow(float contentY) const {
    if (itemHeight <= 0.0f) return 0;
    const int first = static_cast<int>(std::floor((contentY - itemHeight * 0.5f) / itemHeight));
    // With rows of 100, an offset of 149 still gives row 0 and 150 gives row 1. The upper limit
    // keeps the ring inside the data: 10 rows and a ring of 7 stop at row 3.
    return std::clamp(first, 0, std::max(0, itemYCount - loopTemplateList.maxCount));
}

float VerticalScrollMove::ContentY() const {
    return gridRect ? gridRect->anchoredPosition().y : 0.0f;
}

void VerticalScrollMove::SetContentHeight() {
    Vector2 size = gridRect->sizeDelta();
    // The vertical anchors meet at the top, so the size is the height itself.
    size.y = static_cast<float>(itemYCount) * itemHeight;
    gridRect->set_sizeDelta(size);
}

// The new cells have no data index or position yet, so a Relayout has to follow.
void VerticalScrollMove::AddRow() {
    std::vector<ItemCell> row;
    for (int c = 0; c < colCount; ++c) {
        engine::GameObject* copy =
            engine::Engine::Get().Instantiate(cellTemplate.get(), gridRect.get(), false);
        copy->SetActive(true);
        ItemCell cell;
        cell.Init(copy);
        if (RectTransform* rt = cell.rectTransform.get()) {
            rt->set_anchorMin({0.0f, 1.0f});
            rt->set_anchorMax({0.0f, 1.0f});
            rt->set_pivot(cellPivot_);
            rt->set_sizeDelta(cellSize_);
        }
        row.push_back(std::move(cell));
    }
    loopTemplateList.Add(std::move(row));
}

void VerticalScrollMove::PlaceRow(std::vector<ItemCell>& row, int dataRow) {
    for (size_t c = 0; c < row.size(); ++c) {
        ItemCell& cell = row[c];
        if (RectTransform* rt = cell.rectTransform.get()) {
            // The pivot terms turn the cell's top left corner into its pivot point. With a pivot
            // of 0.5, cells of 100 and a step of 110, column 2 of row 3 lands at (270, -380).
            rt->set_anchoredPosition(
                {static_cast<float>(c) * itemWidth + cellPivot_.x * cellSize_.x,
                 -static_cast<float>(dataRow) * itemHeight - (1.0f - cellPivot_.y) * cellSize_.y});
        }
        // Indices run along each row: row 3, column 2 of 4 columns is 14. Rows are always full, so
        // the last one can go past data that does not fill it.
        cell.updateItem(dataRow * colCount + static_cast<int>(c));
        if (onItemUpdated) onItemUpdated(cell);
    }
}

void VerticalScrollMove::Relayout(int firstRow) {
    for (int i = 0; i < loopTemplateList.maxCount; ++i)
        PlaceRow(loopTemplateList.Row(i), firstRow + i);
    upIndex = firstRow;
    // An empty ring gives firstRow - 1, one before the first row.
    botomIndex = firstRow + loopTemplateList.maxCount - 1;
    oldMoveIndex = firstRow;
    postionY = ContentY();
}

void VerticalScrollMove::OnScroll() {
    if (!started_ || loopTemplateList.maxCount == 0) return;
    postionY = ContentY();
    const int first = FirstRow(postionY);
    if (first == oldMoveIndex) return;
    if (std::abs(first - oldMoveIndex) >= loopTemplateList.maxCount) {
        // Every row left the view: lay them all out again.
        Relayout(first);
        return;
    }
    // Going from first row 2 to 4 with 7 rows, the bottom index goes from 8 to 10 and two rows are
    // refilled.
    while (oldMoveIndex < first) {
        // The top row scrolled out: it shows the row below the bottom one.
        PlaceRow(loopTemplateList.MoveUp(), ++botomIndex);
        ++upIndex;
        ++oldMoveIndex;
    }
    while (oldMoveIndex > first) {
        PlaceRow(loopTemplateList.MoveDown(), --upIndex);
        --botomIndex;
        --oldMoveIndex;
    }
}

void VerticalScrollMove::setPosition(int row, bool animated) {
    if (!started_) return;
    tweenPos.Kill();
    const float maxY = std::max(0.0f, static_cast<float>(itemYCount) * itemHeight - scrollRectHeight);
    // 20 rows of 100 in a view of 500 scroll to 1500 at most, so asking for row 18 stops there.
    const float target = std::clamp(static_cast<float>(row) * itemHeight, 0.0f, maxY);
    scrollRect->StopMovement();
    engine::Ref<RectTransform> grid = gridRect;
    auto setY = [grid](float y) {
        if (!grid) return;
        Vector2 p = grid->anchoredPosition();
        p.y = y;
        grid->set_anchoredPosition(p);
    };
    if (!animated) {
        setY(target);
        // Brings the ring in line at once; the animated path leaves that to the scroll listener.
        OnScroll();
        return;
    }
    tweenPos = engine::Tween::Float(ContentY(), target, kScrollTime, setY).SetTarget(gridRect.get());
}

void VerticalScrollMove::Refresh() {
    if (!started_) return;
    SetContentHeight();
    const int want = RingRows();
    while (loopTemplateList.maxCount < want)
        AddRow();
    while (loopTemplateList.maxCount > want) {
        for (ItemCell& cell : loopTemplateList.RemoveBottom())
            if (cell.gameObject) engine::Object::Destroy(cell.gameObject.get());
    }
    // Comes after the ring has its new size, because FirstRow limits its result by the ring's row
    // count.
    Relayout(FirstRow(ContentY()));
}
