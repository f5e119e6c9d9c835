/*
 * Fills the three-step info popup, opens it on a signal and registers the mission center's
 * controllers and view factories in a context. The controller follows MissionCenterInfoPopupSignal
 * from Initialize until Dismiss, and each signal in between ends in ShowInfo with the controller's
 * seen key. The view comes from its factory, which the context knows only as a view source for
 * IInfoView. One installer registers the controllers, the other hands its view fields to the
 * factories.
 */
#include "game/events/MissionCenterInfo.h"

#include <exception>
#include <string>

#include "architecture/Context.h"
#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/Localization.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/events/MissionCenterMuseums.h"
#include "game/events/MissionCenterPanel.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using K::ContextExtensions;
using Quenor::Ostrel::Localization;

void MissionCenterInfoView::Initialize() {
    if (_title) _title->SetText(Localization::GetText("MissionCenterTitle"));
    // Keys and steps are parallel arrays: entry i of one belongs to entry i of the other, and the
    // loop's bound of 3 must follow both lengths.
    const char* keys[] = {"MissionCenterTutorialInfo1", "MissionCenterTutorialInfo2", "MissionCenterTutorialInfo3"};
    MetaTutorialPiece* steps[] = {_firstStep, _secondStep, _thirdStep};
    for (int i = 0; i < 3; ++i)
        if (steps[i] && steps[i]->Text()) steps[i]->Text()->SetText(Localization::GetText(keys[i]));
    if (_tapToContinueText) _tapToContinueText->SetText(Localization::GetText("TapToContinue"));
    // Started last, so the steps already carry their localized text when they begin to move.
    Play3StepAnimation();
}

void MissionCenterInfoViewController::Initialize() {
    // Dismiss must name the same signal and the same handler to undo this.
    ContextExtensions::FollowEvent<MissionCenterInfoPopupSignal>(this, KELVAR_BIND(this, HandleTutorialSignal), 0);
}

void MissionCenterInfoViewController::Dismiss() {
    try {
        // A failed unfollow is logged and goes no further, so it can't stop the caller that is
        // dismissing this controller. Only exceptions derived from std::exception are caught.
        KelvarExtensions::TryUnfollowEvent<MissionCenterInfoPopupSignal>(this, KELVAR_BIND(this, HandleTutorialSignal));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[MissionCenterInfoViewController] ") + e.what());
    }
}

void MissionCenterInfoViewController::HandleTutorialSignal(MissionCenterInfoPopupSignal& payload) {
    ShowInfo(SeenKey, payload.forceReplay);
}

IInfoView* MissionCenterInfoViewFactory::Spawn(Engine::RectTransform* parent) {
    // Calls the base overload that takes a GameObject; a null parent is passed on as null instead
    // of being dereferenced.
    return K::ObjectFactory<MissionCenterInfoView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void MissionCenterInfoViewFactory::Despawn(IInfoView* view) {
    // A null view, or one of another class, fails the cast and is ignored. The whole game object
    // goes, not just the view component.
    if (auto* v = dynamic_cast<MissionCenterInfoView*>(view)) Engine::Destroy(v->GameObject());
}

// ---- installers ----

void MissionCenterInstaller::Install(K::Context& c) {
    c.Register<MissionCenterPanelViewController>().FromNew().ToSelf().NonLazy();
    c.Register<MissionCenterMuseumPreviewViewController>().FromNew().ToSelf().NonLazy();
    c.Register<MissionCenterVisitorMuseumViewController>().FromNew().ToSelf().NonLazy();
    c.Register<MissionCenterInfoViewController>().FromNew().ToSelf().NonLazy();
}

void MissionCenterMonoInstaller::Install(K::Context& context) {
    context.RegisterFactory<MissionCenterPanelViewFactory>(_missionCenterPanelView).To<K::IViewSource<IMissionCenterPanelView>>();
    context.RegisterFactory<MissionCenterMuseumPreviewViewFactory>(_missionCenterMuseumPreviewView)
        .To<K::IViewSource<IMissionCenterMuseumPreviewView>>();
    context.RegisterFactory<MissionCenterVisitorMuseumViewFactory>(_missionCenterVisitorMuseumView)
        .To<K::IViewSource<IMissionCenterVisitorMuseumView>>();
    // The three interfaces above each belong to one mission center screen; IInfoView is the
    // general info popup interface.
    context.RegisterFactory<MissionCenterInfoViewFactory>(_missionCenterInfoView).To<K::IViewSource<IInfoView>>();
}

// Type descriptions of MissionCenterInfo.h.
LEXORA_TYPE(MissionCenterInfoView, "MissionCenterInfoView") { t.Base<InfoView>(); }
LEXORA_TYPE(MissionCenterInfoViewController, "MissionCenterInfoViewController") { t.Base<Quenor::Kelvar::ViewController<IInfoView>>(); }
LEXORA_TYPE(MissionCenterInfoViewFactory, "MissionCenterInfoViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<IInfoView>>(); }
LEXORA_TYPE(MissionCenterInstaller, "MissionCenterInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(MissionCenterMonoInstaller, "MissionCenterMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
