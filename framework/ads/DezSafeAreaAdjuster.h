// Fits a UI panel into the device's safe area and, unless told otherwise, keeps it above the banner's
// bottom strip; optionally shrinks it uniformly so that a full-height design fits the safe height.
// Its switches are set where it is placed; it follows the bottom strip's visibility changes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {
class RectTransform;
}

namespace Quenor::Ostrel {

class DezSafeAreaAdjuster : public Engine::Component {
public:
    bool isAutoScale = false;
    bool isBannerAreaDisabled = false;
    bool isScaleForIphone = false;

    void Awake() override;
    void OnDestroy() override;
    // Called by the bottom strip with its relative safe and banner heights; only the first is used.
    void Apply(float relativeSafeHeight, float relativeBannerHeight);
    void ReapplyBannerArea(bool bannerAreaDisabled);
    // The device's safe area without the fraction r of its height at the bottom, in pixels.
    static Engine::Rect SetSafeArea(float relativeBannerHeight);
    void AdjustScale();
    float GetHeightRate() const;
    Engine::RectTransform* PanelRectTrans();

private:
    void Listen();
    Engine::RectTransform* _panelRectTrans = nullptr;
    bool _isInitScreenSizeSimulate = false;
    bool _listening = false;
    Engine::Rect _safeArea;
    Engine::Vector2Int _screenSize;
};

LEXORA_DECLARE_TYPE(DezSafeAreaAdjuster);

}  // namespace Quenor::Ostrel
