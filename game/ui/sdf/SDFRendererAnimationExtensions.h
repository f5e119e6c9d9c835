// The stroke sweep: a stroke that grows out of an SDF shape's edge, moves outward and fades, drawn
// with a temporary copy of the renderer's material that the sweep owns and gives back at its end.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/tween/Tween.h"
#include "game/ui/sdf/SDFRenderer.h"

struct StrokeAnimationParameters {
    float duration = 2;
    float thickness = 3;
    float maxOffsetAmount = 10;
    float startTaperLocalPoint = 0.1f;
    float endTaperLocalPoint = 0.3f;
    float alphaFadeStartLocalPoint = 0.2f;
    float overrideInitialAlpha = 0;

    StrokeAnimationParameters() = default;
    explicit StrokeAnimationParameters(float time) : duration(time) {}
    StrokeAnimationParameters(float duration_, float thickness_, float maxOffset, float startTaper, float endTaper,
                              float alphaFade, float initialAlpha)
        : duration(duration_), thickness(thickness_), maxOffsetAmount(maxOffset), startTaperLocalPoint(startTaper),
          endTaperLocalPoint(endTaper), alphaFadeStartLocalPoint(alphaFade), overrideInitialAlpha(initialAlpha) {}

    static const StrokeAnimationParameters DefaultAnimationParameters;
    static const StrokeAnimationParameters PlayButtonStrokeAnimationParams;
};

class SDFRendererAnimationExtensions {
public:
    // A 0 → 1 tween over the duration with the renderer as its target; ease, delay and loops are the
    // caller's. Errors at its start (no renderer, no material, a material without "_StrokeOffsetType")
    // are raised from the start callback, and the tween then plays out without touching the renderer.
    static Engine::Tween DOAnimateStroke(SDFRenderer& renderer, const StrokeAnimationParameters& parameters,
                                         bool createNewMaterial = true);

    // The stroke's width, offset and opacity factor at progress t.
    struct StrokeState {
        float width = 0, offset = 0, alphaFactor = 0;
    };
    static StrokeState Evaluate(const StrokeAnimationParameters& parameters, float t);

    class StrokeRuntimeData;
    // Sweeps that still hold a temporary material, and the number of those materials alive.
    static std::size_t RunningCount();
    static int CurrentCreatedMaterialNumber();
};

class SDFRendererAnimationExtensions::StrokeRuntimeData : public std::enable_shared_from_this<StrokeRuntimeData> {
public:
    StrokeRuntimeData(SDFRenderer& renderer, StrokeAnimationParameters parameters, bool createNewMaterial);
    void Start();
    void Update(float t);
    void CleanUp();
    bool Running() const { return _shouldRun; }

private:
    bool Check();
    void Release();
    SDFRenderer* Renderer() const;

    std::weak_ptr<Engine::Component> _rendererHandle;
    SDFRenderer* _renderer;
    StrokeAnimationParameters _parameters;
    bool _createNewMaterial;
    std::shared_ptr<Engine::Material> _cachedMaterial;
    std::shared_ptr<Engine::Material> _updatedMaterial;
    bool _ownsTemporary = false;
    Engine::Color _strokeColor;
    bool _shouldRun = true;

    friend class SDFRendererAnimationExtensions;
    static int _CurrentCreatedMaterialNumber;
    static std::vector<std::shared_ptr<StrokeRuntimeData>> _StrokeAnimations;
};
