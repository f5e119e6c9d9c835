// The settings context's services: the panel's controller, the switches' controller and the redeem reward handler.
#pragma once

#include "architecture/Installer.h"
#include "engine/core/TypeDeclare.h"

class SettingsInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

LEXORA_DECLARE_TYPE(SettingsInstaller);
