// The player's record, opened from the navigation bar's profile button: the avatar and name, the
// first launch's date, ten statistics, the notification and keep-ads switches while they apply, and
// the games service's achievements and leaderboards. The same panel hosts the name editor and the
// avatar chooser (one of the three sections shows at a time); its first opening leads through both.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "architecture/Factory.h"
#include "architecture/Installer.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/achievements/AchievementProgressService.h"
#include "game/achievements/LevelUpManager.h"
#include "game/achievements/LevelUpService.h"
#include "game/core/services/MonoActionService.h"
#include "game/economy/PlayerInventory.h"
#include "game/events/CuratorsSelectionService.h"
#include "game/museumkit/HeritageService.h"
#include "game/profile/AvatarData.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/PlainViewController.h"

class InfoBoxLarge;
class InfoBoxLargePool;
class MuseumTabStateService;

namespace Engine {
class CanvasGroup;
class Image;
class InputField;
class LayoutElement;
class RectTransform;
class ScrollRect;
struct Sprite;
}  // namespace Engine
class CloseProfilePanelSignal;
class MenuPopupClosedSignal;
class OpenProfilePanelSignal;
class OpenPurchaseSuccessfulPopupSignal;
class ProfileToggleItemView;
class QuenorTMP;

// The stored "Profile" record, read and written whole.
struct ProfileRecord {
    // Changing one field means reading the record, altering that copy and writing the copy back,
    // as NameEditPopup::OnContinue does with the name. A write built from a fresh PlayerProfile
    // would replace the other fields as well.
    static PlayerProfile Read();
    static void Write(const PlayerProfile& profile);
};

// One statistics row. StatRow fills in both labels when the template is built, and the rows are
// then reached through ProfileInfoSectionView::_stats.
class ProfileStatsItem : public Engine::Component {
public:
    QuenorTMP* _title = nullptr;
    QuenorTMP* _value = nullptr;
    void SetTitle(const std::string& labelText);
    void SetValue(const std::string& valueText);
};

// A games-service row: its title, whether the player is signed in (in green or red) and its icon.
class ProfileAccountItemView : public BaseButtonView {
public:
    QuenorTMP* _titleText = nullptr;
    QuenorTMP* _infoText = nullptr;
    Engine::Image* _iconImage = nullptr;
    // The components run from 0 to 1. This green is about 131, 168, 66 in eight-bit terms (0.5137
    // × 255 = 131), and the red below is about 230, 64, 51.
    Engine::Color _connectedColor{0.5137f, 0.6588f, 0.2588f, 1};
    Engine::Color _disconnectedColor{0.9f, 0.25f, 0.2f, 1};
    void SetTitle(const std::string& text);
    void SetInfo(const std::string& text, bool connected);
    void SetIcon(std::shared_ptr<Engine::Sprite> sprite);
};

// A section that fades in and out of the panel's one place.
class ProfileSectionView : public Engine::Component {
public:
    // In seconds. The controller has its own, longer EditTransitionTime of 0.3 for editing.
    static constexpr float ANIMATION_TIME = 0.2f;
    // The sections lie over one another in the same row, so a section's alpha alone is not enough
    // to put it away: while its group still took touches, it could catch those meant for the
    // section that shows.
    Engine::CanvasGroup* _canvasGroup = nullptr;
    // Not interactive and blind to touches, then faded out; none (at once) for 0 s or less.
    virtual Engine::Tween Hide(float animationTime);
    // Faded in, then interactive and touchable again.
    virtual Engine::Tween Show(float animationTime);

protected:
    // Two separate handles, one for each direction. They are protected so that a section with its
    // own Hide and Show, such as the edit section, can reach the fades too.
    Engine::Tween _showTween, _hideTween;
};

