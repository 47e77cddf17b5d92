#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace QMA {

class Core;

// A reference-counted frame callback; it frees itself when the last holder
// lets go.
class Callback {
public:
    static const char* const CALLBACK_TYPE_NORMAL;     // playback reached its frame
    static const char* const CALLBACK_TYPE_ENDFRAME;   // a clip reached its end
    static const char* const CALLBACK_TYPE_EVERYFRAME; // after every frame drawn

    using Function = std::function<void(Callback*)>;

    Callback(const char* type, Function function, std::uint32_t frame = 0)
        : frame_(frame), function_(std::move(function)), type_(type) {}
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;

    void exec(Core* core);
    void refInc() { ++refCount_; }
    void refDec();

    [[nodiscard]] std::uint32_t getFrame() const { return frame_; }
    [[nodiscard]] Core* getParent() const { return parent_; }
    [[nodiscard]] const char* getType() const { return type_; }
    [[nodiscard]] int getRefCount() const { return refCount_; }
    void reset(const char* type, Function function);
    void reset(std::uint32_t frame, Function function);

private:
    ~Callback() = default;

    int refCount_ = 0;
    std::uint32_t frame_;
    Function function_;
    Core* parent_ = nullptr;
    const char* type_;
};

// The process-wide queue of callbacks due at the end of an update.
class CallbackPool {
public:
    static CallbackPool& getInstance();

    void push(Callback* callback);
    // Runs what is queued now; callbacks queued while it runs wait for the next call.
    void execute(Core* core);
    void clear();
    [[nodiscard]] std::size_t size() const { return queue_.size(); }

    ~CallbackPool() { clear(); }

private:
    CallbackPool() = default;
    std::vector<Callback*> queue_;
};

} // namespace QMA
