// The strip at the bottom of the screen that the banner occupies, reserved in the framework's own UI
// so that screens end above it: the safe strip (banner plus the screen's bottom inset, carrying the
// offline penalty's house banners), the banner strip (the banner's height, its background colour and
// an optional close button) and the blocked area (a native touch blocker below the banner).
//
// Heights are relative: the strip's height in screen pixels over the screen height. Visibility
// listeners receive (relative safe height, relative banner height); the plain ones are dropped at
// every scene unload, the persistent ones kept for the run.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "framework/ads/BannerConfig.h"
#include "framework/ads/PenaltyManager.h"
#include "framework/core/ListenerControlExtensions.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace Quenor::Ostrel {
class BaseBottomAreaBlocker;
class PenaltySkin;
}  // namespace Quenor::Ostrel

namespace Quenor::Ostrel::Monetization {

struct BannerSize {
    float width = 0;
    float height = 0;
    bool operator==(const BannerSize&) const = default;
};

// Sizes a bottom-anchored strip for a banner size; answers the relative height it recorded.
float SizeStripForBanner(Engine::RectTransform* strip, BannerSize size);

class SafeArea : public Engine::Component {
public:
    PenaltySkin* _penaltySkin = nullptr;
    Engine::RectTransform* _rectTransform = nullptr;
    bool _softPenaltyActive = false, _hardPenaltyActive = false;
    float relativeHeight = 0;

    void Init(const BannerBackgroundConfig& config);
    void Resize(BannerSize size);
    void ChangeSkin(Penalty penalty);
};

class BannerArea : public Engine::Component {
public:
    Engine::GameObject* _closeButtonObj = nullptr;
    Engine::Image* _bg = nullptr;
    Engine::RectTransform* _rectTransform = nullptr;
    float relativeHeight = 0;
    ListenerDelegate<> _closeButtonPress;

    void Init(const BannerBackgroundConfig& config);
    void Resize(BannerSize size);
    void OnButtonClick();
};

class BlockedArea {
public:
    explicit BlockedArea(BlockedAreaConfig config) : _blockedAreaConfig(config) {}
    void Init();
    void SetActive(bool isActive);
    // The blocker's height rule at this moment, in pixels.
    int Height() const { return _getHeight ? _getHeight() : 0; }
    float GetBannerRelativeHeight() const;
    bool HasBlocker() const { return static_cast<bool>(_blocker); }

private:
    std::shared_ptr<BaseBottomAreaBlocker> _blocker;
    std::function<int()> _getHeight;
    BlockedAreaConfig _blockedAreaConfig;
};

class BottomArea {
public:
    // Becomes the current bottom area; its strips are made under the framework canvas.
    BottomArea();
    ~BottomArea();
    BottomArea(const BottomArea&) = delete;
    BottomArea& operator=(const BottomArea&) = delete;

    void Activate(BannerSize size);
    void Deactivate();
    void SetBannerArea(bool isActive, BannerSize size);

    // Of the current bottom area; 0 while none exists.
    static float RelativeSafeHeight();
    static float RelativeBannerHeight();
    static bool IsActive();
    static void AddListener(Listener<float, float> listener);
    static void RemoveListener(const Listener<float, float>& listener);
    static void AddPersistentListener(Listener<float, float> listener);
    static void RemovePersistentListener(const Listener<float, float>& listener);
    // Need a bottom area (std::logic_error otherwise).
    static void AddCloseButtonListener(Listener<> listener);
    static void RemoveCloseButtonListener(const Listener<>& listener);
    // "TriggerVisibilityChanged" on the engine's log, then the plain listeners with (0, 0).
    static void TriggerVisibilityChanged();
    // The most recently created bottom area, or null.
    static BottomArea* Current();

    bool Active() const;
    bool BannerAreaVisible() const { return _bannerVisible; }
    BannerSize BannerAreaSize() const { return _bannerSize; }
    SafeArea* Safe() const { return _safeArea; }
    BannerArea* Banner() const { return _bannerArea; }
    const BlockedArea& Blocked() const { return *_blockedArea; }

    static void RegisterTemplates();
    static void ResetListeners();   // tests

private:
    SafeArea* _safeArea = nullptr;
    BannerArea* _bannerArea = nullptr;
    std::unique_ptr<BlockedArea> _blockedArea;
    bool _bannerVisible = false;
    BannerSize _bannerSize;
};

LEXORA_DECLARE_TYPE(SafeArea);
LEXORA_DECLARE_TYPE(BannerArea);

}  // namespace Quenor::Ostrel::Monetization
