// Whether the device can reach the network. While it cannot, the checker checks again on its own
// every `recheckTimeSeconds` of real time; each change is reported once.
#pragma once

#include <functional>

#include "engine/tween/Tween.h"
#include "game/ui/animation/GameAnimator.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine
class InfoBoxSmallPool;
class BaseInfoBox;

class InternetConnectionChecker {
public:
    explicit InternetConnectionChecker(float recheckTimeSeconds);
    ~InternetConnectionChecker();
    InternetConnectionChecker(const InternetConnectionChecker&) = delete;
    InternetConnectionChecker& operator=(const InternetConnectionChecker&) = delete;

    void CheckInternetConnection();
    // Checks, then answers.
    bool HasInternetConnection();
    void StopCheckInternetConnection();
    bool RecheckScheduled() const { return _recheckTween.IsActive(); }

    // true: the device became reachable; false: it became unreachable.
    std::function<void(bool)> OnConnectionStatusChanged;

private:
    float _recheckTimeSeconds;
    bool _hasInternetConnection = false;
    Engine::Sequence _recheckTween;
};

// The shared "InternetConnectionRequired" box of the paid and rewarded items: one small info box at
// a time, the page's last child, pointing at the tapped item from the side of the screen centre; it
// closes on a tap outside it or after 3 s and goes back to its pool.
class NoInternetMessage {
public:
    // False when a box is already open (nothing more opens).
    bool Show(InfoBoxSmallPool& pool, Engine::GameObject* page, Engine::RectTransform* item, InternetConnectionChecker* checker);
    // The same box with another text (the next free ruby's wait), no recheck.
    bool ShowText(InfoBoxSmallPool& pool, Engine::GameObject* page, Engine::RectTransform* item, const char* textKey);
    // Closes the open box (its page closes).
    void Return();
    bool IsOpen() const { return _open != nullptr; }
    // −s·(10 + h/2): below an item in the upper half, above one in the lower half.
    static float OffsetFor(float itemY, float itemHeight);

private:
    BaseInfoBox* _open = nullptr;
};
