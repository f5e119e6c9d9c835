// The HUD's praise view as the correct-word animators see it. The view lives in the HUD's scene and
// the animators in the board controller: a view gone with its scene plays nothing.
#pragma once

#include <memory>

#include "engine/tween/Tween.h"
#include "game/gameplay/submit/ICongratsView.h"

namespace Engine {
class Component;
}
class CongratsView;
class HUDView;

class CongratsViewAdapter : public ICongratsView {
public:
    void Bind(CongratsView* view);
    // The praise view of the HUD's level panel, or none; a new board's HUD starts without praise.
    void Bind(HUDView* hud);
    // The bound view while it lives.
    CongratsView* View() const;

    Engine::Sequence GetNormalAnimation(int wordLength) override;
    Engine::Sequence GetSpecialAnimation() override;

private:
    CongratsView* _view = nullptr;
    std::weak_ptr<Engine::Component> _handle;
};
