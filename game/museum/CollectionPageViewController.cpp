/*
 * Turns museum signals into pages. MuseumSignal shows or hides the "coming soon" page, and
 * OpenTutorialPageSignal shows the same page. NavigateToHeritageSignal is looked up in the
 * heritage service and sent on as OpenHeritageRoomSignal. Initialize and Dismiss bracket the time
 * in which the controller listens.
 */
#include "game/museum/CollectionPageViewController.h"

#include "architecture/Context.h"
#include "architecture/ContextExtensions.h"
#include "game/achievements/AchievementAssetLoader.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/KelvarExtensions.h"
#include "game/menukit/ComingSoonPage.h"
#include "game/museum/HeritageCollectionItemView.h"
#include "game/museum/HeritageRoomModel.h"
#include "game/museum/HeritageService.h"

using Quenor::Kelvar::ContextExtensions;

namespace {
// Used both to show the page and to recognise it again in OnMuseum, so the two must stay the same
// key.
constexpr const char* TitleKey = "Museum";
}

void CollectionPageViewController::Initialize() {
    ContextExtensions::FollowEvent<MuseumSignal>(this, KELVAR_BIND(this, OnMuseum));
    ContextExtensions::FollowEvent<OpenTutorialPageSignal>(this, KELVAR_BIND(this, OnTutorialPage));
    ContextExtensions::FollowEvent<NavigateToHeritageSignal>(this, KELVAR_BIND(this, OnNavigateToHeritage));
}

// Each unfollow names the same signal and handler as its follow in Initialize; a signal added
// there needs its line here too.
void CollectionPageViewController::Dismiss() {
    KelvarExtensions::TryUnfollowEvent<MuseumSignal>(this, KELVAR_BIND(this, OnMuseum));
    KelvarExtensions::TryUnfollowEvent<OpenTutorialPageSignal>(this, KELVAR_BIND(this, OnTutorialPage));
    KelvarExtensions::TryUnfollowEvent<NavigateToHeritageSignal>(this, KELVAR_BIND(this, OnNavigateToHeritage));
}

void CollectionPageViewController::Show() {
    // With no page controller in reach the request does nothing.
    if (auto page = ContextExtensions::Resolve<ComingSoonPageController>(this, false)) page->Show(TitleKey);
}

void CollectionPageViewController::OnMuseum(MuseumSignal& signal) {
    if (signal.isOpen) {
        Show();
        return;
    }
    auto page = ContextExtensions::Resolve<ComingSoonPageController>(this, false);
    // The "coming soon" page is told apart by its title key, so closing the museum leaves it up
    // when it shows another title.
    if (page && page->ShownTitleKey() == TitleKey) page->Hide();
}

// The introduction pages come with the museum: the page it introduces says what is to come.
void CollectionPageViewController::OnTutorialPage(OpenTutorialPageSignal&) { Show(); }

// The bought artifact's heritage room, its row marked seen as its click would; no heritage of that id
// opens nothing.
void CollectionPageViewController::OnNavigateToHeritage(NavigateToHeritageSignal& signal) {
    auto heritage = ContextExtensions::Resolve<HeritageService>(this, false);
    if (!heritage || !signal.artifactMetaData) return;
    std::optional<HeritageMetaData> meta = heritage->GetHeritageMeta(signal.artifactMetaData->heritageId);
    if (!meta) return;
    // Marked only after the lookup has succeeded, so an unknown id leaves no mark behind.
    MuseumBadgeBits::MarkHeritageSeen(meta->id);
    ContextExtensions::SendEvent(this, std::make_shared<OpenHeritageRoomSignal>(HeritageRoomModel::Of(*heritage, *meta)));
}

void CollectionPageInstaller::Install(Quenor::Kelvar::Context& c) {
    // The controller works through the signals it follows in Initialize, so it is made with the
    // context rather than at a first request.
    c.Register<CollectionPageViewController>().FromNew().ToSelf().NonLazy();
    // The achievement tiles' medals; indexed when the page's context starts.
    c.Register<AchievementAssetLoader>().FromInstance(AchievementAssetLoader::Load()).ToSelf().NonLazy();
}
