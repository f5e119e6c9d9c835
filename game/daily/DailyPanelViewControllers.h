// The daily-puzzle and daily-quest panels with their contexts' installers. Stand-in: the subsystem
// "Daily puzzle and daily quests" replaces it; until then the buttons open the "coming soon" page.
#pragma once

#include <functional>

#include "architecture/Installer.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/menukit/ComingSoonFeaturePage.h"

// Opened from its button or as the menu's calendar popup (a notification tap): closing tells the queue.
class DailyPuzzlePanelViewController : public ComingSoonFeaturePage<DailyPuzzleButtonClickedSignal> {
public:
    static constexpr const char* PopupId = "DailyPuzzleCalendar";

protected:
    const char* TitleKey() const override { return "DailyPuzzleTitle"; }
    std::function<void(ComingSoonPageController&)> ClosedAction() const override;
};

// Closing tells the menu, so the quest button follows the closed panel.
class DailyQuestPanelViewController : public ComingSoonFeaturePage<OpenDailyQuestPanelSignal> {
public:
    static constexpr const char* PopupId = "DailyQuest";

protected:
    const char* TitleKey() const override { return "DailyQuestTitle"; }
    std::function<void(ComingSoonPageController&)> ClosedAction() const override;
};

class DailyPuzzleInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

class DailyQuestInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

LEXORA_TYPE(DailyPuzzlePanelViewController, "DailyPuzzlePanelViewController") {}
LEXORA_TYPE(DailyQuestPanelViewController, "DailyQuestPanelViewController") {}
LEXORA_TYPE(DailyPuzzleInstaller, "DailyPuzzleInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(DailyQuestInstaller, "DailyQuestInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
