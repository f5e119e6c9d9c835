/*
 * Sets up the picture of a painting or a statue and adds its entrance to a sequence that the
 * caller owns. InsertAppearTweens applies the starting values at once and uses the present
 * position or rotation as the end, so the object must be at rest when it is called. A statue is
 * shown through a texture, so its Setup first makes the copy, then connects the preview input and
 * makes the texture, and adjusts the pivot last.
 */
#include "game/meta/CollectibleImages.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/MetaMovementAsset.h"
#include "game/meta/PaintingDisplay.h"
#include "game/museumkit/StatueView.h"
#include "engine/core/TypeRegistry.h"

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

// ---- painting ----

void PaintingImage::Awake() {
    // Kept before any entrance changes the scale; InsertAppearTweens uses it as its final size.
    if (_rectTransform) _baseScale = _rectTransform->LocalScale();
}

void PaintingImage::Setup(const std::shared_ptr<Engine::Sprite>& sprite, const PatternInfo* pattern) {
    if (_orientationHandler && sprite) _orientationHandler->SetMetaBackground(sprite, true, 0);
    if (_patternImage && pattern) pattern->ApplyToRenderer(*_patternImage);
}

void PaintingImage::InsertAppearTweens(Engine::Sequence& sequence, float startTime) {
    // Leaving before anything is changed matters: the steps below make the image transparent, and
    // without a live sequence nothing would bring it back.
    if (!sequence.IsActive()) return;
    if (_rectTransform) {
        _rectTransform->SetLocalScale(_baseScale);
        const Vector2 place = _rectTransform->AnchoredPosition();
        // The painting rises 15 units into place: with place.y at 100 it goes from 85 to 100. Only
        // this move and the shine wait for startTime; the scale and the fades begin at 0.
        sequence.Insert(startTime, Engine::DOAnchorPosY(*_rectTransform, place.y, 2).From(place.y - 15).SetEase(Engine::Ease::OutQuart));
        sequence.Insert(0, Engine::DOScale(*_rectTransform, _baseScale, 2).From(_baseScale * 0.985f).SetEase(Engine::Ease::OutCirc));
    }
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(0);
        sequence.Insert(0, Engine::DOFade(*_canvasGroup, 1, 0.7f));
    }
    if (_patternImage) {
        _patternImage->SetColor(_patternImage->Color().WithAlpha(0));
        sequence.Insert(0, Engine::DOFade(*_patternImage, 1, 1));
    }
    if (_shine) sequence.Insert(startTime + 1, _shine->GetShineAnimation(1));
}

void PaintingImage::StartLoopingShine() {
    // Ends an earlier loop, so repeated calls do not leave two shines running.
    _loopingShineSequence.Kill();
    if (!_shine) return;
    _loopingShineSequence = Engine::Tweens::Sequence();
    // The first shine comes after 2 seconds. From then on the 8 seconds at the end and the 2 at
    // the start make a pause of 10 seconds between shines.
    _loopingShineSequence.AppendInterval(2).Append(_shine->GetShineAnimation(1)).AppendInterval(8).SetLoops(-1).SetLink(GameObject());
}

// ---- statue ----

Engine::RectTransform* StatueImage::RectTransform() const {
    return _rawImage ? Engine::RectTransform::Of(_rawImage->GameObject()) : nullptr;
}

void StatueImage::Setup(const StatueView* statueTemplate, int month, int year, Engine::Camera* mainCamera,
                        std::function<void()> onFirstRotate) {
    _mainCamera = mainCamera;
    _onFirstRotate = std::move(onFirstRotate);
    if (statueTemplate) {
        _statue = Engine::Templates::Instantiate(statueTemplate, _statueViewRoot);
        if (_statue) {
            // The date is filled in before UnlockedView, so the view is switched with its month
            // and year in place.
            _statue->Year = year;
            _statue->Month = month;
            _statue->UnlockedView();
        }
    }
    // The input gets the statue before the texture is made and refreshed; without a template this
    // is whatever _statue already held.
    if (_statuePreviewInput) _statuePreviewInput->SetStatueView(_statue);
    StatuePreviewTexture{_statuePreviewInput, _mainCamera, _statue, _rawImage, _aspectFitter, _displayArea}.Make(_texture);
    if (_statuePreviewInput) _statuePreviewInput->RefreshRenderTexture(_onFirstRotate);
    // Pivot at the top centre without moving on screen.
    if (Engine::RectTransform* rect = RectTransform()) {
        // Size and pivot are read before the pivot changes, since the shift is the size times the
        // pivot's change. A 200 by 100 rect with its pivot at the centre moves by (0, 50).
        const Vector2 size = rect->GetRect().Size(), pivot = rect->Pivot();
        rect->SetPivot({0.5f, 1});
        rect->SetAnchoredPosition(rect->AnchoredPosition() + Vector2(size.x * (0.5f - pivot.x), size.y * (1 - pivot.y)));
    }
}

void StatueImage::InsertAppearTweens(Engine::Sequence& sequence, float startTime) {
    if (!sequence.IsActive()) return;
    if (_statuePreviewInput) {
        // Input is off during the entrance, so a drag cannot work against the turn. The camera is
        // enabled explicitly to keep drawing the statue meanwhile.
        _statuePreviewInput->SetEnabled(false);
        if (Engine::Camera* camera = _statuePreviewInput->StatuePreviewCamera()) camera->SetEnabled(true);
    }
    if (_rawImage) {
        _rawImage->SetRaycastTarget(false);
        _rawImage->SetColor(_rawImage->Color().WithAlpha(0));
        sequence.Insert(startTime, Engine::DOFade(*_rawImage, 1, 0.8f));
        Engine::RectTransform& rect = *RectTransform();
        const float y = rect.AnchoredPosition().y;
        sequence.Insert(startTime, Engine::DOAnchorPosY(rect, y, 1.2f).From(y - 60).SetEase(Engine::Ease::OutQuart));
    }
    if (_statue && _statuePreviewInput) {
        Engine::GameObject* go = _statue->GameObject();
        // The resting rotation is read before the statue is turned by 40 degrees; read afterwards,
        // it would leave the tween nowhere to go.
        const Quaternion rest = go->LocalRotation();
        // The completion callback captures these local copies, so it does not reach through this
        // component.
        StatuePreviewInput* input = _statuePreviewInput;
        Engine::RawImage* image = _rawImage;
        go->SetLocalRotation(Quaternion::Euler(0, 40, 0));
        sequence.Insert(startTime, Engine::DOLocalRotateQuaternion(*go, rest, 2).SetEase(Engine::Ease::OutQuart).OnComplete([input, image] {
            // The input object's own rotation is reset before input returns, so dragging starts
            // from a neutral pose.
            input->GameObject()->SetLocalRotation(Quaternion::Identity());
            input->SetEnabled(true);
            if (image) image->SetRaycastTarget(true);
        }));
    }
}

void StatueImage::Cleanup() {
    // Hands back both things that Setup prepared, the texture and the statue copy.
    StatuePreviewTexture{_statuePreviewInput, _mainCamera, nullptr, _rawImage}.CleanUp(_texture, _statue);
}

void StatueImage::OnDestroy() {
    // The texture is absent if Setup never ran.
    if (_texture) _texture->Release();
}

// Type descriptions of CollectibleImages.h.
LEXORA_TYPE(PaintingImage, "PaintingImage") { t.Base<Engine::Component>(); }
LEXORA_TYPE(StatueImage, "StatueImage") { t.Base<Engine::Component>(); }
