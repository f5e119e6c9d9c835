// The gameplay scene's class installer: the services that live only while a level is played.
#pragma once

#include "architecture/Installer.h"
#include "engine/core/TypeDeclare.h"

class GameplayInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override { RegisterServices(context); }
    static void RegisterServices(Quenor::Kelvar::Context& context);
    // The game's streams live in the bootstrap context.
    static void RegisterStreams(Quenor::Kelvar::Context&) {}
};

LEXORA_DECLARE_TYPE(GameplayInstaller);
