#pragma once

#include <vector>

#include "engine/Node.h"

namespace zl {

class Label;

// The minutes chooser of the play-time limit dialog: two arrows around the
// limit in minutes.  Every arrow tap switches the limit on with the new
// length and refills today's time at once, before the dialog's start.
class TimerValueSelector : public engine::Node {
public:
    [[nodiscard]] static TimerValueSelector* create();
    bool init() override;

    void onValueDown();
    void onValueUp();

    [[nodiscard]] const std::vector<int>& getValues() const { return values_; }
    [[nodiscard]] int getIndex() const { return index_; }
    [[nodiscard]] Label* getValueLabel() const { return valueLabel_; }

private:
    void show();

    std::vector<int> values_{15, 30, 45, 60, 90, 120};  // minutes
    int index_ = 0;
    Label* valueLabel_ = nullptr;  // child
};

} // namespace zl
