/*
 * Runs the opening and closing of the two stand-alone profile popups and fills in their texts,
 * pictures and buttons. Show activates the popup and plays OpenAnimation, while Hide plays
 * CloseAnimation and deactivates the popup when it ends. Both animations first have TakeRest
 * record the resting look, once, and share one sequence, so starting either stops the other. The
 * buttons do nothing until Initialize has bound them. A new name goes into the stored profile
 * through ProfileRecord.
 */
#include "game/profile/ProfilePopups.h"

#include <memory>
#include <string>

#include "architecture/view/Button.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Localization.h"
#include "game/profile/AvatarData.h"
#include "game/profile/ProfilePanel.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using Engine::Ease;
using Quenor::Ostrel::Localization;

namespace {

// A button that is not there is passed over, so the Initialize methods need no checks of their
// own.
void Bind(BaseButtonView* button, std::function<void()> action, const std::string& label = {}) {
    if (!button) return;
    BaseButtonModel model(K::Callback<>(std::move(action)), label);
    button->InitializeButton(model);
}

void SetBackdropClickable(Fade* fade, bool clickable) {
    if (fade && fade->button) fade->button->SetInteractable(clickable);
}

}  // namespace

// ---- the animations ----

void ProfileEditPopup::TakeRest() {
    // Only the first call records anything. A later one could come in the middle of an animation
    // and take half-shrunk elements for the resting look. _elementRects therefore has to be
    // complete before the first opening or closing.
    if (_restTaken) return;
    _restTaken = true;
    if (_panelRect) _panelSize = _panelRect->SizeDelta();
    if (_panelCanvasGroup) _panelAlpha = _panelCanvasGroup->Alpha();
    // A backdrop found at alpha 0 counts as hidden, not at rest, so 0.9 is recorded for it.
    // Otherwise Restore would bring back an invisible backdrop.
    if (_fade && _fade->canvasGroup) _backdropAlpha = _fade->canvasGroup->Alpha() > 0 ? _fade->canvasGroup->Alpha() : BackdropAlpha;
    _elementScales.clear();
    // A null element still gets an entry, which keeps _elementScales[i] matched to
    // _elementRects[i].
    for (Engine::RectTransform* element : _elementRects) _elementScales.push_back(element ? element->LocalScale() : Engine::Vector3(1, 1, 1));
}

void ProfileEditPopup::Restore() {
    if (_panelRect) _panelRect->SetSizeDelta(_panelSize);
    if (_panelCanvasGroup) _panelCanvasGroup->SetAlpha(_panelAlpha);
    if (_fade && _fade->canvasGroup) _fade->canvasGroup->SetAlpha(_backdropAlpha);
    for (std::size_t i = 0; i < _elementRects.size() && i < _elementScales.size(); ++i)
        if (_elementRects[i]) _elementRects[i]->SetLocalScale(_elementScales[i]);
}

void ProfileEditPopup::OpenAnimation() {
    TakeRest();
    _animation.Kill();
    // The stopped animation may have left the panel short and the elements small. Going back to
    // rest first gives each opening the same start.
    Restore();
    // Taps on the backdrop count again only once the sequence completes, after its longest tween
    // at 0.4 s.
    SetBackdropClickable(_fade, false);
    if (_fade && _fade->canvasGroup) _fade->canvasGroup->SetAlpha(BackdropAlpha);
    _animation = Engine::Tweens::Sequence();
    _animation.SetLink(GameObject());
    if (_panelCanvasGroup) {
        _panelCanvasGroup->SetAlpha(0);
        _animation.Insert(0, Engine::DOFade(*_panelCanvasGroup, _panelAlpha, 0.1f).SetEase(Ease::Linear));
    }
    if (_panelRect) {
        // The name popup, 250 high, starts at 0.4 × 250 = 100 and the avatar popup, 400 high, at
        // 160. The width stays as it is.
        _panelRect->SetSizeDelta({_panelSize.x, OpenHeightFactor * _panelSize.y});
        _animation.Insert(0, Engine::DOSizeDelta(*_panelRect, _panelSize, 0.3f).SetEase(Ease::OutBack));
    }
    for (std::size_t i = 0; i < _elementRects.size() && i < _elementScales.size(); ++i) {
        Engine::RectTransform* element = _elementRects[i];
        if (!element) continue;
        // Half of the element's own resting scale, so one that rests at 0.8 starts at 0.4.
        element->SetLocalScale(_elementScales[i] * 0.5f);
        _animation.Insert(0, Engine::DOScale(*element, _elementScales[i], 0.4f).SetEase(Ease::OutBack));
    }
    std::weak_ptr<Fade> fade = _fade ? Engine::WeakOf(_fade) : std::weak_ptr<Fade>();
    _animation.OnComplete([fade] {
        if (auto f = fade.lock()) SetBackdropClickable(f.get(), true);
    });
}

