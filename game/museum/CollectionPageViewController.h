// The museum page and its introduction pages. Stand-in: the subsystem "Museum, statues and heritage
// artifacts" replaces it; until then the museum tab opens the "coming soon" page, and a bought
// artifact's heritage room opens over it as the heritage row's click would open it.
#pragma once

#include "architecture/Installer.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeRegistry.h"

class MuseumSignal;
class NavigateToHeritageSignal;
class OpenTutorialPageSignal;

class CollectionPageViewController : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
public:
    void Initialize() override;
    void Dismiss() override;
    void OnMuseum(MuseumSignal& signal);
    void OnTutorialPage(OpenTutorialPageSignal& signal);
    void OnNavigateToHeritage(NavigateToHeritageSignal& signal);

private:
    void Show();
};

// The museum page's context.
class CollectionPageInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

LEXORA_TYPE(CollectionPageViewController, "CollectionPageViewController") {}
LEXORA_TYPE(CollectionPageInstaller, "CollectionPageInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
