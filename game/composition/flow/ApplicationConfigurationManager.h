// Frame rate, touch and tween settings of the application.
#pragma once

#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"

// Each step is also callable alone, so a caller can change the frame rate without touching input
// or tweening.
class IApplicationConfigurationManager {
public:
    virtual ~IApplicationConfigurationManager() = default;
    virtual void ConfigureApplication() = 0;
    virtual void SetFrameRate(int frameRate) = 0;
    virtual void ConfigureTweening() = 0;
};

class ApplicationConfigurationManager : public IApplicationConfigurationManager,
                                        public Quenor::Kelvar::IInitializable,
                                        public Quenor::Kelvar::IDismissible {
public:
    // ConfigureApplication sets the rate to 60 again, so a different rate chosen through
    // SetFrameRate lasts only until its next call.
    void Initialize() override { ConfigureApplication(); }
    // Nothing is followed or held, so there is nothing to undo.
    void Dismiss() override {}
    void ConfigureApplication() override;
    void SetFrameRate(int frameRate) override;
    void ConfigureTweening() override;
};

LEXORA_DECLARE_TYPE(IApplicationConfigurationManager);
LEXORA_DECLARE_TYPE(ApplicationConfigurationManager);
