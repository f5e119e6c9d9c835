// The mission-center panel, with its context installer. Stand-in: the subsystem "Weekly events"
// replaces it; until then its button opens the "coming soon" page.
#pragma once

#include "architecture/Installer.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/menukit/ComingSoonFeaturePage.h"

class MissionCenterPanelViewController : public ComingSoonFeaturePage<OpenMissionCenterPanelSignal> {
protected:
    const char* TitleKey() const override { return "MissionCenterTitle"; }
};

class MissionCenterInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

LEXORA_TYPE(MissionCenterPanelViewController, "MissionCenterPanelViewController") {}
LEXORA_TYPE(MissionCenterInstaller, "MissionCenterInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
