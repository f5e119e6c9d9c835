// Reports that a share of a painting or statue was started.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"

class SharePauseTracker : public Engine::Component {
public:
    void MarkShareStarted(const std::string& artId);
    const std::string& ArtID() const { return _artID; }

private:
    std::string _artID;
};

LEXORA_DECLARE_TYPE(SharePauseTracker);
