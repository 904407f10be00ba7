#pragma once
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/core/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/ItemCell.h"
#include "ui/LoopList.h"

// A vertical list of `itemYCount` rows of `colCount` cells that makes only the rows it can show:
// copies of `cellTemplate` in a ring that follows the scroll, the row scrolled out at one end moved
// to the other with the data indices it now shows. Put it on the scroll view; set the fields before
// its first frame.
class VerticalScrollMove : public engine::ScriptBehaviour,
                           public engine::IBeginDragHandler,
                           public engine::IEndDragHandler {
  public:
    // Seconds of the scroll of `setPosition` with animation.
    static constexpr float kScrollTime = 0.3f;

    engine::Ref<engine::ScrollRect> scrollRect;
    // The moving content; the scroll view's content when not set.
    engine::Ref<engine::RectTransform> gridRect;
    // The area the rows are seen through; the scroll view's viewport (or the scroll view) when not set.
    engine::Ref<engine::RectTransform> willContextView;
    engine::Ref<engine::GameObject> cellTemplate;
    engine::Vector2 spacing;
    int colCount = 1;
    int itemYCount = 0;
    float itemHeight = 0.0f;
    float itemWidth = 0.0f;
    // The first and last data rows the ring holds.
    int upIndex = 0;
    int botomIndex = -1;
    int oldMoveIndex = 0;
    float postionY = 0.0f;
    float scrollRectHeight = 0.0f;
    LoopList loopTemplateList;
    bool isEditor = false;
    engine::Tween tweenPos;
    // Called for a cell whenever it is given a data index, to fill it.
    std::function<void(ItemCell&)> onItemUpdated;

    void Start() override;
    void OnDestroy() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // Scrolls the content so that `row` is at the top (as far as the content goes).
    void setPosition(int row, bool animated);
    // After `itemYCount` changed: the content's height, the ring's rows and every cell's index anew.
    void Refresh();
    bool isDraging() const { return isDraging_; }
    // The first visible row for a content offset: half a row scrolled past the top counts as gone.
    int FirstRow(float contentY) const;
    // Rows the ring holds: what the view can show while scrolled part way, plus the row kept above.
    int RingRows() const;

  private:
    void OnScroll();
    void SetContentHeight();
    void AddRow();
    // Shows data row `dataRow` in a row of the ring.
    void PlaceRow(std::vector<ItemCell>& row, int dataRow);
    void Relayout(int firstRow);
    float ContentY() const;

    bool isDraging_ = false;
    bool started_ = false;
    int listener_ = 0;
    engine::Vector2 cellSize_;
    engine::Vector2 cellPivot_;
};
