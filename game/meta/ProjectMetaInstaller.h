// The meta layer's services in the project context, only while the remote switch "meta_parameter_v2"
// is on at start-up; otherwise the layer is absent until the next start.
#pragma once

#include "architecture/Installer.h"
#include "engine/core/TypeDeclare.h"

class ProjectMetaInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

LEXORA_DECLARE_TYPE(ProjectMetaInstaller);
