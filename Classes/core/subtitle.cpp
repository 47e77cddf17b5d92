/*
 * Plays the entries of a subtitle file in file order, as a chain of actions in which each entry
 * starts the next. Entering the scene fills entries_ from the file, and next_ then walks through
 * it: returnNewValue() hands one entry to timeVisit(), whose sequence shows the text, waits,
 * removes it and calls returnNewValue() again. The chain ends when next_ reaches the entry count
 * or when onExit() stops it. The sequences run on the label node and hold a bare pointer to this
 * layer.
 */
#include "core/subtitle.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "text/Translator.h"
#include "ui/CallFunc.h"

#include <cmath>
#include <cstdio>

namespace zl {

subtitle* subtitle::create(const std::string& fileName, engine::Node* labelNode) {
    auto* layer = new subtitle();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->fileName_ = fileName;
    layer->labelNode_ = labelNode;
    layer->autorelease();
    return layer;
}

// Turns the four time fields into seconds: 0, 1, 2 and 500 give 60 + 2 + 0.5 = 62.5.
float subtitle::getValueTime(float hours, float minutes, float seconds, float milliseconds) {
    return hours * 3600.f + minutes * 60.f + seconds + milliseconds / 1000.f;
}

std::vector<subtitle::Entry> subtitle::parse(std::string_view text) {
    std::size_t count = 0;
    // Starts at 1 because each test looks one character back. Three line feeds in a row count as
    // two pairs.
    for (std::size_t p = 1; p < text.size(); ++p)
        if (text[p] == '\n' && text[p - 1] == '\n') ++count;

    std::vector<Entry> entries(count);
    std::size_t pos = 0;
    for (Entry& entry : entries) {
        for (int k = 0; pos < text.size(); ++k) {
            const std::size_t lf = text.find('\n', pos);
            const std::size_t stop = lf == std::string_view::npos ? text.size() : lf;
            // An empty line ends the entry only if a line feed comes right before it, which
            // matches the counting above; a line feed at the very start is just an empty first
            // line.
            const bool separator = lf == pos && pos > 0 && text[pos - 1] == '\n';
            const std::string line(text.substr(pos, stop - pos));
            pos = stop == text.size() ? stop : stop + 1;
            if (separator) break;
            if (k == 1) {
                float f[8] = {};
                std::sscanf(line.c_str(), "%f : %f : %f , %f --> %f : %f : %f , %f", &f[0], &f[1], &f[2], &f[3], &f[4],
                            &f[5], &f[6], &f[7]);
                entry.start = getValueTime(f[0], f[1], f[2], f[3]);
                entry.end = getValueTime(f[4], f[5], f[6], f[7]);
            } else if (k == 2) {
                entry.text = line;
            }
        }
    }
    return entries;
}

void subtitle::onEnter() {
    engine::LayerColor::onEnter();
    FileReader();
}

void subtitle::FileReader() {
    auto* files = engine::FileUtils::getInstance();
    const auto bytes = files->getDataFromFile(files->fullPathForFilename(fileName_));
    // The view only borrows bytes, so bytes must outlive the parse; the entries keep their own
    // copies of the text.
    entries_ = parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    engine::log("konec nacitani souboru!");
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        engine::log("timeOUt: %f, %f, %i", entries_[k].start, entries_[k].end, static_cast<int>(k));
        engine::log("sub: %s", entries_[k].text.c_str());
    }
    returnNewValue();
}

void subtitle::returnNewValue() {
    if (next_ >= getEntryCount()) return;
    const Entry entry = entries_[static_cast<std::size_t>(next_)];
    engine::log("ININ: %f, %f, %i", entry.start, entry.end, next_);
    engine::log("sub: %s", entry.text.c_str());
    timeVisit(entry.text, entry.start, entry.end);
}

void subtitle::timeVisit(const std::string& text, float start, float end) {
    ++next_;
    if (!labelNode_) return;
    // fabs keeps the delay from going negative when the end lies before the start. An entry from
    // 1.5 to 4.2 lasts 2.7 and shows for 2 seconds.
    const float shown = std::trunc(std::fabs(end - start));
    // The text is captured by value because the callbacks run after this call has returned. The
    // label is removed before the next entry is requested, so label_ is free again by then.
    labelNode_->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                                   CallFunc::create([this, text] { visitLabel(text); }),
                                                   engine::DelayTime::create(shown),
                                                   CallFunc::create([this] { remLabel(); }),
                                                   CallFunc::create([this] { returnNewValue(); })));
}

void subtitle::visitLabel(const std::string& text) {
    label_ = engine::Label::createWithTTF(text, getFont("zlfonts/DAVirIror-Regular.ttf"), 28, engine::Size::ZERO,
                                          engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    if (!label_) return;
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    // The height is known only once the label exists: one 30 high is placed 60 above the bottom
    // edge.
    label_->setPosition({visible.getMidX(), visible.getMinY() + 2.f * label_->getContentSize().height});
    labelNode_->addChild(label_, 100);
}

void subtitle::remLabel() {
    if (label_) labelNode_->removeChild(label_, true);
    label_ = nullptr;
}

void subtitle::onExit() {
    engine::LayerColor::onExit();
    if (labelNode_) labelNode_->stopAllActions();
}

} // namespace zl
