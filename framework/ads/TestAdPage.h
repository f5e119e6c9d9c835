// The desktop test network's full-screen ad: the ad type, its countdown and a close button, drawn on
// the framework canvas above the game. A rewarded ad pays when its countdown ends and may be closed
// at any time (closed earlier it pays nothing); an interstitial's close button works once the
// countdown has ended.
#pragma once

#include "engine/core/Component.h"
#include "framework/monetization/AdTypes.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Quenor::Ostrel::Monetization::Internal {

class TestAdPage : public Engine::Component {
public:
    // The test network plays an ad of this type: a page for it is opened on the framework canvas.
    static void Open(AdType type);
    // The page on screen, if any.
    static TestAdPage* Current();

    void Update() override;
    void OnDestroy() override;
    // The close button's tap.
    void OnClose();
    bool CloseUnlocked() const;

    AdType type = AdType::Unknown;
    Engine::Text* countdown = nullptr;
    Engine::Text* status = nullptr;
    Engine::Image* closeButton = nullptr;
    Engine::Image* ring = nullptr;

private:
    bool _closed = false;
};

// The test network's banner: a strip saying "Test banner", drawn over the banner strip of the
// current bottom area while the banner is shown.
class TestBannerView : public Engine::Component {
public:
    static void Show();
    static void Hide();
    static TestBannerView* Current();
    void OnDestroy() override;
    Engine::Text* label = nullptr;
};

}  // namespace Quenor::Ostrel::Monetization::Internal
