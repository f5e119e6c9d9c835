// The shop's countdown text to a UTC time. Stand-in: the subsystem "Currency, inventory, shop and purchases" replaces it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeRegistry.h"

class QuenorTMP;

class CountDownText : public Engine::Component {
public:
    QuenorTMP* text = nullptr;

    void StartCountdown(Engine::DateTime unlockTimeUtc);
    void Update() override;

private:
    Engine::DateTime _unlockTimeUtc;
    bool _running = false;
};

LEXORA_TYPE(CountDownText, "CountDownText") { t.Base<Engine::Component>(); }
