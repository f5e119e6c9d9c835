/*
 * Shows the three heritage tutorial steps, either once on their own or again on request, and
 * grants the first rubies with the first showing. A first showing starts from the menu start
 * stream or from a signal, and both ways check the same stored key. OpenPages then sets up the
 * view and listens for backdrop taps, and the view calls Closed when it is finished. Closed either
 * passes the menu queue's turn on to the ruby claim popup or, after a replay, reports the popup as
 * closed.
 */
#include "game/museum/heritage/HeritageInfoPages.h"

#include <exception>
#include <string>

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Localization.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/core/services/MenuPopupQueueCoordinator.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/museumkit/SeparatorTitle.h"
#include "game/economy/CurrencyInfo.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using K::ContextExtensions;
using Quenor::Ostrel::Localization;

namespace {
// Stored on the device across sessions. Renaming it would make the pages new to every player and
// grant the first rubies again.
constexpr const char* SeenKey = "HeritageInfoSeen";
}

// Runs at each opening, so the texts follow the current language and the steps play from the
// start. Missing widgets are skipped one by one.
void HeritageInfoView::Initialize() {
    if (_title) _title->SetText(Localization::GetText("Heritage"));
    if (_firstStep && _firstStep->Text()) _firstStep->Text()->SetText(Localization::GetText("HeritageTutorialInfo1"));
    if (_secondStep && _secondStep->Text()) _secondStep->Text()->SetText(Localization::GetText("HeritageTutorialInfo2"));
    if (_thirdStep && _thirdStep->Text()) _thirdStep->Text()->SetText(Localization::GetText("HeritageTutorialInfo3"));
    if (_tapToContinueText) _tapToContinueText->SetText(Localization::GetText("TapToContinue"));
    if (letterTiles) letterTiles->Initialize();   // "W-O-R-D": one piece per tile
    Play3StepAnimation();
}

IInfoView* HeritageInfoViewFactory::Spawn(Engine::RectTransform* parent) {
    return K::ObjectFactory<HeritageInfoView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void HeritageInfoViewFactory::Despawn(IInfoView* view) {
    if (auto* v = dynamic_cast<HeritageInfoView*>(view)) Engine::Destroy(v->GameObject());
}

// The priority sets this handler's place in the menu start stream, and HandleMenuStart gives the
// same value to the queued popup.
void HeritageInfoViewController::Initialize() {
    ContextExtensions::FollowEvent<HeritageInfoPopupSignal>(this, KELVAR_BIND(this, OnSignal));
    ContextExtensions::FollowStream<MenuStartStream>(this, KELVAR_BIND(this, HandleMenuStart), Priority);
}

// Each unfollow has its own try block, so a failure in the first is logged and the second still
// runs.
void HeritageInfoViewController::Dismiss() {
    try {
        KelvarExtensions::TryUnfollowEvent<HeritageInfoPopupSignal>(this, KELVAR_BIND(this, OnSignal));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("HeritageInfo: ") + e.what());
    }
    try {
        KelvarExtensions::TryUnfollowStream<MenuStartStream>(this, KELVAR_BIND(this, HandleMenuStart));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("HeritageInfo: ") + e.what());
    }
}

// Every path ends the stream exactly once, since the menu start waits for that.
void HeritageInfoViewController::HandleMenuStart(MenuStartStream& stream) {
    if (!_heritageService || !_heritageService->IsArtifactActive()) {
        stream.End();
        return;
    }
    // Without a queue the pages open directly, after the stream has ended.
    if (!stream.useQueueSystem || !stream.queueCoordinator) {
        stream.End();
        RunCommand();
        return;
    }
    // The command is queued before the stream ends, so the popup is already in line when the menu
    // start goes on. The seen key is checked only when its turn comes.
    stream.queueCoordinator->EnqueuePopup(std::make_shared<MenuPopupCommand>(PopupId, Priority, [this] { RunCommand(); }));
    stream.End();
}

void HeritageInfoViewController::RunCommand() {
    if (PersistentDataService::GetBool(SeenKey)) {
        // Nothing to show: the queue moves on.
        auto closed = std::make_shared<MenuPopupClosedSignal>();
        closed->popupId = PopupId;
        ContextExtensions::SendEvent(this, closed);
        return;
    }
    // The grant relies on the key check above: OpenPages stores the key, and from then on this
    // point is not reached.
    GrantFirstRubies();
    OpenPages(false, "");
}

