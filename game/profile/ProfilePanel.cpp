/*
 * Runs the player profile panel, from the open signal through filling its rows to the fade-out.
 * The controller follows signals from Initialize on; opening spawns the view, hides the edit and
 * avatar sections, fills the statistics, wires the switches and games-service rows, then fades the
 * panel in. Saved profile data passes through ProfileRecord, which the info section reads again
 * whenever its mode changes. Answers that arrive later, such as a permission result, a sign-in or
 * a closed popup, come back through controller methods that refresh single rows, so these check
 * the view again. Dismiss undoes the subscriptions and kills the tweens.
 */
#include "game/profile/ProfilePanel.h"

#include "game/ui/widgets/InfoBox.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "architecture/Context.h"
#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/GamesService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Localization.h"
#include "framework/platform/NotificationManager.h"
#include "framework/user/UserData.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/core/data/MissionCenterConfig.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/museumkit/MuseumTabStateService.h"
#include "game/profile/ProfileToggleItemView.h"
#include "game/ui/text/DateFormatProvider.h"
#include "game/ui/text/QuenorTMP.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using Engine::Ease;
using K::ContextExtensions;
using Quenor::Ostrel::Localization;
using Quenor::Ostrel::NotificationManager;
using Quenor::Ostrel::NotificationStatus;

namespace {

// Text widgets are optional: a null pointer is skipped, so callers can pass a field without
// testing it first.
void SetIf(QuenorTMP* text, const std::string& value) {
    if (text) text->SetText(value);
}

// Runs one clean-up step and turns a std::exception into a log line, so that the steps after it
// still run. Exceptions of other types pass through.
void Guarded(const char* what, const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[ProfilePanelViewController] ") + what + ": " + e.what());
    }
}

}  // namespace

// Starts from a default-built PlayerProfile and hands it to the data service to fill. The key and
// domain must stay the same as in Write, or saved profiles would no longer be found.
PlayerProfile ProfileRecord::Read() {
    PlayerProfile profile;
    PersistentDataService::GetSerializableObject(PlayerProfile::Key, profile, PlayerProfile::Domain);
    return profile;
}

void ProfileRecord::Write(const PlayerProfile& profile) {
    PersistentDataService::SetSerializableObject(PlayerProfile::Key, profile, PlayerProfile::Domain);
}

// ---- rows ----

void ProfileStatsItem::SetTitle(const std::string& labelText) { SetIf(_title, labelText); }
void ProfileStatsItem::SetValue(const std::string& valueText) { SetIf(_value, valueText); }

void ProfileAccountItemView::SetTitle(const std::string& text) { SetIf(_titleText, text); }

// The text and its colour change together, so the colour always matches the connection state last
// passed in.
void ProfileAccountItemView::SetInfo(const std::string& text, bool connected) {
    if (!_infoText) return;
    _infoText->SetText(text);
    _infoText->SetColor(connected ? _connectedColor : _disconnectedColor);
}

void ProfileAccountItemView::SetIcon(std::shared_ptr<Engine::Sprite> sprite) {
    if (_iconImage) _iconImage->SetSprite(std::move(sprite));
}

// ---- sections ----

Engine::Tween ProfileSectionView::Hide(float animationTime) {
    if (_canvasGroup) {
        // Touch is switched off before the fade starts, not after it, so a section that is fading
        // out no longer takes taps.
        _canvasGroup->SetInteractable(false);
        _canvasGroup->SetBlocksRaycasts(false);
    }
    _hideTween.Kill();
    if (!_canvasGroup) return {};
    // A time of zero or less applies the end state at once and returns an empty tween; the panel's
    // opening uses this to reset its sections with Hide(0).
    if (animationTime <= 0) {
        _canvasGroup->SetAlpha(0);
        return {};
    }
    _hideTween = Engine::DOFade(*_canvasGroup, 0.0f, animationTime).SetEase(Ease::OutQuad);
    return _hideTween;
}

Engine::Tween ProfileSectionView::Show(float animationTime) {
    _showTween.Kill();
    if (!_canvasGroup) return {};
    Engine::CanvasGroup* group = _canvasGroup;
    // Captures the canvas group rather than the section. With an animation this runs on
    // completion, so the section becomes touchable only when fully visible; without one it runs
    // straight away.
    auto touchable = [group] {
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    };
    if (animationTime <= 0) {
        group->SetAlpha(1);
        touchable();
        return {};
    }
    _showTween = Engine::DOFade(*group, 1.0f, animationTime).SetEase(Ease::InQuad).OnComplete(touchable);
    return _showTween;
}

