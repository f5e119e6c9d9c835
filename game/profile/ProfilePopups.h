// The profile's two stand-alone popups beside the panel's sections: the name popup (a field, continue
// and close) and the avatar popup (the avatars, the name, continue and close). Nothing in the game
// opens them; their scenes do. Both open by growing the panel from 40 % of its height while its
// elements spring up from half size, and close by shrinking it to 30 % after the elements.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/ui/widgets/Fade.h"

namespace Engine {
class InputField;
}  // namespace Engine
class AvatarItemView;
class AvatarList;
class BaseButtonView;
class QuenorTMP;

class ProfileEditPopup : public BasePopup {
public:
    static constexpr float BackdropAlpha = 0.9f;
    static constexpr float OpenHeightFactor = 0.4f;
    static constexpr float CloseHeightFactor = 0.3f;

    // Shown and opened with its animation.
    void Show();
    // Closed with its animation, then inactive.
    void Hide();
    void OpenAnimation() override;
    void CloseAnimation(std::function<void()> onAnimationEnd) override;
    bool Animating() const { return _animation.IsActive(); }
    void OnDestroy() override { _animation.Kill(); }

protected:
    // The backdrop's part in the closing, which started at 0.
    virtual void CloseBackdrop(Engine::Sequence& sequence) = 0;

private:
    // The sizes and alphas the animations start from and come back to, taken before the first one:
    // a closing that cuts an opening short still ends at rest.
    void TakeRest();
    void Restore();

    Engine::Sequence _animation;
    bool _restTaken = false;
    Engine::Vector2 _panelSize;
    float _panelAlpha = 1, _backdropAlpha = BackdropAlpha;
    std::vector<Engine::Vector3> _elementScales;
};

class NameEditPopup : public ProfileEditPopup {
public:
    Engine::InputField* _inputField = nullptr;
    QuenorTMP* _title = nullptr;
    BaseButtonView* _continueButton = nullptr;
    BaseButtonView* _closeButton = nullptr;

    // The stored name as the placeholder, the title and the buttons.
    void Initialize();
    // A typed name is stored (cleaned) and the popup goes; an empty one keeps it open.
    void OnContinue();

protected:
    void CloseBackdrop(Engine::Sequence& sequence) override;
};

class AvatarEditPopup : public ProfileEditPopup {
public:
    QuenorTMP* _title = nullptr;
    BaseButtonView* _continueButton = nullptr;
    BaseButtonView* _closeButton = nullptr;
    std::vector<AvatarItemView*> _items;
    QuenorTMP* _nameText = nullptr;
    BaseButtonView* _editNameButton = nullptr;
    int SelectedAvatarIndex = -1;

    // The texts, the stored name and the avatars' pictures, none marked; the close button hides it.
    void Initialize(const AvatarList& avatars);

protected:
    void CloseBackdrop(Engine::Sequence& sequence) override;
};

LEXORA_DECLARE_TYPE(ProfileEditPopup);
LEXORA_DECLARE_TYPE(NameEditPopup);
LEXORA_DECLARE_TYPE(AvatarEditPopup);