void HeritageInfoViewController::OnSignal(HeritageInfoPopupSignal& signal) {
    // A replay skips the key check and grants nothing, so it can be repeated freely.
    if (signal.forceReplay) {
        OpenPages(true, signal.titleKey);
        return;
    }
    // Pages already seen stay closed here without a closed signal, unlike in RunCommand, where a
    // queue may be waiting.
    if (PersistentDataService::GetBool(SeenKey)) return;
    GrantFirstRubies();
    OpenPages(false, signal.titleKey);
}

void HeritageInfoViewController::GrantFirstRubies() {
    // Only the configured amount is added: rubies the player already holds (codes, missions) stay.
    const std::shared_ptr<InitialCurrencyConfig> config = RCService::GetInitialCurrencyConfig();
    // A missing configuration counts as 0, and nothing is then added or logged.
    const int amount = config ? config->rubyAmount : 0;
    if (!_playerInventory || amount <= 0) return;
    _playerInventory->AddCurrency<Ruby>(amount, "first_open");
    Quenor::Ostrel::Analytics::LogGameCurrencyChangeEvent("HeritageInfo", "Ruby", amount, _playerInventory->GetCurrency<Ruby>(),
                                                          "Heritage_Initial_Ruby");
}

void HeritageInfoViewController::OpenPages(bool replay, const std::string& titleKey) {
    Open(true, 0);
    if (!view) return;
    isReplay = replay;
    _showing = true;
    // Stored at opening rather than at closing, so leaving the game halfway through still counts
    // as seen.
    if (!replay) PersistentDataService::SetBool(SeenKey, true);
    view->Initialize();
    // Has to follow Initialize, which writes the default title and would overwrite this one.
    if (!titleKey.empty() && view->Title()) view->Title()->SetText(Localization::GetText(titleKey));
    ::Fade* fade = view->GetFade();
    // The flag prevents a second subscription if the pages open again before Closed has run.
    if (fade && fade->button && !_fadeAttached) {
        fade->button->ButtonClickEvent += KELVAR_BIND(this, OnBackdrop);
        _fadeAttached = true;
    }
}

// The view decides what a tap does; Closed runs only when the view calls back. Taps after that are
// ignored, because _showing is then false.
void HeritageInfoViewController::OnBackdrop() {
    if (!view || !_showing) return;
    view->OnScreenClick([this] { Closed(); });
}

void HeritageInfoViewController::Closed() {
    _showing = false;
    // Read before the reset in the next line, as it chooses the path below.
    const bool firstShowing = !isReplay;
    isReplay = false;
    if (view)
        if (::Fade* fade = view->GetFade(); fade && fade->button && _fadeAttached) {
            fade->button->ButtonClickEvent -= KELVAR_BIND(this, OnBackdrop);
            _fadeAttached = false;
        }
    if (firstShowing) {
        // The menu queue's turn ends when the first rubies' claim has closed, not under it.
        auto claim = std::make_shared<OpenHeritageInitialCurrencyClaimPopupSignal>();
        // The claim popup receives the queue's popup id, and no closed signal is sent here, so the
        // turn stays taken until the claim is over.
        claim->menuPopupId = PopupId;
        ContextExtensions::SendEvent(this, claim);
        CloseImmediately();
        return;
    }
    CloseImmediately();
    auto closed = std::make_shared<MenuPopupClosedSignal>();
    // A replay has no claim to wait for, so the popup is reported as closed right after it closes.
    closed->popupId = PopupId;
    ContextExtensions::SendEvent(this, closed);
}

// Type descriptions of HeritageInfoPages.h.
LEXORA_TYPE(HeritageInfoView, "HeritageInfoView") { t.Base<InfoView>(); }
LEXORA_TYPE(HeritageInfoViewController, "HeritageInfoViewController") {
    t.Base<Quenor::Kelvar::ViewController<IInfoView>>();
    // Marked with false and tested for null in HandleMenuStart: without the service the pages do
    // not open at menu start, though a signal can still open them.
    LEXORA_FIELD(_heritageService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_playerInventory).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
// Registered under the general info view interface, the one the controller is built on.
LEXORA_TYPE(HeritageInfoViewFactory, "HeritageInfoViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<IInfoView>>(); }