// The base Hide kills only an earlier hide tween. The running show tween has to go as well, or two
// fades would pull the same alpha in opposite directions.
Engine::Tween ProfileEditSectionView::Hide(float animationTime) {
    _showTween.Kill();
    return ProfileSectionView::Hide(animationTime);
}

// Mirror of Hide: a fade-out still under way is stopped before the fade-in starts.
Engine::Tween ProfileEditSectionView::Show(float animationTime) {
    _hideTween.Kill();
    return ProfileSectionView::Show(animationTime);
}

// An empty string stays empty, a date that parses is formatted for display, and anything else
// comes back unchanged. An exception while parsing or formatting also ends in the stored text, so
// a bad date never stops the panel from opening.
std::string ProfileInfoSectionView::FirstOpenDateText(const std::string& stored) {
    if (stored.empty()) return "";
    try {
        Engine::DateTime date;
        if (DateFormatProvider::TryParseDate(stored, date)) return DateFormatProvider::FormatDate(date);
    } catch (const std::exception&) {
    }
    return stored;
}

void ProfileInfoSectionView::Initialize() {
    _profile = ProfileRecord::Read();
    if (_name) {
        // The player's own text: its angle brackets are shown, never read as tags.
        _name->SetRichText(false);
        _name->SetText(_profile.Name);
    }
    SetIf(_achievementText, Localization::GetText("Stats"));
    SetIf(_firstOpenDate, FirstOpenDateText(_profile.FirstOpenDate));
    if (_profilePicture && _avatars) _profilePicture->SetSprite(_avatars->SpriteAt(_profile.AvatarIndex));
    _currentAvatarIndex = _profile.AvatarIndex;
    RefreshAvatarDisplay(false);
}

// Chooses between the portrait and the edit-mode default image; when both widgets exist, exactly
// one is active. The default image needs all three conditions: edit mode, not coming from the
// avatar choice, and an avatar that resolves to DEFAULT_AVATAR_INDEX. Outside edit mode the
// portrait is therefore shown even for the default avatar.
void ProfileInfoSectionView::RefreshAvatarDisplay(bool fromAvatar) {
    _currentAvatarIndex = _profile.AvatarIndex;
    // Without an avatar collection the index cannot be resolved, so the default avatar is assumed.
    const int shown = _avatars ? _avatars->Shown(_currentAvatarIndex) : DEFAULT_AVATAR_INDEX;
    const bool defaultImage = _isEditMode && !fromAvatar && shown == DEFAULT_AVATAR_INDEX;
    if (_profilePicture) _profilePicture->GameObject()->SetActive(!defaultImage);
    if (_editModeDefaultImage) _editModeDefaultImage->GameObject()->SetActive(defaultImage);
}

// The mode is stored before the refresh because RefreshAvatarDisplay reads it, and the profile is
// read again so that an avatar saved in the meantime is the one judged.
void ProfileInfoSectionView::SetEditMode(bool isEditMode, bool fromAvatar) {
    _isEditMode = isEditMode;
    _profile = ProfileRecord::Read();
    RefreshAvatarDisplay(fromAvatar);
}

void ProfileInfoSectionView::SetItemTexts() {
    struct Row {
        const char* title;
        const char* key;
    };
    // The order of the rows is the order of the _stats slots. A null key means that no stored
    // counter exists here and a separate setter supplies the number: slot 6 gets the title
    // "ProfileStat7" from this table, but its value from SetHeritageArtifactsValue.
    static const Row rows[StatCount] = {{"ProfileStat1", "MaxLevelInOneDayCount"}, {"ProfileStat2", "TotalLaunchedDayCount"},
                                        {"ProfileStat3", "ClaimedPaintingCount"},  {"ProfileStat4", "TotalWordCount"},
                                        {"ProfileStat5", "MuseumTourCount"},       {"ProfileStat6", "TotalCollectedStatueCount"},
                                        {"ProfileStat7", nullptr},                 {"ProfileStat8", nullptr},
                                        {"Achievements", nullptr},                 {"ProfileStat9", "UnlockedMuseumCount"}};
    for (int i = 0; i < StatCount; ++i) {
        ProfileStatsItem* item = _stats[i];
        // An unassigned slot is skipped without shifting the others, since title and key are
        // looked up by the same index.
        if (!item) continue;
        item->SetTitle(Localization::GetText(rows[i].title));
        if (rows[i].key) item->SetValue(std::to_string(PersistentDataService::GetInt(rows[i].key)));
    }
    // The last slot is visible only while the mission center config exists and is active. Its text
    // is set above either way.
    if (ProfileStatsItem* missions = _stats[StatCount - 1]) {
        auto config = RCService::GetMissionCenterConfig();
        missions->GameObject()->SetActive(config && config->isActive);
    }
}

