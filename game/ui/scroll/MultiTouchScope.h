// The reference-counted hold on the device's multi-touch input: on while at least one holder needs
// it, then back to what it was before the first holder.
#pragma once

class MultiTouchScope {
public:
    static void Acquire();
    static void Release();
    // Run once at the very start of the application, before anything can hold the scope.
    static void ResetState();
    static int RefCount() { return _refCount; }

private:
    static inline int _refCount = 0;
    static inline bool _previousValue = false;
};
