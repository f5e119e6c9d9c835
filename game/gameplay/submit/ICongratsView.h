// The praise shown over the HUD's level panel for long words: its normal animation for a word's length
// and its special one for the level's last word. The praise texts fill it; without one no praise plays.
#pragma once

#include "engine/tween/Tween.h"

class ICongratsView {
public:
    virtual ~ICongratsView() = default;
    virtual Engine::Sequence GetNormalAnimation(int wordLength) = 0;
    virtual Engine::Sequence GetSpecialAnimation() = 0;
};
