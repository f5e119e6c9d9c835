// The profile panel's editing: the name editor and the avatar chooser in the panel's one place, the
// edit-mode look (scrolled to the top, a taller header, the rest dimmed) and the saves, each writing
// the whole record.
#include <algorithm>

#include "architecture/ContextExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Localization.h"
#include "framework/platform/haptics/VibrationManager.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/profile/ProfilePanel.h"
#include "game/ui/text/QuenorTMP.h"

namespace K = Quenor::Kelvar;
using Engine::Ease;
using K::ContextExtensions;
using Quenor::Ostrel::Localization;

namespace {

// A button the view does not have is skipped. The action is kept by the button and runs at a later
// click, so whatever it captures must live as long as the button can be pressed.
void BindEditButton(BaseButtonView* button, std::function<void()> action, const std::string& label = {}) {
    if (!button) return;
    BaseButtonModel model(K::Callback<>(std::move(action)), label);
    button->InitializeButton(model);
}

// The typed name as it may be stored; empty when nothing of it is left.
std::string TypedName(const ProfileEditSectionView* section) {
    // A missing section or field also gives an empty name, and both saves take an empty name as
    // "keep the present one".
    return section && section->InputField ? PlayerNames::Clean(section->InputField->GetText()) : std::string();
}

}  // namespace

// ---- the chooser ----

void ProfileAvatarSelectionSectionView::Initialize() {
    if (_title) _title->SetText(Localization::GetText("YourAvatar"));
    PlayerProfile profile = ProfileRecord::Read();
    const int stored = std::max(profile.AvatarIndex, 0);
    // The stored index may not fit the list: -1 becomes 0 above, and one past the end is shown as
    // the default avatar. What is selected here is what SaveAvatar stores if the player picks
    // nothing else.
    SelectedAvatarIndex = _avatars ? _avatars->Shown(stored) : 0;
    if (_largeImage && _avatars) _largeImage->SetSprite(_avatars->SpriteAt(SelectedAvatarIndex));
    for (std::size_t i = 0; i < _items.size(); ++i) {
        AvatarItemView* item = _items[i];
        if (!item) continue;
        // The panel has a fixed row of items, and the list may be shorter: with 8 items and 6
        // avatars, items 6 and 7 are hidden. Avatars beyond the last item are not offered.
        const bool has = _avatars && i < _avatars->avatars.size();
        item->GameObject()->SetActive(has);
        if (!has) continue;
        item->Index = _avatars->avatars[i].Index;
        if (item->IconImage) item->IconImage->SetSprite(_avatars->SpriteAt(static_cast<int>(i)));
        // SelectedAvatarIndex is a position in the list, so this marks the right item only while
        // each entry's Index equals its position.
        item->ChangeStatus(item->Index == SelectedAvatarIndex);
        if (item->Button) {
            BaseButtonModel model(K::Callback<>([this, item] { Select(item); }));
            item->Button->SetButtonActions(model);
        }
    }
}

// Clears the mark on every item before setting the new one, so exactly one stays marked. Nothing
// is stored yet: the choice waits in SelectedAvatarIndex until SaveAvatar reads it.
void ProfileAvatarSelectionSectionView::Select(AvatarItemView* item) {
    for (AvatarItemView* other : _items)
        if (other) other->ChangeStatus(false);
    if (PersistentDataService::GetBool("Vibration"))
        Quenor::Vibrations::VibrationManager::VibratePreset("", Quenor::Vibrations::VibrationPreset::LightSelection);
    item->ChangeStatus(true);
    SelectedAvatarIndex = item->Index;
    if (_largeImage && item->IconImage) _largeImage->SetSprite(item->IconImage->GetSprite());
}

// ---- the edit-mode look ----

void ProfilePanelViewController::SetScrollEnabled(bool enabled) {
    Engine::ScrollRect* scroll = view ? view->ScrollRect() : nullptr;
    if (!scroll) return;
    // A scroll to the top that is still running would otherwise go on moving the content after the
    // player has got the scrolling back.
    _scrollToTopTween.Kill();
    scroll->SetEnabled(enabled);
    if (!enabled) _scrollToTopTween = Engine::DOVerticalNormalizedPos(*scroll, 1.0f, EditTransitionTime).SetEase(Ease::OutCubic);
}

