// The controller of every gameplay tutorial screen: runs the one-screen tutorials (hint, longer words,
// multiplier) and drives the two scripted first-open flows by their step names. It lives in the
// tutorial context for the whole run, so it checks the game mode and the active scene itself.
#pragma once

#include <memory>
#include <vector>

#include "architecture/Installer.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/ViewController.h"
#include "game/ui/widgets/PlainViewController.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/GameModeManager.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/tutorial/DailyFirstOpenTutorialManager.h"
#include "game/tutorial/FirstOpenTutorialManager.h"
#include "game/tutorial/TutorialView.h"

class BoardView;
class GameplayBoosterButton;
class HexagonTileController;
class HintUsedSignal;
class HudPanelSelectionChanged;
class IGameModeManager;
class LevelEndStream;
class LevelStartStream;
class OnBoardTileClicked;
class ShowLongerWordsTutorialSignal;
class ShowTutorialSignal;
class StartDailyFirstOpenTutorialSignal;
class StartFirstOpenTutorialSignal;
class WordSubmitStream;

// `_isOpen` is this class's own record of an open tutorial: set after OpenView and cleared just
// before Close. ClosePopup2 and CloseTutorial return at once while it is false, so a repeated
// close does no harm.
class TutorialViewController : public PlainViewController<ITutorialView>,
                               public Quenor::Kelvar::IInitializable,
                               public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(TutorialViewController)

public:
    // Compared with the active scene's name without regard to case.
    static constexpr const char* GAMEPLAY_SCENE = "Gameplay";

    ~TutorialViewController() override;
    void Build() override {}
    void Initialize() override;
    void Dismiss() override;

    void HandleTutorialView(ShowTutorialSignal& signal);
    // Takes the level as a parameter instead of reading the stored one; HandleTutorialView passes
    // the stored value in.
    void HandleNormalGameplayTutorialFlow(bool isMultiplierTutorial, int currentLevel);
    void StartFirstOpenTutorial(StartFirstOpenTutorialSignal& signal);
    void HandleDailyTutorialFlow(StartDailyFirstOpenTutorialSignal& signal);
    void HandleLongerWordsTutorial(ShowLongerWordsTutorialSignal& signal);
    void OnHintUsed(HintUsedSignal& signal);
    void OnHudPanelChanged(HudPanelSelectionChanged& signal);
    void OnBoardTileClicked(::OnBoardTileClicked& signal);
    void OnLevelStart(LevelStartStream& stream);
    void OnLevelEnd(LevelEndStream& stream);
    void OnWordSubmitted(WordSubmitStream& stream);

    bool IsHintButtonsFirstLevel(int level);
    void CreateHintTutorial();
    // `y` is the height of the text line; the callers here pass TutorialView::InfoTextY.
    void InitializeInfoBox(const std::string& text, float y);
    void AnimateHintTutorialSequence();
    void ClosePopup2();
    void CloseTutorial();

    bool IsTutorialOpen() const { return _isOpen; }
    // Null until the first first-open signal; afterwards it keeps the last flow, also once that
    // has ended. Test IsAlive on the flow to know whether it still runs.
    const std::shared_ptr<FirstOpenTutorialManager>& FirstOpenFlow() const { return _firstOpenTutorialManager; }
    // Null again after CloseTutorial, but after ClosePopup2 it still holds the stopped flow.
    const std::shared_ptr<DailyFirstOpenTutorialManager>& DailyFlow() const { return _dailyOpenTutorialManager; }
    bool HintAttentionRunning() const { return _hintClickMeAnimation.IsActive(); }
    // True during the second between the longer-words signal and its text.
    bool LongerWordsCallPending() const { return _longerWordsCall.IsActive(); }

private:
    void OpenView();
    void StopHintAttention();
    void StopFlowsOnClose();
    void StartPendingFirstOpenFlow();
    GameplayBoosterButton* HintButton() const;
    // Static, as it works from the tiles and the scene alone; may return null.
    static BoardView* BoardOf(const std::vector<HexagonTileController*>& tiles);

    std::shared_ptr<AnimationComponentHelper> _animationComponentHelper;
    std::shared_ptr<TutorialComponentHelper> _tutorialComponentHelper;
    // Tested for null before use; without it the hint and multiplier tutorials do not open.
    std::shared_ptr<IGameModeManager> _gameModeManager;
    bool _isOpen = false;
    // True from Initialize to Dismiss; `_sceneListener` is a valid handle only during that time.
    bool _following = false;
    // A first-open flow has been built but waits for its tiles' views; OnLevelStart starts it.
    bool _firstOpenPending = false;
    int _sceneListener = 0;
    // Only ever goes up, so comparing it with a remembered value shows whether a scene was
    // unloaded in between.
    int _sceneChanges = 0;
    // Holds the current round only; each round replaces it with a new sequence.
    Engine::Sequence _hintClickMeAnimation;
    Engine::Tween _tutorialOpacityTween;
    Engine::Sequence _longerWordsCall;
    // Shared, so a method can hold a copy while the flow's end action changes the member.
    std::shared_ptr<FirstOpenTutorialManager> _firstOpenTutorialManager;
    std::shared_ptr<DailyFirstOpenTutorialManager> _dailyOpenTutorialManager;
};

// Registers the controller as non-lazy: it has to exist and follow its signals before anyone asks
// for it, since tutorials are started by signals and not by a direct call.
class TutorialInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

// Registers the view source: the deck variant is never in use (its configuration always reads inactive).
class TutorialMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    void Install(Quenor::Kelvar::Context& context) override;

    // The template's component, not a view on screen. Not owned here, and null when the template
    // was not found; it must be set before Install runs.
    TutorialView* _tutorialView = nullptr;
};

namespace TutorialContextTemplate {
// The key under which Register stores the context's template.
inline constexpr const char* Name = "Shell/TutorialContext";
// The tutorial context: its installers, the view's template and a viewer canvas above the HUD.
void Register();
}  // namespace TutorialContextTemplate

LEXORA_DECLARE_TYPE(TutorialViewController);
LEXORA_DECLARE_TYPE(TutorialInstaller);
LEXORA_DECLARE_TYPE(TutorialMonoInstaller);
