#pragma once

#include <functional>

#include <boost/function.hpp>

namespace zl {

// Two callbacks called in order.
struct chain_functor {
    std::function<void()> first;
    std::function<void()> second;

    void operator()() const {
        if (first) first();
        if (second) second();
    }
};

[[nodiscard]] inline std::function<void()> chain(std::function<void()> first, std::function<void()> second) {
    return chain_functor{std::move(first), std::move(second)};
}

} // namespace zl

// Runs the task on the calling thread; an empty task throws
// boost::bad_function_call.
void runBackgroundTask(const boost::function<void()>& task);