void ProfilePanelViewController::AnimateBgHolderHeight(float target) {
    Engine::RectTransform* header = view ? view->TopBgHolder() : nullptr;
    // Without the cached start height there would be nothing to return to when editing ends, so
    // the header is then left as it is.
    if (!header || !_bgStartHeightCached) return;
    _bgHeightTween.Kill();
    std::weak_ptr<Engine::RectTransform> weak = Engine::WeakOf(header);
    // The tween starts from the header's size at that moment, so closing the editor halfway
    // through its opening turns back from there without a jump. It holds the header weakly and
    // checks it at each write, because the panel may be destroyed while the tween runs.
    _bgHeightTween = Engine::Tweens::To([weak] { auto h = weak.lock(); return h ? h->SizeDelta().y : 0.0f; },
                                        [weak](float height) {
                                            if (auto h = weak.lock(); h && !h->GameObject()->IsDestroyed())
                                                h->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, height);
                                        },
                                        target, EditTransitionTime)
                         .SetEase(Ease::OutCubic)
                         .SetLink(header->GameObject());
}

void ProfilePanelViewController::AnimateEditFade(float target) {
    Engine::CanvasGroup* group = view ? view->EditFadeGroup() : nullptr;
    if (!group) return;
    // Two fades at once would both write the group's alpha, so the old one ends first.
    _editFadeTween.Kill();
    _editFadeTween = Engine::DOFade(*group, target, EditTransitionTime).SetEase(Ease::OutCubic);
}

// ---- the section transitions ----

void ProfilePanelViewController::EnterEditLook() {
    // Uses the view without a check; both callers have tested it before.
    SetScrollEnabled(false);
    AnimateBgHolderHeight(view->EditModeBgHeight());
    AnimateEditFade(view->EditFadeMinAlpha());
}

// Shows the name editor in place of the info or the chooser. Animated, the old section hides for
// one ANIMATION_TIME, then the editor shows for another; without animation everything switches at
// once and no sequence is left running.
void ProfilePanelViewController::OpenProfileEditSection(bool isAnimOn) {
    if (!view) return;
    EnterEditLook();
    ProfileInfoSectionView* info = view->InfoSectionView();
    ProfileEditSectionView* edit = view->EditSectionView();
    ProfileAvatarSelectionSectionView* avatar = view->AvatarSectionView();
    if (info) info->SetEditMode(true, false);
    _sectionTransition.Kill();
    if (!isAnimOn) {
        if (avatar) avatar->Hide(0);
        if (info) info->Hide(0);
        if (edit) edit->Show(0);
        return;
    }
    _sectionTransition = Engine::Tweens::Sequence();
    // Runs beside the sequence, not in it, so it adds nothing to the length.
    if (avatar) avatar->Hide(ProfileSectionView::ANIMATION_TIME);
    // With no info section, a pause of the same length keeps the editor's start at the same
    // moment.
    if (info) _sectionTransition.Append(info->Hide(ProfileSectionView::ANIMATION_TIME));
    else _sectionTransition.AppendInterval(ProfileSectionView::ANIMATION_TIME);
    if (edit) _sectionTransition.AppendCallback([edit] { edit->Show(ProfileSectionView::ANIMATION_TIME); });
    // Holds the sequence open while the editor is showing. Its completion, which
    // InitializeProfileEditSection uses to focus the field, thus comes after two ANIMATION_TIMEs
    // and not when the showing begins.
    _sectionTransition.AppendInterval(ProfileSectionView::ANIMATION_TIME);
}

