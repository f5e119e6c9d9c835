// The controllers of the home page's feature buttons: each decides whether its feature is hidden,
// playable or a locked teaser, spawns its button into a slot of the page the first time it is
// needed, and wires it (a playable button opens its feature, a locked one shakes and explains).
#pragma once

#include <functional>

#include <memory>
#include <string>

#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/core/TypeDeclare.h"
#include "engine/ui/Canvas.h"
#include "game/daily/DailyMenuButtons.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/daily/DailyQuestService.h"
#include "game/economy/PlayerInventory.h"
#include "game/events/CuratorsSelectionService.h"
#include "game/events/EventMenuButtons.h"
#include "game/events/MissionCenterService.h"
#include "game/menu/MainMenuFirstTapTracker.h"
#include "game/menukit/MenuFeatureButton.h"
#include "game/menu/MenuViews.h"
#include "game/menukit/FeatureButtonUtility.h"
#include "game/ui/widgets/InfoBox.h"
#include "game/ui/widgets/RectTransformUtilities.h"

// The handlers below take their signals by reference, so a name is enough here; the full
// definitions are needed only where those handlers are implemented.
class ChangeDailyPuzzleButtonStateSignal;
class DisableDailyQuestBadgeSignal;
class RefreshMissionCenterViewSignal;
class ChangeCuratorsSelectionHolderStateSignal;
class MenuStartStream;
class ExitedMainMenuSignal;

// Base for one feature's button on one page. InitializeButton(view) is the entry point and can be
// called again whenever the feature's state may have changed: it asks GetVisibility, then reuses,
// spawns or destroys the button to match. Subclasses supply the decision, the slot and the wiring.
// T has to offer SetVisibilityPlayable, SetVisibilityLocked and PlayLockedClickAnimation, and
// derive from MenuFeatureButton if InitializeLockedTeaser is used.
template <class T>
class FeatureButtonController {
public:
    // With no pool set, SpawnInfoBox returns early, so a tap on a locked teaser still shakes the
    // button but shows no tooltip.
    std::shared_ptr<InfoBoxSmallPool> _infoBoxPool;

    // A null template is accepted: SpawnButtonIfNotExists then returns null and
    // InitializeButton(view) reports false.
    explicit FeatureButtonController(T* buttonTemplate = nullptr) : _template(buttonTemplate) {}
    virtual ~FeatureButtonController() { DropInfoBox(); }

    virtual FeatureButtonVisibility GetVisibility() = 0;
    // May return null when the page has no slot for the feature; no button is spawned then.
    virtual Engine::RectTransform* GetSpawnArea(IMenuUIButtonView* view) = 0;
    virtual void InitializeButton(T* button) = 0;
    virtual void InitializeTeaser(T* button) = 0;
    // A second condition on the Playable state alone. Returning false removes the button just as a
    // hidden feature does; teasers are not affected.
    virtual bool GetMenuButtonPlayableShouldBeActive() { return true; }
    // Runs before the first playable button is spawned and not again until Dismiss has been run by
    // DestroyButtonIfExists. A teaser never triggers it, so InitializeTeaser can't count on
    // anything set up here.
    virtual void Build() {}
    virtual void Dismiss() {}

    // Use this rather than _button: the page can destroy the button's object on its own, which
    // leaves the raw pointer dangling.
    T* Button() const { return Engine::IsAlive(_button) ? _button : nullptr; }
    IMenuUIButtonView* MenuView() const { return _menuView; }
    InfoBoxSmall* ShownInfoBox() const { return _infoBox; }

    // True when a button is shown.
    bool InitializeButton(IMenuUIButtonView* view) {
        // Asked before anything is changed, so if GetVisibility throws, the current button and
        // view stay as they were.
        const FeatureButtonVisibility visibility = GetVisibility();
        _menuView = view;
        if (visibility == FeatureButtonVisibility::Playable && GetMenuButtonPlayableShouldBeActive()) {
            // The flag is set even if the spawn below fails, so a later retry spawns the button
            // without building twice.
            if (!_isBuilt) {
                Build();
                _isBuilt = true;
            }
            T* button = SpawnButtonIfNotExists(view);
            if (!button) return false;
            button->SetVisibilityPlayable();
            // Picks the T* overload, the subclass's wiring hook, not this method again. It runs on
            // every playable pass, also for a reused button, so the wiring has to bear repetition.
            InitializeButton(button);
            return true;
        }
        if (visibility == FeatureButtonVisibility::TeaserActive) {
            T* button = SpawnButtonIfNotExists(view);
            if (!button) return false;
            button->SetVisibilityLocked();
            InitializeTeaser(button);
            return true;
        }
        // Reached for a hidden feature, and also for a playable one whose
        // GetMenuButtonPlayableShouldBeActive said no.
        DestroyButtonIfExists();
        return false;
    }

