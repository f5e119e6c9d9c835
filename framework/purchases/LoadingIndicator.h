// The spinner on the loading blocker: clockwise in 30-degree jumps at 480 degrees a second.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"

namespace Quenor::Ostrel {

class LoadingIndicator : public Engine::Component {
public:
    static constexpr float DEGREES_PER_SECOND = 480;
    static constexpr float STEP = 30;

    static constexpr const char* SPRITE = "icon_spinner";

    // Shows the spinner's sprite on its image when the template gave it none.
    void Awake() override;
    void Update() override;
    float Angle() const { return _angle; }
    // The shown rotation: the angle cut toward zero to a whole step.
    float ShownAngle() const;

private:
    float _angle = 0;   // in (-360, 0]
};

LEXORA_DECLARE_TYPE(LoadingIndicator);

}  // namespace Quenor::Ostrel