// The section the panel shows when nothing is being edited. Its avatar, name and date sit in the
// header, while its statistics are placed further down the page, so this component reaches beyond
// its own object.
class ProfileInfoSectionView : public ProfileSectionView {
public:
    static constexpr int DEFAULT_AVATAR_INDEX = 0;
    // This is both the size of _stats and the number of rows BuildPanel creates. Position and
    // object name differ by one: _stats[0] is the object "Stat1" and _stats[9] is "Stat10".
    static constexpr int StatCount = 10;

    BaseButtonView* _editButton = nullptr;
    QuenorTMP* _title = nullptr;
    QuenorTMP* _name = nullptr;
    QuenorTMP* _firstOpenDate = nullptr;
    // The heading over the statistics. BuildPanel puts it, like the _stats rows, under "Rest" and
    // not under this section's object, so fading this section's own group leaves them alone. They
    // follow the panel's EditFadeGroup instead.
    QuenorTMP* _achievementText = nullptr;
    Engine::Image* _profilePicture = nullptr;
    // Shares its centre with _profilePicture and is smaller, 70 against 100. The template creates
    // it inactive.
    Engine::Image* _editModeDefaultImage = nullptr;
    // A group on the title alone, so that its alpha can change without touching the avatar, the
    // name or the date.
    Engine::CanvasGroup* _titleCanvasGroup = nullptr;
    // The same list object that the avatar section holds: BuildPanel loads it once and hands the
    // pointer to both.
    std::shared_ptr<AvatarList> _avatars;
    ProfileStatsItem* _stats[StatCount] = {};

    void Initialize();
    void RefreshAvatarDisplay(bool fromAvatar);
    void SetEditMode(bool isEditMode, bool fromAvatar);
    // The ten rows' titles and the stored counters; the mission center's row only while it is on.
    void SetItemTexts();
    void SetHeritageArtifactsValue(int value);
    void SetNewArrivalsValue(int value);
    void SetAchievementBadgesValue(int value);
    void SetTitleText(const std::string& title);
    bool IsEditMode() const { return _isEditMode; }
    // A reference to this section's own copy, not a fresh read of the stored record. It is valid
    // only as long as the component, so a caller that needs the profile for longer has to copy it.
    const PlayerProfile& Profile() const { return _profile; }
    // The date of the first launch as the current language writes it; as stored when it does not read.
    static std::string FirstOpenDateText(const std::string& stored);

private:
    int _currentAvatarIndex = DEFAULT_AVATAR_INDEX;
    bool _isEditMode = false;
    PlayerProfile _profile;
};

// The name editor. It replaces both fades of the base section, so a change to ProfileSectionView's
// Hide or Show reaches it only as far as these overrides call the base.
class ProfileEditSectionView : public ProfileSectionView {
public:
    // The member has the same name as its type, so inside this class plain InputField means the
    // pointer and the type has to be written Engine::InputField.
    Engine::InputField* InputField = nullptr;
    QuenorTMP* Title = nullptr;
    BaseButtonView* SaveButton = nullptr;
    // Null in the panel that BuildPanel makes, so it has to be checked before use.
    BaseButtonView* CancelButton = nullptr;
    // A button despite its name: the round one beside Save in the editor. The chooser itself is
    // ProfileAvatarSelectionSectionView.
    BaseButtonView* AvatarSelectionView = nullptr;
    Engine::Tween Hide(float animationTime) override;
    Engine::Tween Show(float animationTime) override;
};

// One avatar to pick, used by both the panel's chooser and the stand-alone avatar popup. The
// button sits on the face, and Selected is the ring object around that face.
class AvatarItemView : public Engine::Component {
public:
    Engine::Image* IconImage = nullptr;
    BaseButtonView* Button = nullptr;
    Engine::GameObject* Selected = nullptr;
    // AvatarItem first sets this to the position in the grid. AvatarEditPopup::Initialize then
    // replaces it with the Index of the avatar's own list entry, so it must not be used as an
    // index into _items.
    int Index = 0;
    void ChangeStatus(bool selected);
};