    T* SpawnButtonIfNotExists(IMenuUIButtonView* view) {
        if (!Button()) {
            // Button() is null both when nothing was spawned and when the object has died;
            // clearing the pointer keeps a dead one from surviving the early returns below.
            _button = nullptr;
            Engine::RectTransform* area = GetSpawnArea(view);
            if (!_template || !area) return nullptr;
            _button = Engine::Templates::Instantiate(_template, area->GameObject());
            if (!_button) return nullptr;
        }
        // Also applies to a reused button, which may have been switched off since it was last
        // shown.
        _button->GameObject()->SetActive(true);
        return _button;
    }

    void DestroyButtonIfExists() {
        if (T* button = Button()) Engine::Destroy(button->GameObject());
        _button = nullptr;
        // Dismiss is run only to balance an earlier Build, so removing a teaser that was never
        // playable skips it. Clearing the flag lets the next playable pass build afresh.
        if (_isBuilt) {
            Dismiss();
            _isBuilt = false;
        }
    }

    void SpawnInfoBox(Engine::RectTransform* parent, const std::string& text, Engine::GameObject* target, float yOffset) {
        // One tooltip at a time for each controller: while a box is open, further taps leave it as
        // it is, and _infoBox is cleared when the box closes.
        if (_infoBox || !_infoBoxPool || !parent || !target) return;
        InfoBoxSmall* box = _infoBoxPool->Spawn(parent->GameObject());
        if (!box) return;
        _infoBox = box;
        _infoBoxHandle = Engine::WeakOf(box);
        RectTransformUtilities::AddCanvas(box->GameObject(), 100);
        // Brings the layout up to date now, because the alignment in the next step is worked out
        // from positions on the page.
        Engine::Canvas::ForceUpdateCanvases();
        box->SetAlignment(text, target->Position(), yOffset);
        box->infoBoxBehaviour = InfoBoxBehaviour(::AutoCloseOnClick::NotOnInfoBox, 3.0f);
        // Set before Open so that closing always finds it. The comparison ignores a close from a
        // box this controller no longer shows, and the added canvas is taken off before the box
        // returns to the pool, so its next user doesn't inherit it.
        box->_closeAction = [this, box] {
            if (_infoBox != box) return;
            RectTransformUtilities::RemoveCanvasAndGraphicRaycaster(box->GameObject());
            if (_infoBoxPool) _infoBoxPool->Despawn(box);
            _infoBox = nullptr;
        };
        box->Open();
    }

    // The tooltip back to its pool at once (the page is going away).
    void DropInfoBox() {
        // The lock keeps the box alive to the end of this method; if the box has already gone,
        // there is nothing to hand back.
        std::shared_ptr<InfoBoxSmall> alive = _infoBoxHandle.lock();
        InfoBoxSmall* box = _infoBox;
        _infoBox = nullptr;
        if (!box || !alive || !Engine::IsAlive(box)) return;
        // The action captures this controller, which may be in its destructor, so the box must not
        // carry it back into the pool.
        box->_closeAction = nullptr;
        RectTransformUtilities::RemoveCanvasAndGraphicRaycaster(box->GameObject());
        if (_infoBoxPool) _infoBoxPool->Despawn(box);
    }

protected:
    T* _template = nullptr;
    T* _button = nullptr;
    IMenuUIButtonView* _menuView = nullptr;
    InfoBoxSmall* _infoBox = nullptr;
    // Tells whether the box behind the raw _infoBox pointer still exists; the two are set together
    // in SpawnInfoBox.
    std::weak_ptr<InfoBoxSmall> _infoBoxHandle;
    bool _isBuilt = false;

    // The lock shake, then the tooltip with the unlock level.
    void ShowLockedTooltip(T* button, const std::string& titleKey, int unlockLevel, float yOffset) {
        if (!button) return;
        button->PlayLockedClickAnimation();
        const std::string text = FeatureButtonUtility::GetInfoBoxText(FeatureButtonUtility::InfoBoxData::From(titleKey, unlockLevel));
        // Without a view the parent is null and SpawnInfoBox does nothing, so only the shake is
        // seen.
        SpawnInfoBox(_menuView ? _menuView->InfoBoxSpawnArea() : nullptr, text, button->GameObject(), yOffset);
    }
    // A locked teaser: a tap plays the lock shake and the tooltip with the unlock level, read at the tap.
    void InitializeLockedTeaser(T* button, std::string titleKey, std::function<int()> unlockLevel, float yOffset) {
        // Button() is looked up at the tap instead of capturing the pointer, so a button destroyed
        // meanwhile gives null and ShowLockedTooltip returns.
        BaseButtonModel model(Quenor::Kelvar::Callback<>([this, titleKey = std::move(titleKey), unlockLevel = std::move(unlockLevel), yOffset] {
            ShowLockedTooltip(Button(), titleKey, unlockLevel(), yOffset);
        }));
        // The qualified name calls the base class's version directly, bypassing any override or
        // hiding overload in T.
        button->MenuFeatureButton::InitializeButton(model);
    }
};

