// Unfollows that tolerate a missing subscription or a context already gone (for teardown).
#pragma once

#include "architecture/ContextExtensions.h"

// Wraps the context library's unfollow calls so that whatever they throw stops here. Callers can
// therefore run a whole series of unfollows, and one that fails does not keep the later ones from
// running.
class KelvarExtensions {
public:
    template <class T, class TObj, class... A>
    static void TryUnfollowEvent(const TObj* obj, const Quenor::Kelvar::BasicCallback<void(A...)>& handler) {
        try {
            Quenor::Kelvar::ContextExtensions::UnfollowEvent<T>(obj, handler);
        } catch (...) {
        }
    }
    template <class T, class TObj, class A>
    static void TryUnfollowStream(const TObj* obj, const Quenor::Kelvar::BasicCallback<void(A)>& handler) {
        try {
            Quenor::Kelvar::ContextExtensions::UnfollowStream<T>(obj, handler);
        } catch (...) {
        }
    }
};
