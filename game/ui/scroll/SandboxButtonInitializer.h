// Makes every button of a sandbox scene work without its screen's controller: each one, inactive ones
// too, gets an empty model when the scene starts, so that its press animations and sounds play.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"

class SandboxButtonInitializer : public Engine::Component {
public:
    void Start() override;
};

LEXORA_DECLARE_TYPE(SandboxButtonInitializer);
