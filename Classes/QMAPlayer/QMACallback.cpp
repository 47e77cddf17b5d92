#include "QMAPlayer/QMACallback.h"

namespace QMA {

const char* const Callback::CALLBACK_TYPE_NORMAL = "normal";
const char* const Callback::CALLBACK_TYPE_ENDFRAME = "endframe";
const char* const Callback::CALLBACK_TYPE_EVERYFRAME = "everyframe";

void Callback::exec(Core* core) {
    parent_ = core;
    if (function_) function_(this);
}

void Callback::refDec() {
    if (--refCount_ == 0) delete this;
}

void Callback::reset(const char* type, Function function) {
    type_ = type;
    function_ = std::move(function);
}

void Callback::reset(std::uint32_t frame, Function function) {
    frame_ = frame;
    function_ = std::move(function);
}

CallbackPool& CallbackPool::getInstance() {
    static CallbackPool instance;
    return instance;
}

void CallbackPool::push(Callback* callback) {
    if (callback == nullptr) return;
    callback->refInc();
    queue_.push_back(callback);
}

void CallbackPool::execute(Core* core) {
    // A callback may queue another (through the core it was given); walking a
    // swapped-out batch keeps the iteration valid and the newcomer queued.
    struct Batch {
        std::vector<Callback*> items;
        ~Batch() {  // released even when a callback throws
            for (Callback* callback : items) callback->refDec();
        }
    } batch;
    batch.items.swap(queue_);
    for (Callback* callback : batch.items) callback->exec(core);
}

void CallbackPool::clear() {
    std::vector<Callback*> batch;
    batch.swap(queue_);
    for (Callback* callback : batch) callback->refDec();
}

} // namespace QMA
