// The daily-quest panel with its context's installer. Stand-in: the subsystem "Daily puzzle and daily
// quests" replaces it; until then the quest button opens the "coming soon" page.
#pragma once

#include <functional>

#include "architecture/Installer.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/menukit/ComingSoonFeaturePage.h"

// Closing tells the menu, so the quest button follows the closed panel.
class DailyQuestPanelViewController : public ComingSoonFeaturePage<OpenDailyQuestPanelSignal> {
public:
    static constexpr const char* PopupId = "DailyQuest";

protected:
    const char* TitleKey() const override { return "DailyQuestTitle"; }
    std::function<void(ComingSoonPageController&)> ClosedAction() const override;
};

class DailyQuestInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

LEXORA_TYPE(DailyQuestPanelViewController, "DailyQuestPanelViewController") {}
LEXORA_TYPE(DailyQuestInstaller, "DailyQuestInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
