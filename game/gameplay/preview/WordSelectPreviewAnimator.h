// The word preview's submitted look: the bubble grows to the whole word (or pops in when it was
// hidden), takes the colour of the result and, in normal levels, shows the word's points.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/TypeDeclare.h"
#include "game/ui/animation/GameAnimator.h"

class AnimationComponentHelper;
class BoardView;
class BoardPreview;

// What the preview needs of the HUD: whether the hint strip or the centered rewarded-hint button shows.
struct PreviewHudState {
    std::function<bool()> hintStripShown;
    std::function<bool()> centeredRewardedHintShown;
};

class WordSelectPreviewAnimator : public GameAnimatorSingle {
public:
    std::shared_ptr<::AnimationComponentHelper> animationComponentHelper;
    // The live board view (the helper does not carry a concrete board view yet).
    BoardView* boardView = nullptr;
    PreviewHudState hud;

    std::string word;
    bool wordIsValid = false;
    bool wordIsAlreadyFound = false;
    int score = 0;

    void SetProperties(std::string word_, bool wordIsValid_, bool wordIsAlreadyFound_, int score_) {
        word = std::move(word_);
        wordIsValid = wordIsValid_;
        wordIsAlreadyFound = wordIsAlreadyFound_;
        score = score_;
    }
    bool GetGameplayHintEnabled() const { return false; }

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;
};

class DailyWordSelectPreviewAnimator : public WordSelectPreviewAnimator {
protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;
};

namespace PreviewAnimation {
// Grows a visible bubble from its old to its new width and writes the added letters in; pops a
// hidden one in from scale 0. Answers whether the preview was visible.
bool JoinWordAppear(Engine::Sequence& sequence, BoardPreview& preview, const std::string& word);
// With the letter-hint strip active the preview follows the strip (or the centered button).
void PlaceHidden(BoardPreview& preview, const PreviewHudState& hud, bool daily);
}  // namespace PreviewAnimation
