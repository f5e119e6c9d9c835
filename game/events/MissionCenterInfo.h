// The mission center's three-step info popup (once by itself over the first-time panel, and from the
// panel's info button) and the installer pair that puts the mission center's screens in their context.
#pragma once

#include "architecture/Factory.h"
#include "architecture/Installer.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/Viewer.h"
#include "engine/core/TypeDeclare.h"
#include "game/ui/widgets/InfoView.h"
#include "game/ui/widgets/SeenOnceInfoController.h"

// Forward declarations are enough here because the header uses these types only through references
// and pointers.
class MissionCenterInfoPopupSignal;
class MissionCenterPanelView;
class MissionCenterMuseumPreviewView;
class MissionCenterVisitorMuseumView;

// Declares no fields: the title, steps and tap text that Initialize fills are inherited.
class MissionCenterInfoView : public InfoView {
public:
    void Initialize() override;
};

class MissionCenterInfoViewController : public SeenOnceInfoController,
                                        public Quenor::Kelvar::IInitializable,
                                        public Quenor::Kelvar::IDismissible {
public:
    // Handed to ShowInfo for ordinary and forced shows alike.
    static constexpr const char* SeenKey = "MissionCenterInfoSeen";
    void Initialize() override;
    // Empty because the only setup, following the signal, happens in Initialize.
    void Build() override {}
    void Dismiss() override;
    void HandleTutorialSignal(MissionCenterInfoPopupSignal& payload);

protected:
    void CloseView() override { Close(); }
};

// Both this class and its ObjectFactory base have a Spawn. The using line keeps the base overloads
// callable, which the override would otherwise hide.
class MissionCenterInfoViewFactory : public Quenor::Kelvar::ObjectFactory<MissionCenterInfoView>,
                                     public Quenor::Kelvar::IViewSource<IInfoView> {
public:
    bool HasSafeArea = false;
    IInfoView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IInfoView* view) override;
    using Quenor::Kelvar::ObjectFactory<MissionCenterInfoView>::Spawn;
};

class MissionCenterInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

// Install reads these view fields once and passes them to the factories, so they must be assigned
// before it runs.
class MissionCenterMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    MissionCenterPanelView* _missionCenterPanelView = nullptr;
    MissionCenterMuseumPreviewView* _missionCenterMuseumPreviewView = nullptr;
    MissionCenterVisitorMuseumView* _missionCenterVisitorMuseumView = nullptr;
    MissionCenterInfoView* _missionCenterInfoView = nullptr;
    void Install(Quenor::Kelvar::Context& context) override;
};

// Each declaration here pairs with a LEXORA_TYPE block in the .cpp, so a type added or renamed has
// to change in both.
LEXORA_DECLARE_TYPE(MissionCenterInfoView);
LEXORA_DECLARE_TYPE(MissionCenterInfoViewController);
LEXORA_DECLARE_TYPE(MissionCenterInfoViewFactory);
LEXORA_DECLARE_TYPE(MissionCenterInstaller);
LEXORA_DECLARE_TYPE(MissionCenterMonoInstaller);
