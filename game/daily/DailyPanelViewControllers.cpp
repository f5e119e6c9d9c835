/*
 * Announces the closing of the daily-quest page with two signals, first the quest panel's own and
 * then the general popup signal carrying PopupId, and registers the controller in its context.
 */
#include "game/daily/DailyPanelViewControllers.h"

#include <memory>

#include "architecture/Context.h"

using Quenor::Kelvar::ContextExtensions;

namespace {
void SendClosed(ComingSoonPageController& page, const char* popupId) {
    auto closed = std::make_shared<MenuPopupClosedSignal>();
    closed->popupId = popupId;
    ContextExtensions::SendEvent(&page, closed);
}
}  // namespace

std::function<void(ComingSoonPageController&)> DailyQuestPanelViewController::ClosedAction() const {
    // Captures nothing and sends from the page it receives, so the action does not depend on this
    // controller's lifetime.
    return [](ComingSoonPageController& page) {
        ContextExtensions::SendEvent(&page, std::make_shared<DailyQuestPanelClosedSignal>());
        SendClosed(page, PopupId);
    };
}

void DailyQuestInstaller::Install(Quenor::Kelvar::Context& c) { c.Register<DailyQuestPanelViewController>().FromNew().ToSelf().NonLazy(); }
