// The loader's screen: background, title, a loading tip and the progress bar that follows the
// framework's loading hold.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeDeclare.h"

class QuenorTMP;
namespace Engine {
class GameObject;
class Slider;
}  // namespace Engine

class ILoaderBackgroundView {
public:
    virtual ~ILoaderBackgroundView() = default;
    virtual QuenorTMP* HintText() = 0;
    virtual Engine::Slider* ProgressBar() = 0;
    virtual void AnimateProgressBar(float max, const std::function<void()>& callback) = 0;
    virtual const std::function<void()>& Callback() const = 0;
    virtual void SetCallback(std::function<void()> callback) = 0;
};

class LoaderBackgroundView : public Engine::Component, public ILoaderBackgroundView {
public:
    QuenorTMP* hintText = nullptr;
    Engine::Slider* progressBarSlider = nullptr;

    // Builds the screen (its own overlay canvas) under `parent`.
    static LoaderBackgroundView* Create(Engine::GameObject* parent);
    // Whether the loading hold still keeps the game from going on; tests replace it.
    static std::function<bool()>& HoldRequired();
    // Runs the action once the hold has ended (at once when it has), after the hold's earlier
    // listeners, the project context's creation among them; tests replace it with the above.
    static std::function<void(std::function<void()>)>& WhenHoldEnded();

    QuenorTMP* HintText() override { return hintText; }
    Engine::Slider* ProgressBar() override { return progressBarSlider; }
    void AnimateProgressBar(float max, const std::function<void()>& callback) override;
    const std::function<void()>& Callback() const override { return _callback; }
    void SetCallback(std::function<void()> callback) override { _callback = std::move(callback); }
    bool IsLoadingComplete() const { return _isLoadingComplete; }

    void Start() override;

private:
    Engine::Routine Loading();
    void ProgressStep();

    bool _isLoadingComplete = false;
    std::function<void()> _callback;
    float _timePassed = 0;
    float _processPercentage = 0;
};

LEXORA_DECLARE_TYPE(LoaderBackgroundView);
