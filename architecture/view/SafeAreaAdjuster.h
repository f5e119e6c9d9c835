// Fits a layout rectangle to the part of the screen safe from notches and rounded corners, and
// optionally leaves the bottom banner strip free.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {
class RectTransform;
}

namespace Quenor::Kelvar {

class SafeAreaAdjuster : public Engine::Component {
    LEXORA_REFLECT(SafeAreaAdjuster)

public:
    enum class SimulateType { None = 0, IPhoneXAndXs = 1, IPhoneXR = 2, IPhoneXsMax = 3, IPadPro11 = 4, IPadPro1293Rd = 5 };

    bool isBannerAreaEnabled = false;
    bool isAutoScale = false;
    bool isScaleForIphone = false;
    bool simulateOnPlay = true;
    SimulateType simulateType = SimulateType::None;

    // Reads the safe area and the screen size again and applies them.
    void Calculate();
    // Fits the rectangle to the stored safe area; the first call also follows the bottom area.
    void Apply(float relativeSafeHeight = 0, float relativeBannerHeight = 0);
    // The safe area's height over the screen height, clamped to 0..1.
    float GetHeightRate() const;

    Engine::Rect StoredSafeArea() const { return _safeArea; }
    Engine::Vector2Int StoredScreenSize() const { return _screenSize; }

    // A simulation row: the resolution in portrait and the safe areas in portrait and in landscape.
    struct SimulationRow {
        SimulateType type;
        Engine::Vector2Int resolution;
        Engine::Rect portrait, landscape;
    };
    static const std::array<SimulationRow, 6>& Resolutions();

    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyListener(float relativeSafeHeight, float relativeBannerHeight) { Apply(relativeSafeHeight, relativeBannerHeight); }

    Engine::RectTransform* _rectTransform = nullptr;
    bool _rectLooked = false;
    Engine::Rect _safeArea;
    Engine::Vector2Int _screenSize;
    bool _isSubscribed = false;
};

LEXORA_DECLARE_TYPE(SafeAreaAdjuster);

}  // namespace Quenor::Kelvar
