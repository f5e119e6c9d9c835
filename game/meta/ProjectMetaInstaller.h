// The meta layer's installer; registers nothing while the meta layer is not built. Stand-in: the subsystem "Meta progression" replaces it.
#pragma once

#include "architecture/Installer.h"
#include "engine/core/TypeRegistry.h"

class ProjectMetaInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context&) override {}
};

LEXORA_TYPE(ProjectMetaInstaller, "ProjectMetaInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
