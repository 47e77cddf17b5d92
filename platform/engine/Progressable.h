#pragma once

namespace engine {

// A node whose look follows a percentage (0..100); the progress actions
// drive any node that implements it.
class Progressable {
public:
    virtual ~Progressable() = default;
    virtual void setPercentage(float percentage) = 0;
    [[nodiscard]] virtual float getPercentage() const = 0;
};

} // namespace engine
