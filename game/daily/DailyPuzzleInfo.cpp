/*
 * Shows the daily puzzle's how-to-play popup when its signal arrives. The controller follows the
 * signal from Initialize to Dismiss and lets ShowInfo decide whether the popup appears; the
 * factory creates and destroys the view, and the view fills in its localized texts before starting
 * the three-step animation.
 */
#include "game/daily/DailyPuzzleInfo.h"

#include <exception>
#include <string>

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/museumkit/SeparatorTitle.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using K::ContextExtensions;
using Quenor::Ostrel::Localization;

void DailyPuzzleInfoView::Initialize() {
    if (_title) _title->SetText(Localization::GetText("DailyPuzzleTitle"));
    // Both the step and its text label may be absent; a missing one is skipped and the other steps
    // are still filled.
    if (_firstStep && _firstStep->Text()) _firstStep->Text()->SetText(Localization::GetText("DailyPuzzleTutorialInfo1"));
    if (_secondStep && _secondStep->Text()) _secondStep->Text()->SetText(Localization::GetText("DailyPuzzleTutorialInfo2"));
    if (_thirdStep && _thirdStep->Text()) _thirdStep->Text()->SetText(Localization::GetText("DailyPuzzleTutorialInfo3"));
    if (_tapToContinueText) _tapToContinueText->SetText(Localization::GetText("TapToContinue"));
    if (tileLetters) tileLetters->Initialize();   // "W-O-R-D": piece k on tile k, surplus pieces dropped
    Play3StepAnimation();
}

IInfoView* DailyPuzzleInfoViewFactory::Spawn(Engine::RectTransform* parent) {
    // A null parent is passed on as a null game object, so the view can be requested without a
    // parent.
    return K::ObjectFactory<DailyPuzzleInfoView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void DailyPuzzleInfoViewFactory::Despawn(IInfoView* view) {
    // The cast filters out null and views of another type. The game object is destroyed, not just
    // the component, so the popup's whole hierarchy goes with it.
    if (auto* v = dynamic_cast<DailyPuzzleInfoView*>(view)) Engine::Destroy(v->GameObject());
}

void DailyPuzzleInfoViewController::Initialize() {
    ContextExtensions::FollowEvent<DailyPuzzleInfoPopupSignal>(this, KELVAR_BIND(this, HandleTutorialSignal), 0);
}

void DailyPuzzleInfoViewController::Dismiss() {
    try {
        // Names the same signal and handler as the subscription in Initialize; the two must be
        // changed together. A standard exception is logged and goes no further, so it cannot
        // interrupt whoever dismisses the controller.
        KelvarExtensions::TryUnfollowEvent<DailyPuzzleInfoPopupSignal>(this, KELVAR_BIND(this, HandleTutorialSignal));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[DailyPuzzleInfoViewController] ") + e.what());
    }
}

void DailyPuzzleInfoViewController::HandleTutorialSignal(DailyPuzzleInfoPopupSignal& signal) {
    // The view is used below without a null check, so that line relies on ShowInfo returning true
    // only when a view is up. forceReplay is handed over together with the seen key.
    if (!ShowInfo(SeenKey, signal.forceReplay)) return;
    // Runs after ShowInfo because it needs the view's title label; an empty titleKey leaves the
    // title as it is.
    if (!signal.titleKey.empty() && view->Title()) view->Title()->SetText(Localization::GetText(signal.titleKey));
}

// Type descriptions of DailyPuzzleInfo.h.
LEXORA_TYPE(DailyPuzzleInfoView, "DailyPuzzleInfoView") { t.Base<InfoView>(); }
LEXORA_TYPE(DailyPuzzleInfoViewController, "DailyPuzzleInfoViewController") {
    t.Base<Quenor::Kelvar::ViewController<IInfoView>>();
}
LEXORA_TYPE(DailyPuzzleInfoViewFactory, "DailyPuzzleInfoViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<IInfoView>>(); }