// Starts from whatever is on screen, so it can cut an opening short. The elements shrink from 0 to
// 0.3 s, the panel from 0.1 to 0.4 s, and the panel fades from 0.35 to 0.5 s.
void ProfileEditPopup::CloseAnimation(std::function<void()> onAnimationEnd) {
    TakeRest();
    _animation.Kill();
    _animation = Engine::Tweens::Sequence();
    _animation.SetLink(GameObject());
    for (Engine::RectTransform* element : _elementRects)
        if (element) _animation.Insert(0, Engine::DOScale(*element, 0.0f, 0.3f).SetEase(Ease::InBack));
    if (_panelRect)
        _animation.Insert(0.1f, Engine::DOSizeDelta(*_panelRect, {_panelSize.x, CloseHeightFactor * _panelSize.y}, 0.3f).SetEase(Ease::InBack));
    if (_panelCanvasGroup) _animation.Insert(0.35f, AnimationUtilities::DOFadeOut(*_panelCanvasGroup, 0.15f, FadeOutType::FromSelf));
    CloseBackdrop(_animation);
    // The full length even for a popup without a panel.
    _animation.InsertCallback(0.5f, [] {});
    std::weak_ptr<ProfileEditPopup> self = Engine::WeakOf(this);
    _animation.OnComplete([self, onAnimationEnd = std::move(onAnimationEnd)] {
        // The resting look returns before the callback, so Hide switches off a popup that is
        // already whole again. The callback runs even when the popup itself is gone.
        if (auto live = self.lock(); live && !live->GameObject()->IsDestroyed()) live->Restore();
        if (onAnimationEnd) onAnimationEnd();
    });
}

void ProfileEditPopup::Show() {
    GameObject()->SetActive(true);
    OpenAnimation();
}

void ProfileEditPopup::Hide() {
    std::weak_ptr<ProfileEditPopup> self = Engine::WeakOf(this);
    CloseAnimation([self] {
        if (auto live = self.lock(); live && !live->GameObject()->IsDestroyed()) live->GameObject()->SetActive(false);
    });
}

// ---- the name popup ----

void NameEditPopup::CloseBackdrop(Engine::Sequence&) {
    // No fade here: the backdrop stays dark until Hide deactivates the popup at the end.
    if (_fade && _fade->canvasGroup) _fade->canvasGroup->SetAlpha(BackdropAlpha);
}

void NameEditPopup::Initialize() {
    if (_inputField) {
        _inputField->characterLimit = PlayerNames::MaxLetters;
        if (_inputField->placeholder) {
            // The player's own text: shown as typed, never read as tags.
            _inputField->placeholder->SetRichText(false);
            _inputField->placeholder->SetText(ProfileRecord::Read().Name);
        }
    }
    if (_title) _title->SetText(Localization::GetText("EditName"));
    Bind(_continueButton, [this] { OnContinue(); }, Localization::GetText("Continue"));
    Bind(_closeButton, [this] { Hide(); });
}

void NameEditPopup::OnContinue() {
    // The check is made on the cleaned name, so input of which nothing is left counts as empty, as
    // does a missing field.
    const std::string name = _inputField ? PlayerNames::Clean(_inputField->GetText()) : std::string();
    if (name.empty()) {
        Engine::Debug::LogWarning("[NameEditPopup] Name cannot be empty.");
        return;
    }
    // Read again at this moment, so changes made to other fields while the popup was open are
    // kept.
    PlayerProfile profile = ProfileRecord::Read();
    profile.Name = name;
    ProfileRecord::Write(profile);
    if (_inputField) _inputField->DeactivateInputField();
    Hide();
}

// ---- the avatar popup ----

void AvatarEditPopup::CloseBackdrop(Engine::Sequence& sequence) {
    // Runs from 0.3 to 0.4 s, inside the closing's half second.
    if (_fade && _fade->canvasGroup) sequence.Insert(0.3f, AnimationUtilities::DOFadeOut(*_fade->canvasGroup, 0.1f, FadeOutType::FromSelf));
}

void AvatarEditPopup::Initialize(const AvatarList& avatars) {
    if (_title) _title->SetText(Localization::GetText("YourAvatar"));
    if (_nameText) {
        _nameText->SetRichText(false);
        _nameText->SetText(ProfileRecord::Read().Name);
    }
    if (_continueButton) _continueButton->SetText(Localization::GetText("Continue"));
    SelectedAvatarIndex = -1;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        AvatarItemView* item = _items[i];
        if (!item) continue;
        // Items beyond the list are switched off: with eight items and six avatars, the last two
        // disappear. Avatars beyond the items are not shown.
        const bool has = i < avatars.avatars.size();
        item->GameObject()->SetActive(has);
        if (!has) continue;
        // The mark goes by the entry's own Index, while the picture below is looked up by
        // position.
        item->Index = avatars.avatars[i].Index;
        if (item->IconImage) item->IconImage->SetSprite(avatars.SpriteAt(static_cast<int>(i)));
        item->ChangeStatus(item->Index == SelectedAvatarIndex);
    }
    Bind(_closeButton, [this] { Hide(); });
}

// Type descriptions of ProfilePopups.h.
LEXORA_TYPE(ProfileEditPopup, "ProfileEditPopup") { t.Base<BasePopup>().NoFactory(); }
LEXORA_TYPE(NameEditPopup, "NameEditPopup") { t.Base<ProfileEditPopup>(); }
LEXORA_TYPE(AvatarEditPopup, "AvatarEditPopup") { t.Base<ProfileEditPopup>(); }
