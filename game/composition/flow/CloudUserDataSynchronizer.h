// Starts a cloud synchronisation of the user data after every won level, as the level end's last step.
#pragma once

#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"

class LevelEndStream;

class CloudUserDataSynchronizer : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
public:
    void Initialize() override;
    void Dismiss() override;
    void Sync(LevelEndStream& stream);
};

LEXORA_DECLARE_TYPE(CloudUserDataSynchronizer);
