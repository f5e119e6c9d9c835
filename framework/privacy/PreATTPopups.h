// The app's own pre-prompts before the platform's tracking prompt: a card with a continue button, an
// empty one that lets the flow pass, and one that shows a native dialog instead of its own view.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "framework/privacy/PopupSupport.h"

namespace Quenor::Ostrel::Privacy {

class IPreATTPopup {
public:
    virtual ~IPreATTPopup() = default;
    virtual std::function<void()> PopupCallback() const = 0;
    virtual void SetPopupCallback(std::function<void()> action) = 0;
};

class DefaultATTPopup : public Engine::Component, public IPreATTPopup {
public:
    PrivacyClick* _continueButton = nullptr;
    std::string _clickSound = DEFAULT_CLICK_SOUND;

    std::function<void()> PopupCallback() const override { return _popupCallback; }
    void SetPopupCallback(std::function<void()> action) override { _popupCallback = std::move(action); }
    void Start() override;

private:
    std::function<void()> _popupCallback;
};

// Shows nothing: setting its callback removes it and runs the callback at once.
class PreATTEmptyPopup : public Engine::Component, public IPreATTPopup {
public:
    std::function<void()> PopupCallback() const override { return {}; }
    void SetPopupCallback(std::function<void()> action) override;
};

// A native dialog a frame after it starts: the privacy-policy title with its link and one button.
class PreATTNativePopup : public Engine::Component, public IPreATTPopup {
public:
    std::function<void()> PopupCallback() const override { return _popupCallback; }
    void SetPopupCallback(std::function<void()> action) override { _popupCallback = std::move(action); }
    void Start() override;

private:
    std::function<void()> _popupCallback;
};

// Spaces the vertical layout group of its object for the screen, following orientation changes.
class PreATTContentSizeFitter : public Engine::Component {
public:
    static constexpr float DEFAULT_SPACING = 15;

    // The spacing for a screen of `width` x `height` pixels over `children` children.
    static float Spacing(int width, int height, int children);

    void OnEnable() override;
    void OnDestroy() override;

private:
    void Fit(Engine::ScreenOrientation orientation, Engine::Vector2 screen);
    bool _listening = false;
};

// Registers "OstrelPreATTPopup", "OstrelPreATTEmptyPopup" and "OstrelPreATTNativePopup" unless
// templates of those names exist.
void RegisterPreATTTemplates();

LEXORA_DECLARE_TYPE(DefaultATTPopup);
LEXORA_DECLARE_TYPE(PreATTEmptyPopup);
LEXORA_DECLARE_TYPE(PreATTNativePopup);
LEXORA_DECLARE_TYPE(PreATTContentSizeFitter);

}  // namespace Quenor::Ostrel::Privacy
