// Registers the rewarded-hint controller in the gameplay scene; the scene's installer registers the
// placement service it reads the buttons from.
#pragma once

#include "architecture/Context.h"
#include "architecture/Installer.h"
#include "engine/core/TypeDeclare.h"
#include "game/gameplay/rewarded/RewardedHintButtonViewController.h"

class RewardedHintButtonInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override {
        context.Register<RewardedHintButtonViewController>().FromNew().To<IRewardedHintButtonViewController>().NonLazy();
    }
};

LEXORA_DECLARE_TYPE(RewardedHintButtonInstaller);
