// The gameplay scene's plain installer. Stand-in: the issue "Gameplay: hints on the board, hint strip, word-submit animators, level-load animation and background, gameplay scene installer, player segmentation" replaces it.
#pragma once

#include "architecture/Installer.h"
#include "engine/core/TypeRegistry.h"

class GameplayInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

LEXORA_TYPE(GameplayInstaller, "GameplayInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
