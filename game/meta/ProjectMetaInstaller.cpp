/*
 * Decides from the remote config whether the meta layer exists at all, then binds its progress
 * manager, collection loader, progress service and main controller to the context as non-lazy
 * registrations.
 */
#include "game/meta/ProjectMetaInstaller.h"

#include "architecture/Context.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/meta/CollectionLoader.h"
#include "game/meta/MetaMainController.h"
#include "game/meta/MetaProgressManager.h"
#include "game/meta/PlayerMetaProgressService.h"
#include "engine/core/TypeRegistry.h"

void ProjectMetaInstaller::Install(Quenor::Kelvar::Context& c) {
    auto meta = RCService::GetMetaConfig();
    // A missing config counts as switched off; nothing is bound then, so users of these interfaces
    // must allow for their absence.
    if (!meta || !meta->isActive) return;
    c.Register<MetaProgressManager>().FromNew().To<IMetaProgressManager>().ToSelf().NonLazy();
    c.Register<CollectionLoader>().FromNew().To<ICollectionLoader>().NonLazy();
    c.Register<PlayerMetaProgressService>().FromNew().To<IPlayerMetaProgressService>().NonLazy();
    c.Register<MetaMainController>().FromNew().ToSelf().NonLazy();
}

// Type descriptions of ProjectMetaInstaller.h.
LEXORA_TYPE(ProjectMetaInstaller, "ProjectMetaInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
