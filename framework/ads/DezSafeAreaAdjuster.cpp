/*
 * Turns the safe area and the bottom strip's height into panel anchors, given as fractions of the
 * screen. The first fit, a switch of the banner area and the strip's own changes all end in Apply,
 * which works out a pixel rectangle, anchors the panel to it and scales on request. The
 * registration with BottomArea points at this component, so it is dropped on destruction.
 */
#include "framework/ads/DezSafeAreaAdjuster.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/BottomArea.h"
#include "framework/core/NativeData.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

using Monetization::BottomArea;

Engine::RectTransform* DezSafeAreaAdjuster::PanelRectTrans() {
    if (!_panelRectTrans) _panelRectTrans = Engine::RectTransform::Ensure(GameObject());
    return _panelRectTrans;
}

void DezSafeAreaAdjuster::Awake() {
    _isInitScreenSizeSimulate = true;
    // The strip reports only changes, so the current height is applied here by hand; the second
    // argument is ignored.
    Apply(BottomArea::RelativeSafeHeight(), 0);
    Listen();
}

void DezSafeAreaAdjuster::OnDestroy() {
    if (_listening) BottomArea::RemoveListener(Listener<float, float>(this, &DezSafeAreaAdjuster::Apply));
    _listening = false;
}

// One registration per component: a second one would fit the panel twice per change.
void DezSafeAreaAdjuster::Listen() {
    if (_listening) BottomArea::RemoveListener(Listener<float, float>(this, &DezSafeAreaAdjuster::Apply));
    BottomArea::AddListener(Listener<float, float>(this, &DezSafeAreaAdjuster::Apply));
    _listening = true;
}

void DezSafeAreaAdjuster::Apply(float relativeSafeHeight, float) {
    if (_isInitScreenSizeSimulate) {
        _safeArea = NativeData::SafeArea();
        _screenSize = Engine::Vector2Int(Engine::Application::ScreenWidth(), Engine::Application::ScreenHeight());
    }
    // Replaces the full safe area read above with the one cut at the bottom.
    if (!isBannerAreaDisabled) _safeArea = SetSafeArea(relativeSafeHeight);
    const float w = static_cast<float>(std::max(1, _screenSize.x)), h = static_cast<float>(std::max(1, _screenSize.y));
    Engine::RectTransform* panel = PanelRectTrans();
    // With isScaleForIphone the lower edge goes down to the screen's bottom, while the other three
    // edges still follow the safe area.
    panel->SetAnchors(Engine::Vector2(_safeArea.x / w, isScaleForIphone ? 0.0f : _safeArea.y / h),
                      Engine::Vector2((_safeArea.x + _safeArea.width) / w, (_safeArea.y + _safeArea.height) / h));
    if (isAutoScale) {
        // Read after the anchors are set and before scaling. With a size of 1000 and k = 0.9 the
        // size delta becomes 100.
        const Engine::Vector2 size = panel->Size();
        const float k = GetHeightRate();
        AdjustScale();
        panel->SetSizeDelta(Engine::Vector2(size.x - k * size.x, size.y - k * size.y));
    }
}

Engine::Rect DezSafeAreaAdjuster::SetSafeArea(float r) {
    const Engine::Rect area = NativeData::SafeArea();
    // Moves the lower edge up and leaves the top edge in place: y 100, height 2000 and r 0.1 give
    // y 300 and height 1800, with the top still at 2100.
    return Engine::Rect(area.x, area.y + area.height * r, area.width, area.height - area.height * r);
}

float DezSafeAreaAdjuster::GetHeightRate() const {
    const float h = static_cast<float>(std::max(1, Engine::Application::ScreenHeight()));
    return std::clamp(_safeArea.height / h, 0.0f, 1.0f);
}

void DezSafeAreaAdjuster::AdjustScale() {
    const float k = GetHeightRate();
    PanelRectTrans()->SetLocalScale(Engine::Vector3(k, k, 1));
}

void DezSafeAreaAdjuster::ReapplyBannerArea(bool bannerAreaDisabled) {
    _isInitScreenSizeSimulate = true;
    // Set before Apply, which reads it to choose between the full and the cut area.
    isBannerAreaDisabled = bannerAreaDisabled;
    Apply(BottomArea::RelativeSafeHeight(), 0);
    Listen();
}

}  // namespace Quenor::Ostrel

// Type descriptions of DezSafeAreaAdjuster.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(DezSafeAreaAdjuster, "Quenor.Ostrel.DezSafeAreaAdjuster") { t.Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel
