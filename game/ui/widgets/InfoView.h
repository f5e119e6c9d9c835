// The base of the features' explanation pages: a title, three steps that appear one after another
// and a pulsing tap-to-continue text over the backdrop. A tap during the steps completes them; a
// tap afterwards closes the page.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class Fade;
class MetaTutorialPiece;
class QuenorTMP;

class IInfoView {
public:
    virtual ~IInfoView() = default;
    virtual MetaTutorialPiece* FirstStep() const = 0;
    virtual MetaTutorialPiece* SecondStep() const = 0;
    virtual MetaTutorialPiece* ThirdStep() const = 0;
    virtual QuenorTMP* Title() const = 0;
    virtual QuenorTMP* TapToContinue() const = 0;
    virtual ::Fade* GetFade() const = 0;
    virtual void OnScreenClick(std::function<void()> close) = 0;
    virtual void Initialize() = 0;
};

class InfoView : public Engine::Component, public IInfoView {
public:
    QuenorTMP* _title = nullptr;
    QuenorTMP* _tapToContinueText = nullptr;
    ::Fade* _fade = nullptr;
    MetaTutorialPiece* _firstStep = nullptr;
    MetaTutorialPiece* _secondStep = nullptr;
    MetaTutorialPiece* _thirdStep = nullptr;
    Engine::Sequence baseAnimation;
    Engine::Sequence tapToContinueSequence;

    MetaTutorialPiece* FirstStep() const override { return _firstStep; }
    MetaTutorialPiece* SecondStep() const override { return _secondStep; }
    MetaTutorialPiece* ThirdStep() const override { return _thirdStep; }
    QuenorTMP* Title() const override { return _title; }
    QuenorTMP* TapToContinue() const override { return _tapToContinueText; }
    ::Fade* GetFade() const override { return _fade; }
    void OnScreenClick(std::function<void()> close) override;
    // Each page sets its texts, then plays the steps.
    void Initialize() override = 0;

protected:
    void Play3StepAnimation();
    // What a page adds to its step `index` (0 to 2), joined to the step's pause.
    virtual void JoinStepExtras(Engine::Sequence& s, int index) {
        (void)s;
        (void)index;
    }

private:
    void AddStep(Engine::Sequence& s, MetaTutorialPiece* step, int index);
};

LEXORA_DECLARE_TYPE(IInfoView);
LEXORA_DECLARE_TYPE(InfoView);
