#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Color.h"
#include "engine/Node.h"
#include "ui/ScissorNode.h"

namespace zl {

class Label;

// A non-negative number shown as a row of digits that counts up one unit at
// a time, each changing digit rolling like a mechanical counter.
class Incrementator : public engine::Node {
public:
    class Number : public ScissorNode {
    public:
        [[nodiscard]] static Number* create(Incrementator* owner, int value, int id, const engine::Color3B& color,
                                            float fontSize, const std::string& font);
        void increment(float interval);
        void switchNumber(float interval);
        [[nodiscard]] int getValue() const { return value_; }
        [[nodiscard]] int getId() const { return id_; }
        [[nodiscard]] Label* getLabel() const { return label_; }

    private:
        bool init(Incrementator* owner, int value, int id, const engine::Color3B& color, float fontSize,
                  const std::string& font);

        engine::Color3B color_;
        float fontSize_ = 0.f;
        std::string font_;
        int id_ = 0;
        int value_ = 0;
        Incrementator* owner_ = nullptr;
        Label* label_ = nullptr;
    };

    [[nodiscard]] static Incrementator* create(int value, const engine::Color3B& color, float fontSize,
                                               const std::string& font);
    ~Incrementator() override;

    void incrementValue(int points, float interval);
    Number* addNumber(int value);
    Number* getById(int id);
    // Also sets the content size to the row: (digits x fontSize / 2, fontSize).
    void reposition();
    [[nodiscard]] int getDigitCount() const { return static_cast<int>(digits_.size()); }

    std::function<void()> repositionCallback;

private:
    bool init(int value, const engine::Color3B& color, float fontSize, const std::string& font);

    engine::Color3B color_;
    float fontSize_ = 0.f;
    std::string font_;
    std::map<int, Number*> digits_;
};

} // namespace zl