class ProfileAvatarSelectionSectionView : public ProfileSectionView {
public:
    QuenorTMP* _title = nullptr;
    Engine::Image* _largeImage = nullptr;
    BaseButtonView* SaveButton = nullptr;
    std::shared_ptr<AvatarList> _avatars;
    // Filled by the template with one item for each entry of the list, in list order. With no list
    // it stays empty.
    std::vector<AvatarItemView*> _items;
    // Starts at the first avatar, unlike the stand-alone popup, whose -1 means that none is
    // chosen.
    int SelectedAvatarIndex = 0;

    void Initialize();
    void Select(AvatarItemView* item);
};

// Keeps the sections' row in the panel's column as tall as the header band behind it, so the rows
// below move down while the header grows for editing.
class ProfileHeaderSpacer : public Engine::Component {
public:
    // The teal band. It takes no part in the column's layout, so without this component the column
    // would not notice the band growing and the rows below would stay under it.
    Engine::RectTransform* header = nullptr;
    // The layout element of the "Sections" row, whose height pushes the rest of the page down.
    // When the band goes from 250 to 420, the rows below have to move by 170.
    Engine::LayoutElement* element = nullptr;
    void LateUpdate() override;
};

// All that the controller knows of the panel: it is typed on this interface, and ProfilePanelView
// answers with pointers that the template filled in. The pointers are plain and pass no ownership.
class IProfilePanelView {
public:
    virtual ~IProfilePanelView() = default;
    virtual ProfileInfoSectionView* InfoSectionView() const = 0;
    virtual ProfileEditSectionView* EditSectionView() const = 0;
    virtual ProfileAvatarSelectionSectionView* AvatarSectionView() const = 0;
    virtual Engine::ScrollRect* ScrollRect() const = 0;
    virtual Engine::RectTransform* RectTransform() const = 0;
    virtual Engine::RectTransform* TopBgHolder() const = 0;
    virtual float EditModeBgHeight() const = 0;
    virtual Engine::CanvasGroup* EditFadeGroup() const = 0;
    virtual float EditFadeMinAlpha() const = 0;
    virtual ProfileToggleItemView* NotificationsToggle() const = 0;
    virtual ProfileToggleItemView* RemoveAdsToggle() const = 0;
    virtual Engine::RectTransform* TogglesContainer() const = 0;
    virtual ProfileAccountItemView* AchievementsButton() const = 0;
    virtual ProfileAccountItemView* LeaderboardButton() const = 0;
    virtual void PlayOpen() = 0;
    virtual void PlayClose(std::function<void()> onComplete) = 0;
};

class ProfilePanelView : public Engine::Component, public IProfilePanelView {
public:
    ProfileInfoSectionView* _infoSectionView = nullptr;
    ProfileEditSectionView* _editSectionView = nullptr;
    ProfileAvatarSelectionSectionView* _avatarSectionView = nullptr;
    Engine::ScrollRect* _scrollRect = nullptr;
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::RectTransform* _topBgHolder = nullptr;
    // BuildPanel overwrites this with 420, so that is the height to change for the template's
    // panel. The value here counts only for a view set up in another way.
    float _editModeBgHeight = 479;
    Engine::CanvasGroup* _editFadeGroup = nullptr;
    float _editFadeMinAlpha = 0.25f;
    ProfileToggleItemView* _notificationsToggle = nullptr;
    ProfileToggleItemView* _removeAdsToggle = nullptr;
    Engine::RectTransform* _togglesContainer = nullptr;
    ProfileAccountItemView* _achievementsButton = nullptr;
    ProfileAccountItemView* _leaderboardButton = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    std::shared_ptr<Engine::Sprite> GameCenterIcon, AppleGamesIcon, PlayGamesIcon;

