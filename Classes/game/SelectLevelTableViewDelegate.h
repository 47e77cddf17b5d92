#pragma once

#include "engine/Ref.h"
#include "engine/TableView.h"

// The older level table's delegate: keeps the scroll view pinned in place.
class SelectLevelTableViewDelegate : public engine::Ref, public engine::TableViewDelegate {
public:
    [[nodiscard]] static SelectLevelTableViewDelegate* create();

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
};
