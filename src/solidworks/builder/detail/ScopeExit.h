#pragma once
// An action run when a scope ends, also when it ends by an exception.
#include <utility>

namespace builder_detail {

// A failure of the action itself is swallowed, so that the exception under way is the one that passes on.
template <class Action>
class OnScopeExit {
public:
    explicit OnScopeExit(Action action) : action_(std::move(action)) {}
    ~OnScopeExit()
    {
        try {
            action_();
        } catch (...) {
        }
    }
    OnScopeExit(const OnScopeExit&) = delete;
    OnScopeExit& operator=(const OnScopeExit&) = delete;

private:
    Action action_;
};

}  // namespace builder_detail