// The editor and the chooser share one place, so the editor hides completely before the chooser
// appears: hide at 0, show at one ANIMATION_TIME, end at two.
void ProfilePanelViewController::OpenProfileAvatarSelectionSection() {
    if (!view) return;
    EnterEditLook();
    ProfileInfoSectionView* info = view->InfoSectionView();
    ProfileEditSectionView* edit = view->EditSectionView();
    ProfileAvatarSelectionSectionView* avatar = view->AvatarSectionView();
    if (info) info->RefreshAvatarDisplay(true);
    // A transition still running could show its own section after this one, so it is stopped
    // before the new sequence is built.
    _sectionTransition.Kill();
    _sectionTransition = Engine::Tweens::Sequence();
    if (info) info->Hide(ProfileSectionView::ANIMATION_TIME);
    if (edit) _sectionTransition.AppendCallback([edit] { edit->Hide(ProfileSectionView::ANIMATION_TIME); });
    _sectionTransition.AppendInterval(ProfileSectionView::ANIMATION_TIME);
    if (avatar) _sectionTransition.AppendCallback([avatar] { avatar->Show(ProfileSectionView::ANIMATION_TIME); });
    _sectionTransition.AppendInterval(ProfileSectionView::ANIMATION_TIME);
}

// Undoes EnterEditLook: scrolling on, header back to its start height, the rest at full alpha.
// Then the editor and the chooser hide together, and the info shows one ANIMATION_TIME later.
void ProfilePanelViewController::OpenProfileInfoSection() {
    if (!view) return;
    SetScrollEnabled(true);
    if (_bgStartHeightCached) AnimateBgHolderHeight(_bgStartHeight);
    AnimateEditFade(1);
    ProfileInfoSectionView* info = view->InfoSectionView();
    ProfileEditSectionView* edit = view->EditSectionView();
    ProfileAvatarSelectionSectionView* avatar = view->AvatarSectionView();
    if (info) info->SetEditMode(false, false);
    if (Engine::InputField* input = edit ? edit->InputField : nullptr) input->DeactivateInputField();
    _sectionTransition.Kill();
    _sectionTransition = Engine::Tweens::Sequence();
    if (avatar) avatar->Hide(ProfileSectionView::ANIMATION_TIME);
    if (edit) _sectionTransition.AppendCallback([edit] { edit->Hide(ProfileSectionView::ANIMATION_TIME); });
    _sectionTransition.AppendInterval(ProfileSectionView::ANIMATION_TIME);
    if (info) _sectionTransition.AppendCallback([info] { info->Show(ProfileSectionView::ANIMATION_TIME); });
    _sectionTransition.AppendInterval(ProfileSectionView::ANIMATION_TIME);
}

// ---- the name editor ----

void ProfilePanelViewController::InitializeProfileEditSection(bool isAnimOn, bool) {
    if (!view) return;
    OpenProfileEditSection(isAnimOn);
    _nameEditCopy = ProfileRecord::Read();
    // The mark is stored as soon as the editor opens, whether or not a name is saved afterwards.
    // The copy stays in _nameEditCopy for SaveName to compare with and write.
    _nameEditCopy.isEditedUsername = true;
    ProfileRecord::Write(_nameEditCopy);
    ProfileEditSectionView* edit = view->EditSectionView();
    if (!edit) return;
    if (Engine::InputField* input = edit->InputField) {
        if (input->placeholder) {
            // The name is the player's own text, so anything in it that looks like a tag is shown
            // as typed.
            input->placeholder->SetRichText(false);
            input->placeholder->SetText(_nameEditCopy.Name);
        }
        input->characterLimit = PlayerNames::MaxLetters;
        // The field starts empty with the present name as its placeholder, so saving without
        // typing leaves the name unchanged.
        input->SetTextWithoutNotify("");
        std::weak_ptr<Engine::InputField> weak = Engine::WeakOf(input);
        auto focus = [weak] {
            if (auto live = weak.lock(); live && !live->GameObject()->IsDestroyed()) live->ActivateInputField();
        };
        // With animation, the field gets the focus only when the editor has finished showing;
        // otherwise at once. The weak reference covers a panel closed in between.
        if (isAnimOn && _sectionTransition.IsActive()) _sectionTransition.OnComplete(focus);
        else focus();
    }
    if (edit->Title) edit->Title->SetText(Localization::GetText("YourName"));
    BindEditButton(edit->SaveButton, [this] { SaveName(); }, Localization::GetText("Save"));
    // Goes to the chooser without saving the name. The typed text stays in the field, and
    // SaveAvatar picks it up from there.
    BindEditButton(edit->AvatarSelectionView, [this] {
        InitializeAvatarSelectionSection();
        if (view && view->AvatarSectionView()) view->AvatarSectionView()->Initialize();
    });
}

