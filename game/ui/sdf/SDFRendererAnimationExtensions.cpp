/*
 * Plays a stroke sweep on an SDF renderer as a tween. The tween's callbacks drive one shared
 * record: starting validates the material and swaps in a temporary copy, updates write the stroke
 * state for the current progress into that copy, and completion or kill puts the cached material
 * back. Started records sit in a static list, through which a new sweep finds and ends an older
 * one on the same renderer.
 */
#include "game/ui/sdf/SDFRendererAnimationExtensions.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "game/ui/sdf/ShaderUtilities.h"

// Read in constructor order: over a duration of 2 the stroke widens to 3 during the first 10%,
// narrows during the last 30% and fades during the last 20%, while travelling out to 10. The final
// 0 keeps the renderer's own alpha.
const StrokeAnimationParameters StrokeAnimationParameters::DefaultAnimationParameters{2, 3, 10, 0.1f, 0.3f, 0.2f, 0};
const StrokeAnimationParameters StrokeAnimationParameters::PlayButtonStrokeAnimationParams{0.8f, 4, 7, 0.1f, 0.5f, 0.2f, 0};

// Also numbers the copies' names, so a number comes back once earlier sweeps have ended.
int SDFRendererAnimationExtensions::StrokeRuntimeData::_CurrentCreatedMaterialNumber = 0;
std::vector<std::shared_ptr<SDFRendererAnimationExtensions::StrokeRuntimeData>>
    SDFRendererAnimationExtensions::StrokeRuntimeData::_StrokeAnimations;

namespace {
// Expects x within 0 to 1, which the callers ensure by clamping.
float Smoothstep(float x) { return x * x * (3 - 2 * x); }
}  // namespace

// With the default parameters, t = 0.9 gives grow 1 and shrink Smoothstep(0.1 / 0.3), about 0.26,
// so the width is about 0.78, the offset 9 and the alpha factor 0.5 squared, 0.25. A taper or fade
// length of 0 skips its division and yields factor 0.
SDFRendererAnimationExtensions::StrokeState SDFRendererAnimationExtensions::Evaluate(const StrokeAnimationParameters& p, float t) {
    StrokeState s;
    float grow = p.startTaperLocalPoint != 0 ? Smoothstep(std::clamp(t / p.startTaperLocalPoint, 0.0f, 1.0f)) : 0;
    float shrink = p.endTaperLocalPoint != 0
                       ? Smoothstep(std::clamp((t - 1) / ((1 - p.endTaperLocalPoint) - 1), 0.0f, 1.0f))
                       : 0;
    s.width = grow * shrink * p.thickness;
    s.offset = p.maxOffsetAmount * t;
    float fade = p.alphaFadeStartLocalPoint != 0 ? std::clamp((1 - t) / p.alphaFadeStartLocalPoint, 0.0f, 1.0f) : 0;
    s.alphaFactor = fade * fade;
    return s;
}

std::size_t SDFRendererAnimationExtensions::RunningCount() { return StrokeRuntimeData::_StrokeAnimations.size(); }
int SDFRendererAnimationExtensions::CurrentCreatedMaterialNumber() { return StrokeRuntimeData::_CurrentCreatedMaterialNumber; }

SDFRendererAnimationExtensions::StrokeRuntimeData::StrokeRuntimeData(SDFRenderer& renderer, StrokeAnimationParameters parameters,
                                                                     bool createNewMaterial)
    : _rendererHandle(renderer.WeakHandle()), _renderer(&renderer), _parameters(parameters), _createNewMaterial(createNewMaterial) {}

// The raw pointer is handed out only while the weak handle still locks and the component is not
// destroyed, because a tween can outlive its renderer.
SDFRenderer* SDFRendererAnimationExtensions::StrokeRuntimeData::Renderer() const {
    auto alive = _rendererHandle.lock();
    return alive && !alive->IsDestroyed() ? _renderer : nullptr;
}