// The fixed indexes 6, 7 and 8 in this and the next two setters match the rows with a null key in
// SetItemTexts. Reordering that table means changing them too.
void ProfileInfoSectionView::SetHeritageArtifactsValue(int value) {
    if (_stats[6]) _stats[6]->SetValue(std::to_string(value));
}
void ProfileInfoSectionView::SetNewArrivalsValue(int value) {
    if (_stats[7]) _stats[7]->SetValue(std::to_string(value));
}
void ProfileInfoSectionView::SetAchievementBadgesValue(int value) {
    if (_stats[8]) _stats[8]->SetValue(std::to_string(value));
}
void ProfileInfoSectionView::SetTitleText(const std::string& title) { SetIf(_title, title); }

void AvatarItemView::ChangeStatus(bool selected) {
    if (Selected) Selected->SetActive(selected);
}

// ---- the panel's view ----

void ProfileHeaderSpacer::LateUpdate() {
    // Keeps the layout element as tall as the header, whose height can change while the panel is
    // open. The tolerance avoids needless writes: with a header of 180, a preferred height of
    // 179.995 is left alone, while 179 is corrected.
    if (!header || !element) return;
    const float height = header->SizeDelta().y;
    if (std::abs(element->PreferredHeight() - height) > 0.01f) element->SetPreferredHeight(height);
}

// Kills a running open or close animation first, then always starts from alpha 0, so reopening
// during a fade-out begins a full fade-in.
void ProfilePanelView::PlayOpen() {
    _animation.Kill();
    if (!_canvasGroup) return;
    _canvasGroup->SetAlpha(0);
    _animation = Engine::Tweens::Sequence();
    _animation.SetLink(GameObject());
    _animation.Append(Engine::DOFade(*_canvasGroup, 1.0f, 0.25f).SetEase(Ease::InQuad));
}