    ProfileInfoSectionView* InfoSectionView() const override { return _infoSectionView; }
    ProfileEditSectionView* EditSectionView() const override { return _editSectionView; }
    ProfileAvatarSelectionSectionView* AvatarSectionView() const override { return _avatarSectionView; }
    Engine::ScrollRect* ScrollRect() const override { return _scrollRect; }
    Engine::RectTransform* RectTransform() const override { return _rectTransform; }
    Engine::RectTransform* TopBgHolder() const override { return _topBgHolder; }
    float EditModeBgHeight() const override { return _editModeBgHeight; }
    Engine::CanvasGroup* EditFadeGroup() const override { return _editFadeGroup; }
    float EditFadeMinAlpha() const override { return _editFadeMinAlpha; }
    ProfileToggleItemView* NotificationsToggle() const override { return _notificationsToggle; }
    ProfileToggleItemView* RemoveAdsToggle() const override { return _removeAdsToggle; }
    Engine::RectTransform* TogglesContainer() const override { return _togglesContainer; }
    ProfileAccountItemView* AchievementsButton() const override { return _achievementsButton; }
    ProfileAccountItemView* LeaderboardButton() const override { return _leaderboardButton; }
    void PlayOpen() override;
    void PlayClose(std::function<void()> onComplete) override;
    // Without this the open or close animation could go on writing to a view that is being
    // destroyed.
    void OnDestroy() override { _animation.Kill(); }

private:
    Engine::Sequence _animation;
};

// Runs the panel: signals open and close it, the Open...Section methods move between its three
// sections, and the remaining handlers answer the switches, the games service rows and the app's
// pauses. Its lifetime is not the view's, hence the weak scroll pointer and the shared flag among
// its fields.
class ProfilePanelViewController : public PlainViewController<IProfilePanelView>,
                                   public Quenor::Kelvar::IInitializable,
                                   public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(ProfilePanelViewController)

public:
    static constexpr float TOGGLE_HIDE_ANIM_DURATION = 0.6f;
    static constexpr float EditTransitionTime = 0.3f;

    ~ProfilePanelViewController() override;
    void Initialize() override;
    void Build() override {}
    void Dismiss() override;

    void OpenProfilePanel(OpenProfilePanelSignal& signal);
    void Close(CloseProfilePanelSignal& signal);
    void OnPurchaseSuccessful(OpenPurchaseSuccessfulPopupSignal& signal);
    void OnMenuPopupClosed(MenuPopupClosedSignal& signal);
    void OnAchievementPlatformDataUpdated();
    void OnAuthenticationChanged(bool signedIn);
    void OnApplicationPause(bool paused);

    // The header title's alpha at the scroll view's vertical position (1 top, 0 bottom).
    static float HeaderTitleAlpha(float verticalPosition);
    void RefreshGameServicesButtons();
    void OnAchievementsClicked();
    void OnLeaderboardClicked();
    void OnGameServicesClicked();

    // Editing.
    void InitializeProfileEditSection(bool isAnimOn, bool fromAvatar);
    void InitializeAvatarSelectionSection();
    void OpenProfileEditSection(bool isAnimOn);
    void OpenProfileAvatarSelectionSection();
    void OpenProfileInfoSection();
    // Scrolled to the top and still, the header tall, the rest dimmed.
    void EnterEditLook();
    void SetScrollEnabled(bool enabled);
    void AnimateBgHolderHeight(float target);
    void AnimateEditFade(float target);
    void SaveName();
    void SaveAvatar();

    bool WaitingForNotificationPrompt() const { return _waitingNotification; }
    bool WaitingForGamesApp() const { return _waitingGamesApp; }
    const Engine::TweenBase& TogglesContainerTween() const { return _togglesContainerTween; }

