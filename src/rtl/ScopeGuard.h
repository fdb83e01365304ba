#pragma once
// An action run when a scope ends, on every path out of it: a return, a break, an exception.
//
//     rtl::ScopeGuard close([&] { registry.CloseKey(); });
//     rtl::QuietScopeGuard report([&] { AddElapsedTime(caption, start); });
//
// ScopeGuard is for a tidy-up that does not fail: an exception its action raises ends the program, as
// one from any destructor does. QuietScopeGuard is for one that may fail: the action's exception is
// swallowed, so that an exception already under way is the one that passes on.
#include <utility>

namespace rtl {

template <class Action>
class ScopeGuard {
public:
    explicit ScopeGuard(Action action) : action_(std::move(action)) {}
    ~ScopeGuard()
    {
        if (armed_)
            action_();
    }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

    // The action will not run.
    void Dismiss() noexcept { armed_ = false; }

private:
    Action action_;
    bool armed_ = true;
};
template <class Action>
ScopeGuard(Action) -> ScopeGuard<Action>;

namespace detail {

template <class Action>
struct Quietly {
    Action action;
    void operator()() noexcept
    {
        try {
            action();
        } catch (...) {
        }
    }
};

}  // namespace detail

template <class Action>
class QuietScopeGuard : public ScopeGuard<detail::Quietly<Action>> {
public:
    explicit QuietScopeGuard(Action action)
        : ScopeGuard<detail::Quietly<Action>>(detail::Quietly<Action>{std::move(action)})
    {
    }
};
template <class Action>
QuietScopeGuard(Action) -> QuietScopeGuard<Action>;

}  // namespace rtl
