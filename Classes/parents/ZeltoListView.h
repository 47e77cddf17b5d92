#pragma once

#include "engine/UIListView.h"
#include "engine/UIScrollView.h"

namespace engine {
class Scale9Sprite;
}

namespace zl {

// The engine's scroll-view bar drawn as the framework's nine-slice thumb
// (the phone or the tablet picture), fully opaque while shown.
class ZeltoScrollViewBar : public engine::ui::ScrollViewBar {
public:
    [[nodiscard]] static ZeltoScrollViewBar* create(engine::ui::ScrollView* parent, Direction direction);
    using engine::ui::ScrollViewBar::ScrollViewBar;

    bool init() override;
    void setWidth(float width) override;

    [[nodiscard]] engine::Scale9Sprite* getThumb() const { return thumb_; }

protected:
    void updateLength(float length) override;

    engine::Scale9Sprite* thumb_ = nullptr;  // protected child
};

// The engine's list view with ZeltoScrollViewBar bars; a vertical drag that
// starts on the bar's strip moves the list like a thumb drag, in proportion
// to the content, instead of by the finger's distance.
class ZeltoListView : public engine::ui::ListView {
public:
    [[nodiscard]] static ZeltoListView* create();

protected:
    void initScrollBar() override;
    void handleMoveLogic(engine::Touch* touch) override;
};

} // namespace zl