private:
    void RefreshNotificationsToggle(bool animate);
    void RefreshRemoveAdsToggle(bool animate);
    void UpdateTogglesContainer(bool animate);
    static bool ShouldShowRemoveAds();
    void OnNotificationsChanged(bool on);
    void OnRemoveAdsChanged(bool on);
    // False when this device has no games app to sign in with.
    bool LaunchForSignIn();
    // A notice above the row for a few seconds; a new one replaces it.
    void ShowNotice(ProfileAccountItemView* row, const std::string& text);
    void ShowOwnAchievements();
    bool SignedIn() const;
    bool ServiceScreensShow() const;
    void AddPauseListener();
    void OnScrolled(Engine::Vector2 position);
    void HideRow(ProfileToggleItemView* row, bool shown, bool animate);

    std::shared_ptr<MonoActionService> _monoActionService;
    std::shared_ptr<LevelUpService> _levelUpService;
    std::shared_ptr<LevelUpManager> _levelUpManager;
    std::shared_ptr<HeritageService> _heritageService;
    std::shared_ptr<CuratorsSelectionService> _curatorsSelectionService;
    std::shared_ptr<IAchievementProgressService> _achievementProgressService;
    std::shared_ptr<MuseumTabStateService> _museumTabStateService;

    Engine::Sequence _sectionTransition;
    // Each of these motions has its own handle, so one can be stopped or replaced while the others
    // run on.
    Engine::TweenBase _scrollToTopTween, _bgHeightTween, _editFadeTween, _togglesContainerTween;
    float _bgStartHeight = 0;
    // Tells a height that has been taken from the initial 0, which would otherwise look like a
    // real value.
    bool _bgStartHeightCached = false;
    bool _waitingNotification = false, _notificationPauseListener = false;
    bool _waitingGamesApp = false, _gamesAppPauseListener = false;
    bool _authSubscribed = false;
    int _scrollListener = 0;
    // Weak, so that remembering which scroll view carries the listener does not keep that view
    // alive. Once the view is gone, lock() gives null and there is nothing left to detach from.
    std::weak_ptr<Engine::ScrollRect> _scrollSubscribed;
    // The name and the avatar are edited on separate copies, apart from the info section's own
    // profile.
    PlayerProfile _nameEditCopy, _avatarEditCopy;
    // A callback that holds its own copy can still read the flag after the controller is gone,
    // which it could not do through a captured this.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::shared_ptr<InfoBoxLargePool> _infoBoxLargePool;
    InfoBoxLarge* _notice = nullptr;

public:
    // Null while no notice has been put up.
    InfoBoxLarge* ShownNotice() const { return _notice; }
};

class ProfilePanelViewFactory : public Quenor::Kelvar::ObjectFactory<ProfilePanelView>,
                                public Quenor::Kelvar::IViewSource<IProfilePanelView> {
public:
    // Declaring this overload hides the Spawn functions of ObjectFactory, and the
    // using-declaration below brings them back into view.
    IProfilePanelView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IProfilePanelView* view) override;
    using Quenor::Kelvar::ObjectFactory<ProfilePanelView>::Spawn;
};

// Registers the panel only while "profile_parameters" is active.
class ProfileInstaller : public Quenor::Kelvar::Installer {
public:
    static bool Active();
    void Install(Quenor::Kelvar::Context& context) override;
};

class ProfileMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    // Set by the context template to the registered original of the panel view, not to a panel on
    // screen.
    ProfilePanelView* _profilePanelView = nullptr;
    void Install(Quenor::Kelvar::Context& context) override;
};

LEXORA_DECLARE_TYPE(ProfileStatsItem);
LEXORA_DECLARE_TYPE(ProfileAccountItemView);
LEXORA_DECLARE_TYPE(ProfileSectionView);
LEXORA_DECLARE_TYPE(ProfileInfoSectionView);
LEXORA_DECLARE_TYPE(ProfileEditSectionView);
LEXORA_DECLARE_TYPE(AvatarItemView);
LEXORA_DECLARE_TYPE(ProfileAvatarSelectionSectionView);
LEXORA_DECLARE_TYPE(ProfileHeaderSpacer);
LEXORA_DECLARE_TYPE(IProfilePanelView);
LEXORA_DECLARE_TYPE(ProfilePanelView);
LEXORA_DECLARE_TYPE(ProfilePanelViewController);
LEXORA_DECLARE_TYPE(ProfilePanelViewFactory);
LEXORA_DECLARE_TYPE(ProfileInstaller);
LEXORA_DECLARE_TYPE(ProfileMonoInstaller);
