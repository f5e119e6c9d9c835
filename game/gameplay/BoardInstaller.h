// The board context's class installer; BoardMonoInstaller picks the controller and the view by "GameMode".
#pragma once

#include "architecture/Installer.h"
#include "engine/core/TypeDeclare.h"

class BoardInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

LEXORA_DECLARE_TYPE(BoardInstaller);
