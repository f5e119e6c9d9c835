// The normal win page and its two variants: the plain congratulation page and the page with the
// small board and the level's longest unfound words, and the factory that makes them.
#pragma once

#include <string>
#include <vector>

#include "architecture/Factory.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/animation/GameAnimator.h"
#include "game/levelend/WinPageBoard.h"

namespace Engine {
class CanvasGroup;
}
class BaseButtonView;
class BoardRenderingManager;
class Fade;
class QuenorTMP;
class SDFRenderer;
class ToggleGroup;

// One unfound placed word and its path on the board.
class UnfoundWordsModel {
public:
    std::string Word;
    // Stays a default-constructed path when the controller's board search finds none for the word,
    // so a word can arrive here without cells.
    CellPath Coordinates;
};

// The viewer and the factory deal in this interface, while the controller casts it down to
// LevelWinView to reach the sound callbacks and the unfound-words part.
class ILevelWinView {
public:
    virtual ~ILevelWinView() = default;
    // May be null, as may the button on the fade; the controller tests both before it attaches a
    // handler.
    virtual ::Fade* GetFade() const = 0;
    virtual BaseButtonView* ContinueButton() const = 0;
    virtual BaseButtonView* SendToFriendButton() const = 0;
    // Takes the level just finished, not the next one: the controller passes the stored
    // CurrentLevel minus 1, so a stored 8 arrives here as 7.
    virtual void SetText(int completedLevel) = 0;
    // The controller doesn't play this or the looping sequence itself. It wraps both calls in
    // functions that the level-complete animator holds, and that animator passes in the animation
    // to build for.
    virtual Engine::Sequence GetOpeningAnimation(GameAnimation& gameAnimation) = 0;
    virtual Engine::Sequence GetLoopingAnimation(GameAnimation& gameAnimation) = 0;
};

// The small board and the word buttons of the unfound-words page.
class LevelEndUnfoundWords : public Engine::Component {
public:
    BoardRenderingManager* boardRenderingManager = nullptr;
    Engine::RectTransform* boardFitTarget = nullptr;
    QuenorTMP* unfoundWordsText = nullptr;
    ToggleGroup* toggleGroup = nullptr;
    std::vector<BaseButtonView*> unfoundWordButtons;
    Engine::RectTransform* unfoundWordsHolder = nullptr;

    // A null result makes the controller skip both the small board and the word buttons, so it
    // must be valid before the page opens.
    Engine::GameObject* TilesParent() const;
    BoardRenderingManager* GetBoardRenderingManager() const { return boardRenderingManager; }
    Engine::RectTransform* UnfoundWordsHolder() const { return unfoundWordsHolder; }
    const std::vector<BaseButtonView*>& UnfoundWordButtons() const { return unfoundWordButtons; }
    QuenorTMP* UnfoundWordsText() const { return unfoundWordsText; }
    ToggleGroup* GetToggleGroup() const { return toggleGroup; }
    const std::vector<UnfoundWordsModel>& UnfoundWordModels() const { return _unfoundWordModels; }
    const Engine::Sequence& TouchSphereSequence() const { return _touchSphereSequence; }

    void SetWordSelectLetterSound(GameAnimationSoundCallback sound) { _wordSelectLetterSound = std::move(sound); }
    // The tile views and cells come from one LevelEndPages::CreateBoardTiles call and belong
    // together. An exception thrown here is logged by the controller, which then goes on to set up
    // the word buttons.
    void InitializeBoardGraphics(int width, int height, const std::vector<BoardTileView*>& tileViews,
                                 const std::vector<Engine::Vector2Int>& cells);
    // Takes the models by value, and the controller moves them in. They come longest word first
    // and number from zero to three, so there can be fewer models than buttons.
    void InitializeButtons(std::vector<UnfoundWordsModel> models);
    void OnPressButton(int index);
    Engine::Sequence GetWordSelectAnimation(const CellPath& path, float totalDuration);

private:
    std::vector<UnfoundWordsModel> _unfoundWordModels;
    GameAnimationSoundCallback _wordSelectLetterSound;
    Engine::Sequence _touchSphereSequence;
};

// The common base of both pages. Being a Component gives it a GameObject to destroy and to link
// animations to; being an ILevelWinView lets the viewer hand it around. Converting between the two
// sides needs a cast through this class.
class LevelWinView : public Engine::Component, public ILevelWinView {
public:
    // Replaces all three cues together. The controller calls it before starting the level-complete
    // animator, so the cues are in place when the opening sequence is requested.
    virtual void SetSoundCallbacks(GameAnimationSoundCallback pageOpenSound, GameAnimationSoundCallback rewardCreationSound,
                                   GameAnimationSoundCallback nextLevelButtonFormSound) {
        _pageOpenSound = std::move(pageOpenSound);
        _rewardCreationSound = std::move(rewardCreationSound);
        _nextLevelButtonFormSound = std::move(nextLevelButtonFormSound);
    }
    // The unfound-words part, on the variant that has one.
    virtual LevelEndUnfoundWords* GetLevelEndUnfoundWords() const { return nullptr; }

protected:
    GameAnimationSoundCallback _pageOpenSound, _rewardCreationSound, _nextLevelButtonFormSound;
};