void SDFRendererAnimationExtensions::StrokeRuntimeData::Start() {
    SDFRenderer* renderer = Renderer();
    if (!renderer) {
        _shouldRun = false;
        throw std::runtime_error("Anim-> couldn't store material of stroke, renderer is null!.");
    }
    // One sweep per renderer holds a temporary material: the others give theirs back first.
    auto others = _StrokeAnimations;
    // CleanUp erases from the static list through Release, so the loop walks a copy. Ending the
    // older sweep first also keeps its temporary copy from being cached below as the material to
    // restore.
    for (auto& other : others)
        if (other.get() != this && other->_renderer == renderer) other->CleanUp();
    _StrokeAnimations.push_back(shared_from_this());

    _updatedMaterial = renderer->GetMaterial();
    const std::string name = renderer->GameObject()->Name();
    if (!_updatedMaterial) {
        _shouldRun = false;
        Release();
        throw std::runtime_error("Anim-> couldn't store stroke material in '" + name + "' as it's material is null!.");
    }
    if (!_updatedMaterial->HasProperty(ShaderUtilities::ID_StrokeOffsetType)) {
        const std::string material = _updatedMaterial->name;
        _shouldRun = false;
        _updatedMaterial.reset();
        Release();
        throw std::runtime_error("Anim-> couldn't store animate stroke in '" + name + "' as it's material:'" + material +
                                 "' is not supported!.");
    }
    if (!_createNewMaterial) return;

    _cachedMaterial = renderer->GetMaterial();
    auto copy = std::make_shared<Engine::Material>(*renderer->MaterialForRendering());
    copy->name = "Animation Temp Material " + std::to_string(_CurrentCreatedMaterialNumber) + ".";
    _updatedMaterial = copy;
    _ownsTemporary = true;
    renderer->SetMaterial(copy);
    ++_CurrentCreatedMaterialNumber;
    if (!copy->IsKeywordEnabled(ShaderUtilities::Keyword_STROKE)) copy->EnableKeyword(ShaderUtilities::Keyword_STROKE);
    // Type 3 makes ShaderUtilities::UpdateStrokeOffset return the stored offset; with another type
    // it would recompute the offset from the width and overwrite what Update writes.
    copy->SetFloat(ShaderUtilities::ID_StrokeOffsetType, 3);
    _strokeColor = renderer->Color();
    if (_parameters.overrideInitialAlpha > 0.001f) _strokeColor.a = _parameters.overrideInitialAlpha;
}

bool SDFRendererAnimationExtensions::StrokeRuntimeData::Check() {
    if (_shouldRun && Renderer() && _updatedMaterial && _cachedMaterial) return true;
    _shouldRun = false;
    return false;
}

void SDFRendererAnimationExtensions::StrokeRuntimeData::Update(float t) {
    if (!Check()) {
        Release();
        return;
    }
    StrokeState s = Evaluate(_parameters, t);
    _updatedMaterial->SetFloat(ShaderUtilities::ID_StrokeWidth, s.width);
    _updatedMaterial->SetFloat(ShaderUtilities::ID_StrokeOffset, s.offset);
    Engine::Color c = _strokeColor;
    c.a *= s.alphaFactor;
    _updatedMaterial->SetColor(ShaderUtilities::ID_StrokeColor, c);
    _renderer->SetMaterialDirty();
    // Width and offset also enter ShaderUtilities::GetPadding, so geometry sized with the old
    // padding could clip the moving stroke.
    _renderer->SetVerticesDirty();
}

// Can run twice for one sweep, for example when a newer sweep ends it and its own tween completes
// later; the second run fails Check, and Release finds nothing left to undo.
void SDFRendererAnimationExtensions::StrokeRuntimeData::CleanUp() {
    if (Check() && _createNewMaterial) {
        // A different material assigned during the sweep is left in place.
        if (_renderer->GetMaterial() == _updatedMaterial) _renderer->SetMaterial(_cachedMaterial);
        _renderer->SetVerticesDirty();
    }
    _shouldRun = false;
    Release();
}

// The temporary material goes on every path: restored, stopped by a failed check or by an error.
void SDFRendererAnimationExtensions::StrokeRuntimeData::Release() {
    if (_ownsTemporary) {
        _ownsTemporary = false;
        --_CurrentCreatedMaterialNumber;
        _updatedMaterial.reset();
    }
    auto& list = _StrokeAnimations;
    auto it = std::find_if(list.begin(), list.end(), [this](const std::shared_ptr<StrokeRuntimeData>& r) { return r.get() == this; });
    if (it != list.end()) {
        auto keep = *it;   // this record may be the list's last owner
        list.erase(it);
    }
}

Engine::Tween SDFRendererAnimationExtensions::DOAnimateStroke(SDFRenderer& renderer, const StrokeAnimationParameters& parameters,
                                                              bool createNewMaterial) {
    auto record = std::make_shared<StrokeRuntimeData>(renderer, parameters, createNewMaterial);
    auto t = std::make_shared<float>(0.0f);
    Engine::Tween tween = Engine::Tweens::To([t] { return *t; }, [t](float v) { *t = v; }, 1.0f, parameters.duration);
    tween.SetTarget(&renderer);
    tween.OnStart([record] { record->Start(); });
    tween.OnUpdate([record, t] { record->Update(*t); });
    tween.OnComplete([record] { record->CleanUp(); });
    tween.OnKill([record] { record->CleanUp(); });
    return tween;
}