void ProfilePanelViewController::SaveName() {
    if (!view) return;
    const std::string name = TypedName(view->EditSectionView());
    // Writes and logs only a real change: with "Mia" stored, typing "Mia" or nothing goes straight
    // on to the next section.
    if (!name.empty() && name != _nameEditCopy.Name) {
        _nameEditCopy.Name = name;
        ProfileRecord::Write(_nameEditCopy);
        Quenor::Ostrel::Analytics::LogEvent("profile_name_changed", {});
        if (view->InfoSectionView()) view->InfoSectionView()->Initialize();
    }
    // A player whose record already has the avatar mark returns to the info; anyone else is led on
    // to the chooser. The mark comes from the copy read when the editor opened.
    if (_nameEditCopy.isEditedAvatar) {
        OpenProfileInfoSection();
        return;
    }
    InitializeAvatarSelectionSection();
    if (view->AvatarSectionView()) view->AvatarSectionView()->Initialize();
}

// ---- the avatar chooser ----

void ProfilePanelViewController::InitializeAvatarSelectionSection() {
    if (!view) return;
    if (Engine::InputField* input = view->EditSectionView() ? view->EditSectionView()->InputField : nullptr) input->DeactivateInputField();
    OpenProfileAvatarSelectionSection();
    if (ProfileInfoSectionView* info = view->InfoSectionView()) info->SetEditMode(false, false);
    // Read after SaveName has written, so this copy holds the new name. An earlier copy would
    // bring the old name back when SaveAvatar writes the whole record.
    _avatarEditCopy = ProfileRecord::Read();
    // Stored on opening, as with the name, so the next time the name editor is opened its save
    // ends at the info.
    _avatarEditCopy.isEditedAvatar = true;
    ProfileRecord::Write(_avatarEditCopy);
    if (ProfileAvatarSelectionSectionView* avatar = view->AvatarSectionView())
        BindEditButton(avatar->SaveButton, [this] { SaveAvatar(); }, Localization::GetText("Save"));
}

void ProfilePanelViewController::SaveAvatar() {
    if (!view) return;
    const std::string name = TypedName(view->EditSectionView());
    // Covers a name typed before the player went to the chooser by the avatar button; after
    // SaveName the names are equal and nothing more is logged. Name and avatar then go out in one
    // write.
    if (!name.empty() && name != _avatarEditCopy.Name) {
        _avatarEditCopy.Name = name;
        Quenor::Ostrel::Analytics::LogEvent("profile_name_changed", {});
    }
    if (ProfileAvatarSelectionSectionView* avatar = view->AvatarSectionView()) _avatarEditCopy.AvatarIndex = avatar->SelectedAvatarIndex;
    // The record is written before the signal and the info's refresh, so whatever reads it in
    // response finds the new name and avatar.
    ProfileRecord::Write(_avatarEditCopy);
    ContextExtensions::SendEvent(this, std::make_shared<RefreshProfileHolderSignal>());
    Quenor::Ostrel::EventParams params;
    params.emplace_back("avatar", std::to_string(_avatarEditCopy.AvatarIndex));
    // Logged at each save, even when the avatar is the same as before.
    Quenor::Ostrel::Analytics::LogEvent("profile_avatar_changed", params);
    // Refreshed while the section is still to be shown, so it appears with the new values already
    // in place.
    if (view->InfoSectionView()) view->InfoSectionView()->Initialize();
    OpenProfileInfoSection();
}