// The callback runs when the sequence completes, so the caller can remove the view after the fade
// and not during it.
void ProfilePanelView::PlayClose(std::function<void()> onComplete) {
    _animation.Kill();
    _animation = Engine::Tweens::Sequence();
    _animation.SetLink(GameObject());
    if (_canvasGroup) _animation.Append(Engine::DOFade(*_canvasGroup, 0.0f, 0.2f).SetEase(Ease::OutQuad));
    else _animation.AppendInterval(0.2f);
    _animation.OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

IProfilePanelView* ProfilePanelViewFactory::Spawn(Engine::RectTransform* parent) {
    return K::ObjectFactory<ProfilePanelView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void ProfilePanelViewFactory::Despawn(IProfilePanelView* view) {
    // A null view, or one of another implementation, fails the cast and is left untouched.
    if (auto* v = dynamic_cast<ProfilePanelView*>(view)) Engine::Destroy(v->GameObject());
}

// ---- the controller ----

ProfilePanelViewController::~ProfilePanelViewController() { *_alive = false; }

// These subscriptions last for the controller's lifetime, not just while the panel is open, so
// their handlers must cope with a missing view.
void ProfilePanelViewController::Initialize() {
    ContextExtensions::FollowEvent<OpenProfilePanelSignal>(this, KELVAR_BIND(this, OpenProfilePanel));
    ContextExtensions::FollowEvent<CloseProfilePanelSignal>(this, KELVAR_BIND(this, Close));
    ContextExtensions::FollowEvent<OpenPurchaseSuccessfulPopupSignal>(this, KELVAR_BIND(this, OnPurchaseSuccessful));
    ContextExtensions::FollowEvent<MenuPopupClosedSignal>(this, KELVAR_BIND(this, OnMenuPopupClosed));
    if (_achievementProgressService) {
        // Unsubscribing first keeps it to one subscription if Initialize runs again; otherwise one
        // update would call the handler twice.
        _achievementProgressService->UnsubscribeOnPlatformDataUpdated(KELVAR_BIND(this, OnAchievementPlatformDataUpdated));
        _achievementProgressService->SubscribeOnPlatformDataUpdated(KELVAR_BIND(this, OnAchievementPlatformDataUpdated));
    }
}

// Undoes what Initialize, opening the panel and the switch rows have set up. Each unsubscription
// is guarded separately, so a failure in one does not leave the rest attached to this controller.
void ProfilePanelViewController::Dismiss() {
    Guarded("unfollowing the open signal", [this] { ContextExtensions::UnfollowEvent<OpenProfilePanelSignal>(this, KELVAR_BIND(this, OpenProfilePanel)); });
    Guarded("unfollowing the close signal", [this] { ContextExtensions::UnfollowEvent<CloseProfilePanelSignal>(this, KELVAR_BIND(this, Close)); });
    Guarded("unfollowing the purchase signal",
            [this] { ContextExtensions::UnfollowEvent<OpenPurchaseSuccessfulPopupSignal>(this, KELVAR_BIND(this, OnPurchaseSuccessful)); });
    Guarded("unfollowing the popup signal", [this] { ContextExtensions::UnfollowEvent<MenuPopupClosedSignal>(this, KELVAR_BIND(this, OnMenuPopupClosed)); });
    Guarded("unsubscribing from the platform data", [this] {
        if (_achievementProgressService) _achievementProgressService->UnsubscribeOnPlatformDataUpdated(KELVAR_BIND(this, OnAchievementPlatformDataUpdated));
    });
    Guarded("removing the scroll listener", [this] {
        // The scroll widget belongs to the view and may already be gone, so it is held weakly and
        // the listener is removed only if it still exists.
        if (auto scroll = _scrollSubscribed.lock()) scroll->OnValueChanged().RemoveListener(_scrollListener);
        _scrollSubscribed.reset();
    });
    Guarded("unsubscribing from the games service", [this] {
        if (_levelUpService && _authSubscribed) _levelUpService->OnAuthenticationChanged -= KELVAR_BIND(this, OnAuthenticationChanged);
        _authSubscribed = false;
    });
    _scrollToTopTween.Kill();
    _bgHeightTween.Kill();
    _editFadeTween.Kill();
    _togglesContainerTween.Kill();
    _sectionTransition.Kill();
    // Both flags stand for the same single listener, so one removal is enough whichever of them is
    // set.
    if (_monoActionService && (_notificationPauseListener || _gamesAppPauseListener))
        _monoActionService->RemoveApplicationPauseListener(KELVAR_BIND(this, OnApplicationPause));
    _notificationPauseListener = _gamesAppPauseListener = false;
    _waitingGamesApp = false;
}

void ProfilePanelViewController::OpenProfilePanel(OpenProfilePanelSignal&) {
    // Opening can leave the controller without a view; nothing below makes sense then, so the
    // method stops.
    Open(true, 0);
    if (!view) return;
    // 2. The header fade follows the scroll; the header's height is kept to come back from editing.
    if (Engine::ScrollRect* scroll = view->ScrollRect()) {
        // The listener from an earlier opening is taken off its old scroll widget before the
        // handle is overwritten, because that handle is the only way to remove it.
        if (auto old = _scrollSubscribed.lock()) old->OnValueChanged().RemoveListener(_scrollListener);
        _scrollListener = scroll->OnValueChanged().AddListener([this](Engine::Vector2 p) { OnScrolled(p); });
        _scrollSubscribed = Engine::WeakOf(scroll);
    }
    if (Engine::RectTransform* header = view->TopBgHolder()) {
        _bgStartHeight = header->SizeDelta().y;
        _bgStartHeightCached = true;
    }
    // 3-5.
    ContextExtensions::SendEvent(this, std::make_shared<DisableProfileHolderBadge>());
    // Read once here and used at the very end, where isEditedUsername decides whether the player
    // is taken to the name editing.
    const PlayerProfile profile = ProfileRecord::Read();
    if (view->EditSectionView()) view->EditSectionView()->Hide(0);
    if (view->AvatarSectionView()) view->AvatarSectionView()->Hide(0);
    // 6-8.
    if (ProfileInfoSectionView* info = view->InfoSectionView()) {
        info->SetTitleText(Localization::GetText("Profile"));
        info->SetItemTexts();
        // Each count comes from a service that may be absent; the row then shows 0 instead of
        // staying empty.
        info->SetHeritageArtifactsValue(_heritageService ? _heritageService->GetUnlockedArtifactCount() : 0);
        info->SetNewArrivalsValue(_curatorsSelectionService ? _curatorsSelectionService->GetTotalSelectionsCompleted() : 0);
        info->SetAchievementBadgesValue(_achievementProgressService ? _achievementProgressService->GetCurrentUnlockedTierCount() : 0);
        info->Initialize();
        info->Show(0);
        if (info->_editButton) {
            BaseButtonModel model(K::Callback<>([this] { InitializeProfileEditSection(true, false); }));
            info->_editButton->SetButtonActions(model);
        }
    }
    // 9. The switch rows and the games service's rows.
    if (ProfileToggleItemView* row = view->NotificationsToggle()) {
        // The row starts switched off, because it is only shown while permission has not been
        // granted. The refresh right after hides it without animation if permission is already
        // there.
        row->Initialize(Localization::GetText("Notifications"), false, [this](bool on) { OnNotificationsChanged(on); });
        RefreshNotificationsToggle(false);
    }
    if (ProfileToggleItemView* row = view->RemoveAdsToggle()) {
        // Starts switched on: here "on" means that the player still sees ads, and switching it off
        // asks for their removal.
        row->Initialize(Localization::GetText("Ads"), true, [this](bool on) { OnRemoveAdsChanged(on); });
        RefreshRemoveAdsToggle(false);
    }
    UpdateTogglesContainer(false);
    if (_levelUpService) {
        // The panel can be opened many times with the same controller, so the earlier handler is
        // removed before adding it again. _authSubscribed tells Dismiss whether there is anything
        // to remove.
        if (_authSubscribed) _levelUpService->OnAuthenticationChanged -= KELVAR_BIND(this, OnAuthenticationChanged);
        _levelUpService->OnAuthenticationChanged += KELVAR_BIND(this, OnAuthenticationChanged);
        _authSubscribed = true;
    }
    if (ProfileAccountItemView* row = view->AchievementsButton()) {
        row->SetTitle(Localization::GetText("Achievements"));
        BaseButtonModel model(K::Callback<>([this] { OnAchievementsClicked(); }));
        row->SetButtonActions(model);
    }
    if (ProfileAccountItemView* row = view->LeaderboardButton()) {
        row->SetTitle(Localization::GetText("Leaderboards"));
        BaseButtonModel model(K::Callback<>([this] { OnLeaderboardClicked(); }));
        row->SetButtonActions(model);
    }
    RefreshGameServicesButtons();
    // Starts the fade only after the rows are filled and hidden rows are gone, so the player does
    // not see them change.
    view->PlayOpen();
    // 10. The first opening leads through the name.
    if (!profile.isEditedUsername) InitializeProfileEditSection(false, false);
}

void ProfilePanelViewController::Close(CloseProfilePanelSignal&) {
    if (!view) return;
    // An open notice goes straight back to its pool. The exchange clears _notice first, so nothing
    // can use the box after it is returned.
    if (InfoBoxLarge* box = std::exchange(_notice, nullptr); box && _infoBoxLargePool) _infoBoxLargePool->Despawn(box);
    // The fade may outlive the controller. The weak pointer can no longer be locked once _alive is
    // destroyed, and the base Close is then skipped.
    view->PlayClose([this, alive = std::weak_ptr<bool>(_alive)] {
        if (alive.lock()) Quenor::Kelvar::ViewControllerBase::Close();
    });
}

// Maps scroll positions from 0.85 to 1 onto an alpha from 0 to 1 and squares it, so the title
// fades quickly at first when scrolling away from the top. At 0.925, t is 0.5 and the alpha 0.25;
// at 0.85 or below it is 0.
float ProfilePanelViewController::HeaderTitleAlpha(float verticalPosition) {
    const float t = std::clamp((verticalPosition - 0.85f) / 0.15f, 0.0f, 1.0f);
    return t * t;
}

void ProfilePanelViewController::OnScrolled(Engine::Vector2 position) {
    ProfileInfoSectionView* info = view ? view->InfoSectionView() : nullptr;
    if (info && info->_titleCanvasGroup) info->_titleCanvasGroup->SetAlpha(HeaderTitleAlpha(position.y));
}

// ---- switch rows ----

void ProfilePanelViewController::HideRow(ProfileToggleItemView* row, bool shown, bool animate) {
    Engine::GameObject* go = row->_rectTransform ? row->_rectTransform->GameObject() : row->GameObject();
    if (shown) {
        go->SetActive(true);
        return;
    }
    // Only an active row can play its hiding animation, and one already hiding is not restarted.
    // That matters because a permission callback and a purchase can each trigger a refresh.
    if (animate && go->ActiveSelf()) {
        if (!row->Hiding()) row->Hide();
    } else {
        go->SetActive(false);
    }
}

void ProfilePanelViewController::RefreshNotificationsToggle(bool animate) {
    ProfileToggleItemView* row = view ? view->NotificationsToggle() : nullptr;
    if (!row) return;
    const bool granted = NotificationManager::GetPermissionStatus() == NotificationStatus::Accepted;
    // A request that was not granted leaves the switch where the player moved it, so it is set
    // back to off without animation.
    if (!granted) row->SetOn(false, false);
    HideRow(row, !granted, animate);
    UpdateTogglesContainer(animate);
}

// Any one of the three entitlements is enough to hide the ads row.
bool ProfilePanelViewController::ShouldShowRemoveAds() {
    using Quenor::Ostrel::UserData;
    return !UserData::HasNoAds() && !UserData::HasPro() && !UserData::HasPermanentNoAds();
}

void ProfilePanelViewController::RefreshRemoveAdsToggle(bool animate) {
    ProfileToggleItemView* row = view ? view->RemoveAdsToggle() : nullptr;
    if (!row) return;
    const bool shown = ShouldShowRemoveAds();
    if (shown) row->SetOn(true, false);
    HideRow(row, shown, animate);
    UpdateTogglesContainer(animate);
}

// Hides the container once neither row has a reason to show, and brings it back when one does. The
// condition is computed from permission and purchases, not from the rows' active state, since a
// row that is animating out is still active.
void ProfilePanelViewController::UpdateTogglesContainer(bool animate) {
    Engine::RectTransform* container = view ? view->TogglesContainer() : nullptr;
    if (!container) return;
    auto bothGone = [] { return NotificationManager::GetPermissionStatus() == NotificationStatus::Accepted && !ShouldShowRemoveAds(); };
    // Drops a pending delayed hide, so each call decides afresh from the current state.
    _togglesContainerTween.Kill();
    Engine::GameObject* go = container->GameObject();
    if (bothGone() && go->ActiveSelf()) {
        if (!animate) {
            go->SetActive(false);
            return;
        }
        // The container stays for the length of the rows' hiding animation, which would otherwise
        // be cut off. When the wait ends, the object may be destroyed or a row wanted again, so
        // both are checked before hiding.
        std::weak_ptr<Engine::GameObject> weak = Engine::WeakOf(go);
        _togglesContainerTween = Engine::Tweens::Sequence().AppendInterval(TOGGLE_HIDE_ANIM_DURATION).SetUpdate(true).OnComplete([weak, bothGone] {
            if (auto live = weak.lock(); live && !live->IsDestroyed() && bothGone()) live->SetActive(false);
        });
        return;
    }
    if (!bothGone() && !go->ActiveSelf()) go->SetActive(true);
}

// One pause listener serves both the permission request and the games app. Callers must set their
// own flag after this call: set before it, the early return would fire and no listener would be
// added.
void ProfilePanelViewController::AddPauseListener() {
    if (!_monoActionService || _notificationPauseListener || _gamesAppPauseListener) return;
    _monoActionService->AddApplicationPauseListener(KELVAR_BIND(this, OnApplicationPause));
}

// The new switch value is ignored; any change starts a permission request, and the result decides
// what the row shows.
void ProfilePanelViewController::OnNotificationsChanged(bool) {
    // Set before the request, so even an immediate callback finds it. The callback and the return
    // to the app both clear it, so whichever comes first refreshes the row and the other does
    // nothing.
    _waitingNotification = true;
    AddPauseListener();
    _notificationPauseListener = true;
    std::weak_ptr<bool> alive = _alive;
    NotificationManager::RequestPermission(
        [this, alive] {
            if (!alive.lock() || !_waitingNotification) return;
            _waitingNotification = false;
            RefreshNotificationsToggle(true);
        },
        true);
}

void ProfilePanelViewController::OnRemoveAdsChanged(bool on) {
    // Switching off only announces the wish; the row stays until a purchase signal refreshes it.
    if (!on) ContextExtensions::SendEvent(this, std::make_shared<RemoveAdsButtonClicked>());
}

void ProfilePanelViewController::OnMenuPopupClosed(MenuPopupClosedSignal& signal) {
    // If the "RemoveAds" popup closes and ads are still due, nothing was bought, so the switch
    // slides back to on.
    if (signal.popupId != "RemoveAds" || !ShouldShowRemoveAds() || !view) return;
    if (ProfileToggleItemView* row = view->RemoveAdsToggle()) row->SetOn(true, true);
}

void ProfilePanelViewController::OnPurchaseSuccessful(OpenPurchaseSuccessfulPopupSignal&) { RefreshRemoveAdsToggle(true); }

void ProfilePanelViewController::OnApplicationPause(bool paused) {
    // Only the return to the foreground matters. The player may have changed the permission or
    // signed in elsewhere, so each pending wait is cleared and then followed up.
    if (paused) return;
    if (_waitingNotification) {
        _waitingNotification = false;
        RefreshNotificationsToggle(true);
    }
    if (_waitingGamesApp) {
        _waitingGamesApp = false;
        if (_levelUpService) _levelUpService->TrySilentSignIn();
    }
}

// ---- games-service rows ----

void ProfilePanelViewController::RefreshGameServicesButtons() {
    // The status is refreshed before it is read, so both rows show the current state and not the
    // one from the last check.
    if (_levelUpService) _levelUpService->RefreshAuthStatus();
    const bool signedIn = _levelUpService && _levelUpService->IsAuthenticated();
    const std::string info = Localization::GetText(signedIn ? "Connected" : "TapToConnect");
    if (!view) return;
    if (ProfileAccountItemView* row = view->AchievementsButton()) row->SetInfo(info, signedIn);
    if (ProfileAccountItemView* row = view->LeaderboardButton()) row->SetInfo(info, signedIn);
}

void ProfilePanelViewController::OnAuthenticationChanged(bool) { RefreshGameServicesButtons(); }

// Returns false when there is no manager or the app could not be launched, which lets callers
// offer something else. On success the sign-in is tried silently when the player comes back.
bool ProfilePanelViewController::LaunchForSignIn() {
    if (!_levelUpManager || !_levelUpManager->LaunchPlayGamesApp()) return false;
    _waitingGamesApp = true;
    AddPauseListener();
    _gamesAppPauseListener = true;
    return true;
}

void ProfilePanelViewController::ShowNotice(ProfileAccountItemView* row, const std::string& text) {
    auto* panel = dynamic_cast<Engine::Component*>(view);
    if (!panel || !row) return;
    // A tap on the other row answers at once: the notice shown gives way.
    if (InfoBoxLarge* shown = std::exchange(_notice, nullptr)) shown->Close();
    _notice = ShowNoticeAbove(_infoBoxLargePool, panel->GameObject(), row->GameObject(), text, 4.0f,
                              [this, alive = std::weak_ptr<bool>(_alive)](InfoBoxLarge* box) {
                                  // Clears the pointer only if it still refers to this box; a late
                                  // callback from an earlier notice must not erase a newer one.
                                  if (alive.lock() && _notice == box) _notice = nullptr;
                              });
}

// Includes the manager as well, so callers that get true can use _levelUpManager without a null
// test.
bool ProfilePanelViewController::SignedIn() const { return _levelUpService && _levelUpService->IsAuthenticated() && _levelUpManager; }

// Signed in to a service whose screens the player sees.
bool ProfilePanelViewController::ServiceScreensShow() const {
    return SignedIn() && Engine::GamesServices::GamesServiceClient::Current()->DrawsScreens();
}

void ProfilePanelViewController::OnAchievementsClicked() {
    Quenor::Ostrel::Analytics::LogEvent("profile_achievements_clicked", {});
    // Signed in with visible service screens opens those. Signed in without them goes to the
    // game's own achievements. Not signed in tries the games app first and falls back to the
    // game's own list only if the launch fails.
    if (ServiceScreensShow()) _levelUpManager->ShowAchievementsUI();
    else if (SignedIn() || !LaunchForSignIn()) ShowOwnAchievements();
}

// Without a games service the museum's achievements tab is the game's own list of them.
void ProfilePanelViewController::ShowOwnAchievements() {
    if (!view) return;
    auto config = RCService::GetAchievementsConfig();
    const int level = PersistentDataService::GetInt("CurrentLevel");
    // IsActive(level) also weighs the player's level, while the isActive flag tested further down
    // only says whether the feature is on at all.
    if (config && config->IsActive(level) && _museumTabStateService) {
        // The tab is requested before the signal goes out, so whoever handles the navigation finds
        // the choice already made.
        _museumTabStateService->RequestedTabId = MuseumTabStateService::AchievementsTab;
        ContextExtensions::SendEvent(this, std::make_shared<NavigateToMuseumSignal>(false));
        return;
    }
    if (!config || !config->isActive) {
        ShowNotice(view->AchievementsButton(), Localization::GetText("NoGamesService"));
        return;
    }
    std::string text = Localization::GetText("ProgressiveMissionVisibleLockedText");
    // Puts the required level into the translated text: with minLevel 12, "%@" becomes "12". A
    // translation without the placeholder is shown as it is.
    if (auto at = text.find("%@"); at != std::string::npos) text.replace(at, 2, std::to_string(config->minLevel));
    ShowNotice(view->AchievementsButton(), text);
}

void ProfilePanelViewController::OnLeaderboardClicked() {
    Quenor::Ostrel::Analytics::LogEvent("profile_leaderboard_clicked", {});
    // The game has no leaderboard of its own here, so a signed-in player without service screens
    // and a failed launch both end in the notice.
    if (ServiceScreensShow()) _levelUpManager->ShowLeaderboardsList();
    else if ((SignedIn() || !LaunchForSignIn()) && view) ShowNotice(view->LeaderboardButton(), Localization::GetText("NoGamesService"));
}

void ProfilePanelViewController::OnGameServicesClicked() {
    if (_levelUpService && _levelUpService->IsAuthenticated() && _levelUpManager) _levelUpManager->ShowDashboard();
    else LaunchForSignIn();
}

void ProfilePanelViewController::OnAchievementPlatformDataUpdated() {
    // The subscription outlives the panel, so updates can arrive while it is closed; the count is
    // then read at the next opening.
    if (!view || !_achievementProgressService) return;
    if (ProfileInfoSectionView* info = view->InfoSectionView()) info->SetAchievementBadgesValue(_achievementProgressService->GetCurrentUnlockedTierCount());
}

// ---- installers ----

bool ProfileInstaller::Active() {
    auto config = RCService::GetProfileConfig();
    return config && config->isActive;
}

void ProfileInstaller::Install(K::Context& context) {
    // The controller works by following signals from its Initialize, so it has to exist before
    // anyone asks for it; NonLazy sees to that.
    if (Active()) context.Register<ProfilePanelViewController>().FromNew().ToSelf().NonLazy();
}

void ProfileMonoInstaller::Install(K::Context& context) {
    // Needs the view assigned to the installer as well as an active config; the factory is built
    // from that view.
    if (ProfileInstaller::Active() && _profilePanelView)
        context.RegisterFactory<ProfilePanelViewFactory>(_profilePanelView).To<K::IViewSource<IProfilePanelView>>();
}

// Type descriptions of ProfilePanel.h.
LEXORA_TYPE(ProfileStatsItem, "ProfileStatsItem") { t.Base<Engine::Component>(); }
LEXORA_TYPE(ProfileAccountItemView, "ProfileAccountItemView") { t.Base<BaseButtonView>(); }
LEXORA_TYPE(ProfileSectionView, "ProfileSectionView") { t.Base<Engine::Component>(); }
LEXORA_TYPE(ProfileInfoSectionView, "ProfileInfoSectionView") { t.Base<ProfileSectionView>(); }
LEXORA_TYPE(ProfileEditSectionView, "ProfileEditSectionView") { t.Base<ProfileSectionView>(); }
LEXORA_TYPE(AvatarItemView, "AvatarItemView") { t.Base<Engine::Component>(); }
LEXORA_TYPE(ProfileAvatarSelectionSectionView, "ProfileAvatarSelectionSectionView") { t.Base<ProfileSectionView>(); }
LEXORA_TYPE(ProfileHeaderSpacer, "ProfileHeaderSpacer") { t.Base<Engine::Component>(); }
// An interface cannot be instantiated, so its description has no factory; ProfilePanelView below
// names it as the interface it implements.
LEXORA_TYPE(IProfilePanelView, "IProfilePanelView") { t.NoFactory(); }
LEXORA_TYPE(ProfilePanelView, "ProfilePanelView") { t.Base<Engine::Component>().Interface<IProfilePanelView>(); }
LEXORA_TYPE(ProfilePanelViewController, "ProfilePanelViewController") {
    t.Base<Quenor::Kelvar::ViewController<IProfilePanelView>>();
    // These fields are filled by injection. The code above tests the games, counter and pause
    // services for null before use, so keep such a test in new code that calls them.
    LEXORA_FIELD(_monoActionService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_levelUpService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_levelUpManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_heritageService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_curatorsSelectionService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_achievementProgressService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_infoBoxLargePool).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_museumTabStateService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(ProfilePanelViewFactory, "ProfilePanelViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<IProfilePanelView>>(); }
LEXORA_TYPE(ProfileInstaller, "ProfileInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(ProfileMonoInstaller, "ProfileMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
