// The page of a home-page feature that is not built yet: on its open signal it shows the "coming
// soon" page with the feature's title and a close button.
#pragma once

#include <functional>

#include "architecture/ContextExtensions.h"
#include "architecture/Lifecycle.h"
#include "game/core/KelvarExtensions.h"
#include "game/menukit/ComingSoonPage.h"

template <class TOpenSignal>
class ComingSoonFeaturePage : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
public:
    void Initialize() override { Quenor::Kelvar::ContextExtensions::FollowEvent<TOpenSignal>(this, KELVAR_BIND(this, OnOpen)); }
    void Dismiss() override { KelvarExtensions::TryUnfollowEvent<TOpenSignal>(this, KELVAR_BIND(this, OnOpen)); }
    void OnOpen(TOpenSignal&) {
        auto page = Quenor::Kelvar::ContextExtensions::Resolve<ComingSoonPageController>(this, false);
        if (page) page->ShowFeature(TitleKey(), ClosedAction());
    }

protected:
    virtual const char* TitleKey() const = 0;
    // Run by the page when it closes; it is handed the page to send through (this object may be gone).
    virtual std::function<void(ComingSoonPageController&)> ClosedAction() const { return nullptr; }
};