// Inherits the null GetLevelEndUnfoundWords, and that null is what makes the controller bind both
// the continue button and the fade to the same tap handler.
class NormalLevelWinView : public LevelWinView {
public:
    ::Fade* _fade = nullptr;
    BaseButtonView* _continueButton = nullptr;
    BaseButtonView* _sendToFriendButton = nullptr;
    SDFRenderer* _buttonRenderer = nullptr;
    QuenorTMP* _levelEndText = nullptr;
    QuenorTMP* _levelText = nullptr;
    QuenorTMP* _levelCountText = nullptr;
    QuenorTMP* _levelCompletedText = nullptr;
    Engine::RectTransform* _levelEndTextHolder = nullptr;

    ::Fade* GetFade() const override { return _fade; }
    BaseButtonView* ContinueButton() const override { return _continueButton; }
    BaseButtonView* SendToFriendButton() const override { return _sendToFriendButton; }
    void SetText(int completedLevel) override;
    Engine::Sequence GetOpeningAnimation(GameAnimation& gameAnimation) override;
    Engine::Sequence GetLoopingAnimation(GameAnimation& gameAnimation) override;
};

// With its unfound-words part set, this page gets separate handlers: the fade can only skip the
// first animation, and leaving takes the continue button. If levelEndUnfoundWords is null, the
// controller wires it like the plain page.
class LevelWinUnfoundWords : public LevelWinView {
public:
    ::Fade* fade = nullptr;
    QuenorTMP* levelEndText = nullptr;
    LevelEndUnfoundWords* levelEndUnfoundWords = nullptr;
    BaseButtonView* continueButton = nullptr;
    BaseButtonView* _sendToFriendButton = nullptr;

    ::Fade* GetFade() const override { return fade; }
    BaseButtonView* ContinueButton() const override { return continueButton; }
    BaseButtonView* SendToFriendButton() const override { return _sendToFriendButton; }
    LevelEndUnfoundWords* GetLevelEndUnfoundWords() const override { return levelEndUnfoundWords; }
    void SetText(int completedLevel) override;
    Engine::Sequence GetOpeningAnimation(GameAnimation& gameAnimation) override;
    Engine::Sequence GetLoopingAnimation(GameAnimation& gameAnimation) override;
    Engine::Sequence GetTilesAppearAnimation();
    void DisableFirstStageButtons() {}
};

// The reveal of the unfound words, the continue and share buttons, with the first word traced.
class LevelCompleteUnfoundWordsAnimator : public GameAnimatorSingle {
public:
    // Set this and the two fields below before calling Animate; the controller creates a new
    // animator and fills them for each reveal.
    LevelWinUnfoundWords* View = nullptr;
    // A copy of the first listed word's path, which is the longest unfound word. Empty when no
    // word was missed or when that word has no path.
    CellPath SelectedTiles;
    bool isShareButtonActive = false;

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;
};

// Copies the chosen page template under the viewer; a page that comes back is destroyed.
class LevelWinViewFactory : public Quenor::Kelvar::ObjectFactory<LevelWinView>, public Quenor::Kelvar::IViewSource<ILevelWinView> {
public:
    // A null parent is passed on as a null GameObject instead of being dereferenced.
    ILevelWinView* Spawn(Engine::RectTransform* parent) override {
        return Quenor::Kelvar::ObjectFactory<LevelWinView>::Spawn(parent ? parent->GameObject() : nullptr);
    }
    void Despawn(ILevelWinView* view) override {
        // The interface has no GameObject, so the view is cast to the component class first. Null
        // or a view of another kind fails the cast and nothing is destroyed. Destroying the
        // GameObject takes the whole page with it, not just this component.
        if (auto* v = dynamic_cast<LevelWinView*>(view)) Engine::Destroy(v->GameObject());
    }
    using Quenor::Kelvar::ObjectFactory<LevelWinView>::Spawn;
};

LEXORA_DECLARE_TYPE(ILevelWinView);
LEXORA_DECLARE_TYPE(LevelEndUnfoundWords);
LEXORA_DECLARE_TYPE(LevelWinView);
LEXORA_DECLARE_TYPE(NormalLevelWinView);
LEXORA_DECLARE_TYPE(LevelWinUnfoundWords);
LEXORA_DECLARE_TYPE(LevelWinViewFactory);