class DailyPuzzleController : public FeatureButtonController<DailyPuzzleMenuButton>,
                              public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(DailyPuzzleController)

public:
    // The size is chosen once, at construction; a later change in IsLargeButton's answer does not
    // swap the template.
    DailyPuzzleController(DailyPuzzleMenuButton* normalTemplate, DailyPuzzleMenuButton* largeTemplate)
        : FeatureButtonController(IsLargeButton() ? largeTemplate : normalTemplate) {}
    DailyPuzzleController() = default;

    // Raises for a beginning month and year that form no date.
    FeatureButtonVisibility GetVisibility() override;
    Engine::RectTransform* GetSpawnArea(IMenuUIButtonView* view) override;
    // Declaring this overload hides the base's InitializeButton(view), so the using declaration
    // below is needed for callers to reach that entry point through this class.
    void InitializeButton(DailyPuzzleMenuButton* button) override;
    void InitializeTeaser(DailyPuzzleMenuButton* button) override;
    void Build() override;
    void Dismiss() override;
    using FeatureButtonController::InitializeButton;

    void UpdateState(ChangeDailyPuzzleButtonStateSignal& signal);
    // Has to be static: the constructor calls it to pick the base's argument, before any part of
    // the object exists.
    static bool IsLargeButton();

private:
    void OnClick();
    void OnTeaserClick();

    // Neither constructor fills these services, so they are empty during construction and must be
    // supplied before the methods that need them run.
    std::shared_ptr<MainMenuFirstTapTracker> _mainMenuFirstTapTracker;
    std::shared_ptr<DailyPuzzleService> _dailyPuzzleService;
};

class DailyQuestController : public FeatureButtonController<DailyQuestMenuButton>, public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(DailyQuestController)

public:
    using FeatureButtonController::FeatureButtonController;

    FeatureButtonVisibility GetVisibility() override;
    Engine::RectTransform* GetSpawnArea(IMenuUIButtonView* view) override;
    void InitializeButton(DailyQuestMenuButton* button) override;
    void InitializeTeaser(DailyQuestMenuButton* button) override;
    void Build() override;
    void Dismiss() override;
    using FeatureButtonController::InitializeButton;

private:
    void OnClick();
    void OnDisableBadge(DisableDailyQuestBadgeSignal& signal);

    std::shared_ptr<MainMenuFirstTapTracker> _mainMenuFirstTapTracker;
    std::shared_ptr<DailyQuestService> _dailyQuestService;
    std::shared_ptr<PlayerInventory> _playerInventory;
};

class MissionCenterController : public FeatureButtonController<MissionCenterMenuButton>, public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(MissionCenterController)

public:
    using FeatureButtonController::FeatureButtonController;

    FeatureButtonVisibility GetVisibility() override;
    Engine::RectTransform* GetSpawnArea(IMenuUIButtonView* view) override;
    void InitializeButton(MissionCenterMenuButton* button) override;
    void InitializeTeaser(MissionCenterMenuButton* button) override;
    void Build() override;
    void Dismiss() override;
    using FeatureButtonController::InitializeButton;

private:
    void OnClick();
    void OnRefresh(RefreshMissionCenterViewSignal& signal);

    std::shared_ptr<MainMenuFirstTapTracker> _mainMenuFirstTapTracker;
    std::shared_ptr<MissionCenterService> _missionCenterService;
};

class CuratorsSelectionController : public FeatureButtonController<CuratorsSelectionMenuButton>,
                                    public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(CuratorsSelectionController)

public:
    using FeatureButtonController::FeatureButtonController;

    FeatureButtonVisibility GetVisibility() override;
    Engine::RectTransform* GetSpawnArea(IMenuUIButtonView* view) override;
    void InitializeButton(CuratorsSelectionMenuButton* button) override;
    void InitializeTeaser(CuratorsSelectionMenuButton* button) override;
    void Build() override;
    void Dismiss() override;
    using FeatureButtonController::InitializeButton;

private:
    void OnClick();
    void OnStateChanged(ChangeCuratorsSelectionHolderStateSignal& signal);

    std::shared_ptr<MainMenuFirstTapTracker> _mainMenuFirstTapTracker;
    std::shared_ptr<CuratorsSelectionService> _curatorsSelectionService;
};

LEXORA_DECLARE_TYPE(DailyPuzzleController);
LEXORA_DECLARE_TYPE(DailyQuestController);
LEXORA_DECLARE_TYPE(MissionCenterController);
LEXORA_DECLARE_TYPE(CuratorsSelectionController);
