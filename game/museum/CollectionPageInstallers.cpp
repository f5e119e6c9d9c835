// The collection page's installers, apart from the page: their registrations instantiate the context's
// factories and pools for every view they name.
#include "game/museum/CollectionPage.h"

#include "architecture/Context.h"
#include "architecture/ContextExtensions.h"
#include "engine/core/TypeRegistry.h"
#include "game/achievements/AchievementAssetLoader.h"
#include "game/achievements/AchievementItemView.h"
#include "game/museum/CollectionPageInfo.h"
#include "game/museum/MuseumAchievementList.h"

namespace K = Quenor::Kelvar;

// Registers the controllers behind the page and its popups, each as its own type.
void CollectionPageInstaller::Install(K::Context& c) {
    c.Register<CollectionPageViewController>().FromNew().ToSelf().NonLazy();
    // This controller hears OpenTutorialPageSignal only after its Initialize has followed it, so
    // it must exist before the first such signal; created on demand, it would miss it.
    c.Register<CollectionPageInfoViewController>().FromNew().ToSelf().NonLazy();
    c.Register<AchievementInfoViewController>().FromNew().ToSelf().NonLazy();
    c.Register<AchievementDetailPopupViewController>().FromNew().ToSelf().NonLazy();
    c.Register<AllAchievementsPanelViewController>().FromNew().ToSelf().NonLazy();
    // The achievement tiles' medals; indexed when the page's context starts.
    c.Register<AchievementAssetLoader>().FromInstance(AchievementAssetLoader::Load()).ToSelf().NonLazy();
}

// Binds the views set on this installer to the sources that the controllers take them from. The
// page's own view is registered unconditionally, the others only where a reference is set.
void CollectionPageMonoInstaller::Install(K::Context& c) {
    c.RegisterFactory<CollectionPageViewFactory>(_collectionPageView).To<K::IViewSource<CollectionPageView>>();
    // Registered as a source of IInfoView, the view type that CollectionPageInfoViewController is
    // built on.
    if (_collectionPageInfoView) c.RegisterFactory<CollectionPageInfoViewFactory>(_collectionPageInfoView).To<K::IViewSource<IInfoView>>();
    if (_achievementDetailPopupView)
        c.RegisterFactory<AchievementDetailPopupViewFactory>(_achievementDetailPopupView)
            .To<K::IViewSource<IAchievementDetailPopupView>>();
    if (_allAchievementsPanelView)
        c.RegisterFactory<AllAchievementsPanelViewFactory>(_allAchievementsPanelView)
            .To<K::IViewSource<IAllAchievementsPanelView>>();
    if (_achievementInfoView)
        c.RegisterFactory<AchievementInfoViewFactory>(_achievementInfoView).To<K::IViewSource<IAchievementInfoView>>();
    // The two kinds of tile have separate pools, with minimum counts of 10 and 25.
    if (_achievementItemView) c.RegisterPool<AchievementItemViewPool>(_achievementItemView).WithMinimumCount(10).NonLazy();
    // The locked grid in VirtualAchievementList takes its tiles from this pool and hands them back
    // as they scroll out; without a pool its spawn callback yields no tile.
    if (_lockedAchievementItemView) c.RegisterPool<LockedAchievementItemViewPool>(_lockedAchievementItemView).WithMinimumCount(25).NonLazy();
}

LEXORA_TYPE(CollectionPageViewFactory, "CollectionPageViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<CollectionPageView>>(); }
LEXORA_TYPE(CollectionPageInstaller, "CollectionPageInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(CollectionPageMonoInstaller, "CollectionPageMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
