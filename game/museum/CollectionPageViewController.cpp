#include "game/museum/CollectionPageViewController.h"

#include "architecture/Context.h"
#include "architecture/ContextExtensions.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/KelvarExtensions.h"
#include "game/menukit/ComingSoonPage.h"

using Quenor::Kelvar::ContextExtensions;

namespace {
constexpr const char* TitleKey = "Museum";
}

void CollectionPageViewController::Initialize() {
    ContextExtensions::FollowEvent<MuseumSignal>(this, KELVAR_BIND(this, OnMuseum));
    ContextExtensions::FollowEvent<OpenTutorialPageSignal>(this, KELVAR_BIND(this, OnTutorialPage));
}

void CollectionPageViewController::Dismiss() {
    KelvarExtensions::TryUnfollowEvent<MuseumSignal>(this, KELVAR_BIND(this, OnMuseum));
    KelvarExtensions::TryUnfollowEvent<OpenTutorialPageSignal>(this, KELVAR_BIND(this, OnTutorialPage));
}

void CollectionPageViewController::Show() {
    if (auto page = ContextExtensions::Resolve<ComingSoonPageController>(this, false)) page->Show(TitleKey);
}

void CollectionPageViewController::OnMuseum(MuseumSignal& signal) {
    if (signal.isOpen) {
        Show();
        return;
    }
    auto page = ContextExtensions::Resolve<ComingSoonPageController>(this, false);
    if (page && page->ShownTitleKey() == TitleKey) page->Hide();
}

// The introduction pages come with the museum: the page it introduces says what is to come.
void CollectionPageViewController::OnTutorialPage(OpenTutorialPageSignal&) { Show(); }

void CollectionPageInstaller::Install(Quenor::Kelvar::Context& c) { c.Register<CollectionPageViewController>().FromNew().ToSelf().NonLazy(); }
