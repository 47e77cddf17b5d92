#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Layer.h"

namespace engine {
class Label;
}

namespace zl {

// Shows the entries of an SRT-style file one after another as a label near
// the bottom of the screen.  Each entry shows for its whole-second duration,
// 0.1 s apart; the start times do not place entries in time.  The labels go
// to the node given at creation (not owned), not to this layer.
class subtitle : public engine::LayerColor {
public:
    struct Entry {
        float start = 0.f;
        float end = 0.f;
        std::string text;  // the entry's first text line
    };

    [[nodiscard]] static subtitle* create(const std::string& fileName, engine::Node* labelNode);

    // Entries are separated by an empty line; lines end with a line feed
    // alone, so CRLF text has no separator and yields no entries.  The
    // count is the number of adjacent line-feed pairs; an entry cut short
    // keeps an empty text and zero times.
    [[nodiscard]] static std::vector<Entry> parse(std::string_view text);

    void onEnter() override;
    void onExit() override;

    void FileReader();
    void returnNewValue();
    void timeVisit(const std::string& text, float start, float end);
    void visitLabel(const std::string& text);
    void remLabel();
    [[nodiscard]] static float getValueTime(float hours, float minutes, float seconds, float milliseconds);

    [[nodiscard]] int getEntryCount() const { return static_cast<int>(entries_.size()); }
    [[nodiscard]] int getNextIndex() const { return next_; }
    [[nodiscard]] engine::Label* getCurrentLabel() const { return label_; }

private:
    engine::Node* labelNode_ = nullptr;
    engine::Label* label_ = nullptr;
    std::string fileName_;
    std::vector<Entry> entries_;
    int next_ = 0;
};

} // namespace zl
