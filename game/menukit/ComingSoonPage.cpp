/*
 * Keeps one shared page that is shown either plain, through Show, or as a feature page with a
 * close button and a closing action, through ShowFeature. Both store their state first and then
 * rebuild the page if it is open or open it if not; Build copies that state into the view. The
 * stored action runs when the page is hidden or replaced.
 */
#include "game/menukit/ComingSoonPage.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "framework/core/Localization.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::Callback;
using Quenor::Ostrel::Localization;

void ComingSoonPageController::Initialize() {}

void ComingSoonPageController::Build() {
    if (!view) return;
    if (view->title) view->title->SetText(Localization::GetText(_titleKey));
    if (view->message) view->message->SetText(Localization::GetText("ComingSoon"));
    if (BaseButtonView* close = view->closeButton) {
        // Only a feature page shows the button. Its model is set for a plain page too, where
        // OnCloseClicked does nothing.
        close->GameObject()->SetActive(_feature);
        BaseButtonModel model(Callback<>(this, &ComingSoonPageController::OnCloseClicked, "OnCloseClicked"), Localization::GetText("Close"));
        close->InitializeButton(model);
    }
}

void ComingSoonPageController::Show(const std::string& titleKey) {
    // The replaced page's action runs before the new state is stored, so whatever it does to this
    // page is overwritten below.
    RunClosedAction();
    _feature = false;
    _titleKey = titleKey;
    if (isOpen()) Build();
    else Open(true, 0);
}

void ComingSoonPageController::ShowFeature(const std::string& titleKey, std::function<void(ComingSoonPageController&)> onClosed) {
    RunClosedAction();
    _feature = true;
    _titleKey = titleKey;
    _onClosed = std::move(onClosed);
    if (isOpen()) Build();
    else Open(true, 0);
}

void ComingSoonPageController::Hide() {
    if (isOpen()) CloseImmediately();
    // The state is cleared before the action runs, so an action that opens another page does not
    // have its title wiped afterwards.
    _titleKey.clear();
    _feature = false;
    RunClosedAction();
}

void ComingSoonPageController::OnCloseClicked() {
    if (_feature) Hide();
}

void ComingSoonPageController::RunClosedAction() {
    // The member is emptied before the call, so an action that itself calls Show or Hide cannot
    // run a second time.
    if (auto action = std::exchange(_onClosed, nullptr)) action(*this);
}


void ComingSoonPageController::Dismiss() {
    // Dismissal drops a pending action without running it.
    _onClosed = nullptr;
}

// Type descriptions of ComingSoonPage.h.
LEXORA_TYPE(ComingSoonPageView, "ComingSoonPageView") { t.Base<Engine::Component>(); }
LEXORA_TYPE(ComingSoonPageController, "ComingSoonPageController") { t.Base<Quenor::Kelvar::ViewController<ComingSoonPageView>>(); }
