/*
 * Turns a safe area in pixels into anchors, as fractions of the screen, on the object's own
 * rectangle. Calculate picks the area and the screen size that belongs to it, from the simulation
 * table in the editor or from the device, stores both and hands over to Apply. Apply also runs on
 * its own as the bottom area's listener, so it works on copies and leaves the stored values as
 * they are.
 */
#include "architecture/view/SafeAreaAdjuster.h"

#include <typeinfo>

#include "architecture/BridgeFacades.h"
#include "architecture/Delegate.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Kelvar {

// Built once, on the first call, so the None row keeps the screen size of that moment; Calculate
// skips that row and reads the live size.
const std::array<SafeAreaAdjuster::SimulationRow, 6>& SafeAreaAdjuster::Resolutions() {
    static const std::array<SimulationRow, 6> rows = [] {
        const float w = static_cast<float>(Engine::Application::ScreenWidth());
        const float h = static_cast<float>(Engine::Application::ScreenHeight());
        return std::array<SimulationRow, 6>{{
            {SimulateType::None, {0, 0}, {0, 0, w, h}, {0, 0, w, h}},
            {SimulateType::IPhoneXAndXs, {1125, 2436}, {0, 102, 1125, 2202}, {132, 63, 2172, 1062}},
            {SimulateType::IPhoneXR, {828, 1792}, {0, 68, 828, 1636}, {88, 42, 1616, 786}},
            {SimulateType::IPhoneXsMax, {1242, 2688}, {0, 102, 1242, 2454}, {132, 63, 2424, 1179}},
            {SimulateType::IPadPro11, {1668, 2388}, {0, 40, 1668, 2348}, {0, 40, 2388, 1628}},
            {SimulateType::IPadPro1293Rd, {2048, 2732}, {0, 40, 2048, 2692}, {0, 40, 2732, 2008}},
        }};
    }();
    return rows;
}

void SafeAreaAdjuster::Awake() { Calculate(); }

void SafeAreaAdjuster::Calculate() {
    // The lookup happens once; after a failed one, later calls throw below without searching
    // again.
    if (!_rectLooked) {
        _rectLooked = true;
        _rectTransform = Engine::RectTransform::Of(GameObject());
    }
    if (!_rectTransform) throw std::bad_cast();

    const int sw = Engine::Application::ScreenWidth(), sh = Engine::Application::ScreenHeight();
    bool simulated = false;
    if (Engine::Application::IsEditor() && simulateOnPlay) {
        simulateType = SimulateType::None;
        for (const auto& row : Resolutions()) {
            if (row.type == SimulateType::None) continue;
            // The match is exact in pixels. A 2436 x 1125 screen fits the 1125 x 2436 row turned
            // round, so the landscape area is taken and the stored size becomes 2436 x 1125.
            const bool portrait = row.resolution.x == sw && row.resolution.y == sh;
            const bool landscape = row.resolution.x == sh && row.resolution.y == sw;
            if (!portrait && !landscape) continue;
            simulateType = row.type;
            _safeArea = portrait ? row.portrait : row.landscape;
            _screenSize = portrait ? row.resolution : Engine::Vector2Int(row.resolution.y, row.resolution.x);
            simulated = true;
            break;
        }
    }
    if (!simulated) {
        _safeArea = Ostrel::NativeData::SafeArea();
        // Without a device-data bridge the facade answers an empty area: the engine's own is the device's.
        if (_safeArea.width <= 0 || _safeArea.height <= 0) _safeArea = Engine::Application::SafeArea();
        _screenSize = {sw, sh};
    }
    Apply(Ostrel::BottomArea::RelativeSafeHeight(), 0);
}

void SafeAreaAdjuster::Apply(float relativeSafeHeight, float) {
    if (!_isSubscribed) {
        _isSubscribed = true;
        Ostrel::BottomArea::AddPersistentListener(Bind(this, &SafeAreaAdjuster::ApplyListener, "Apply"));
    }
    if (!_rectTransform) return;
    float x = _safeArea.x, y = _safeArea.y, w = _safeArea.width, h = _safeArea.height;
    // The strip is a share of the safe height: with y 102, h 2202 and r 0.1 the bottom rises to
    // 322.2, h falls to 1981.8 and the top stays at 2304. y moves first because both steps need
    // the full h.
    if (isBannerAreaEnabled) {
        const float r = relativeSafeHeight;
        y += h * r;
        h -= h * r;
    }
    const float W = static_cast<float>(_screenSize.x), H = static_cast<float>(_screenSize.y);
    if (W <= 0 || H <= 0) return;   // no screen yet: anchors would be undefined
    _rectTransform->SetAnchors({x / W, isScaleForIphone ? 0.0f : y / H}, {(x + w) / W, (y + h) / H});
    if (isAutoScale) {
        const float s = GetHeightRate();
        const Engine::Vector2 size = _rectTransform->GetRect().Size();
        _rectTransform->SetLocalScale({s, s, 1});
        _rectTransform->SetSizeDelta({size.x - s * size.x, size.y - s * size.y});
    }
}

// Uses the whole stored area, banner strip included: 2202 of 2436 gives about 0.904. Without a
// screen height the answer is 1, no scaling.
float SafeAreaAdjuster::GetHeightRate() const {
    if (_screenSize.y <= 0) return 1;
    return Engine::Mathf::Clamp01(_safeArea.height / static_cast<float>(_screenSize.y));
}

void SafeAreaAdjuster::OnDestroy() {
    // The binding names the same object, method and key as the one added in Apply, so that the two
    // match.
    if (_isSubscribed) Ostrel::BottomArea::RemovePersistentListener(Bind(this, &SafeAreaAdjuster::ApplyListener, "Apply"));
    _isSubscribed = false;
}

}  // namespace Quenor::Kelvar

// Type descriptions of SafeAreaAdjuster.h.
namespace Quenor::Kelvar {
LEXORA_TYPE(SafeAreaAdjuster, "Quenor.Kelvar.SafeAreaAdjuster") {
    t.Base<Engine::Component>();
    LEXORA_FIELD(isBannerAreaEnabled);
    LEXORA_FIELD(isAutoScale);
    LEXORA_FIELD(isScaleForIphone);
    LEXORA_FIELD(simulateOnPlay);
}
}  // namespace Quenor::Kelvar
