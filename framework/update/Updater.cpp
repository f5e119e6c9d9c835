/*
 * Decides whether the app has just been updated or should ask the player to update, and opens the
 * matching popup. Init stores a first version, checks once and registers the listeners that bring
 * control back later. CheckUpdate either records a changed version and tells the update listeners,
 * or follows the remote setting to a flexible or immediate popup. OpenPopup picks the template and
 * creates it, and the buttons lead to ForceUpdatePanel, which opens the store or destroys the
 * popup. The run's state is kept in one static structure.
 */
#include "framework/update/Updater.h"

#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "framework/ads/DezSafeAreaAdjuster.h"
#include "framework/core/DeveloperData.h"
#include "framework/core/Initializer.h"
#include "framework/core/Localization.h"
#include "framework/core/Log.h"
#include "framework/core/NativeData.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/ResourceData.h"
#include "framework/core/UIElements.h"
#include "framework/core/UiBuilders.h"
#include "framework/core/URLOpener.h"
#include "framework/user/UserData.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

using Engine::Color;
using Engine::Vector2;

struct UpdaterState {
    // Weak, so this state does not keep a popup alive after it has been closed.
    std::weak_ptr<Engine::GameObject> popup;
    // Set when a popup opens and not cleared when it closes, so there is at most one popup until
    // Reset.
    bool opened = false;
    ListenerDelegate<> updateCompleted;
    bool versionChanged = false;
};

UpdaterState& S() {
    // Built on first use, so it does not depend on the order in which other static objects are set
    // up.
    static UpdaterState state;
    return state;
}

// The variable exists for its side effect: the registration happens during static initialisation,
// and the initializer can then find Init by these two names.
const bool registered = [] {
    Initializer::Provide("Quenor.Ostrel.Updater", "Init", &Updater::Init);
    return true;
}();

class PanelClick : public Engine::Component, public Engine::IPointerClickHandler {
public:
    std::function<void()> onClick;
    void OnPointerClick(Engine::PointerEventData&) override {
        if (onClick) onClick();
    }
};

using UiBuilders::Hex;
using UiBuilders::Label;

Engine::RectTransform* Centred(Engine::RectTransform* r, Vector2 size, Vector2 position) { return UiBuilders::Placed(r, size, position); }

// The framework's update popups: a card on a dimmed screen, kept inside the safe area and above the
// banner strip; the flexible one has a "Not now" under its update button.
void BuildPopup(Engine::GameObject& root, bool flexible) {
    auto* full = Engine::RectTransform::Ensure(&root);
    // Anchors at opposite corners with a zero size delta stretch the root over its whole parent.
    full->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    full->SetSizeDelta(Vector2(0, 0));
    root.AddComponent<Engine::Image>()->SetColor(Hex(0x0D141D, 0.72f));   // keeps the game's taps off
    root.AddComponent<DezSafeAreaAdjuster>();
    auto* panel = root.AddComponent<ForceUpdatePanel>();

    // Positions are measured down from the card's top edge. At 780 the top is 390, so the update
    // button is centred at -130 and the close button at -280, ending 60 above the bottom. At 660
    // the top is 330 and the update button at -190 ends 72 above the bottom.
    const float height = flexible ? 780 : 660;
    Engine::RectTransform* card = Centred(UiBuilders::Child("Card", &root), {860, height}, {0, 0});
    UiBuilders::Panel(card->GameObject(), Hex(0xFFFDF8), 1.2f);
    const float top = height / 2;
    auto* title = Label(card->GameObject(), "Title", {760, 90}, {0, top - 110}, 60, Hex(0x2B2B2B), "UpdatePopupTitle");
    title->SetBold(true);
    Label(card->GameObject(), "Message", {720, 220}, {0, top - 300}, 42, Hex(0x5A6472),
          flexible ? "UpdatePopupFlexible" : "UpdatePopupImmediate");

    Engine::RectTransform* update = Centred(UiBuilders::Child("UpdateButton", card->GameObject()), {560, 136}, {0, top - 520});
    UiBuilders::Panel(update->GameObject(), Hex(0x2F7F86), 1.0f);
    Label(update->GameObject(), "Label", {520, 120}, {0, 0}, 52, Hex(0xFFFDF8), "UpdatePopupButton")->SetBold(true);
    auto* updateClick = update->GameObject()->AddComponent<PanelClick>();
    // The raw pointer is good for as long as the button can be clicked: the panel sits on the root
    // above it, and both go together.
    updateClick->onClick = [panel] { panel->OpenStorePage(); };
    panel->_updateButton = updateClick;

    if (flexible) {
        Engine::RectTransform* later = Centred(UiBuilders::Child("CloseButton", card->GameObject()), {400, 100}, {0, top - 670});
        // Nearly transparent, it gives the text button a graphic over its full 400 by 100 area to
        // receive taps.
        later->GameObject()->AddComponent<Engine::Image>()->SetColor(Color(1, 1, 1, 0.001f));
        Label(later->GameObject(), "Label", {400, 100}, {0, 0}, 44, Hex(0x8A94A6), "UpdatePopupLater");
        auto* closeClick = later->GameObject()->AddComponent<PanelClick>();
        closeClick->onClick = [panel] { panel->Close(); };
        panel->_closeButton = closeClick;
    }
}

Engine::GameObject* Instantiate(const std::string& name) {
    // Registers the built-in templates on demand, so the popup does not rely on someone having
    // called this earlier. A name that is still unknown throws, and OpenPopup catches that.
    Updater::RegisterTemplates();
    Engine::GameObject* original = Engine::Templates::Get(name);
    if (!original) throw std::runtime_error("The UI template '" + name + "' is missing");
    // A template with its own canvas is created without a parent; the others need the shared
    // canvas to be drawn.
    const bool ownCanvas = original->GetComponent<Engine::Canvas>() != nullptr;
    return Engine::Templates::Instantiate(name, ownCanvas ? nullptr : UIElements::CanvasTransform());
}

}  // namespace

void Updater::RegisterTemplates() {
    // A template already registered under this name is kept, which also makes repeated calls
    // harmless.
    if (!Engine::Templates::Exists(IMMEDIATE_TEMPLATE))
        Engine::Templates::Register(IMMEDIATE_TEMPLATE, [](Engine::GameObject& root) { BuildPopup(root, false); });
    if (!Engine::Templates::Exists(FLEXIBLE_TEMPLATE))
        Engine::Templates::Register(FLEXIBLE_TEMPLATE, [](Engine::GameObject& root) { BuildPopup(root, true); });
}

void Updater::Init() {
    // This must come before CheckUpdate, where a missing version would read as empty and count as
    // an update. If the game had stored 1.3 and the app is 1.4, then 1.3 is saved and the update
    // is noticed; on a new install 1.4 is saved and nothing has changed.
    if (!Engine::PlayerPrefs::HasKey(VERSION_KEY)) {
        const std::string game = Engine::PlayerPrefs::GetString(GAME_VERSION_KEY);
        Engine::PlayerPrefs::SetString(VERSION_KEY, game.empty() ? Engine::Application::Version() : game);
    }
    CheckUpdate();
    // The check above ends early while no fetch has succeeded for this version, so it is repeated
    // after a fetch.
    RemoteConfigManager::AddFetchListener(Listener<>(&Updater::CheckUpdate, "CheckUpdate"));
    // Read once, at this point: a value fetched later does not add the listener until Init runs
    // again.
    if (RemoteConfigManager::GetBoolValue(LAST_LEVEL_UPDATE_KEY, false))
        UserData::AddLastLevelReachedListener(Listener<>(&Updater::OnLastLevelReached, "OnLastLevelReached"));
}

bool Updater::IsFirstLaunchAfterUpdate() { return S().versionChanged; }
void Updater::AddUpdateListener(Listener<> action) { S().updateCompleted.Add(std::move(action)); }
void Updater::RemoveUpdateListener(const Listener<>& action) { S().updateCompleted.Remove(action); }

void Updater::CheckUpdate() {
    const std::string version = Engine::Application::Version();
    // Without a successful fetch by this very version neither branch runs, so settings fetched by
    // an older version cannot open a popup, and the version change waits too.
    if (RemoteConfigManager::LastSuccessfulFetchVersion() != version) return;
    const bool changed = version != Engine::PlayerPrefs::GetString(VERSION_KEY);
    // A change seen earlier in the run stays seen: the later check finds the stored version equal.
    S().versionChanged = S().versionChanged || changed;
    if (changed) {
        // Stored before the listeners run, so a check started by one of them finds equal versions
        // and does not announce the update twice. The return means that this call opens no popup;
        // a later check in the same run still can.
        Engine::PlayerPrefs::SetString(VERSION_KEY, version);
        ListenerControlExtensions::SafeInvoke(S().updateCompleted);
        return;
    }
    // 2 asks for the immediate popup and 1 for the flexible one; any other value, including the
    // default 0, opens none.
    switch (RemoteConfigManager::GetIntValue(FORCE_UPDATE_KEY, 0)) {
        case 2: StartUpdateImmediate(); break;
        case 1: StartUpdateFlexible(); break;
        default: break;
    }
}

void Updater::OnLastLevelReached() {
    // The answer comes through a callback, so the popup opens when availability is known, and not
    // at all if no update is reported.
    NativeData::GetIsUpdateAvailableAsync(Listener<bool>([](bool available) {
        if (available) StartUpdateImmediate();
    }));
}

void Updater::StartUpdateFlexible() {
    OpenPopup(UpdateType::Flexible);
    Log::Info(TAG, "Flexible update started");
}

void Updater::StartUpdateImmediate() {
    OpenPopup(UpdateType::Immediate);
    Log::Info(TAG, "Immediate update started");
}

void Updater::OpenPopup(UpdateType type) {
    if (S().opened) return;
    const auto developer = DeveloperData::Instance();
    // A custom name wins for both kinds. Otherwise an immediate request takes the name from the
    // resources if it is not empty, else the built-in one, and a flexible request takes the
    // built-in flexible one.
    const std::string custom = developer ? developer->CustomUpdatePopup : std::string();
    // Without a custom popup a flexible request opens ours, so it is not lost.
    const std::string name = !custom.empty() ? custom : type == UpdateType::Immediate ? [] {
        const auto resources = ResourceData::Instance();
        return resources && !resources->ForceUpdateImmediate.empty() ? resources->ForceUpdateImmediate : std::string(IMMEDIATE_TEMPLATE);
    }() : std::string(FLEXIBLE_TEMPLATE);
    // A missing template is logged and not passed on to the caller. The opened flag is set after
    // the creation, so a failed attempt leaves it false and a later request may try again.
    try {
        Engine::GameObject* popup = Instantiate(name);
        S().popup = Engine::WeakOf(popup);
        S().opened = true;
    } catch (const std::exception& e) {
        Log::Error(TAG, std::string("The update popup could not be opened: ") + e.what());
    }
}

Engine::GameObject* Updater::UpdatePopup() {
    auto popup = S().popup.lock();
    // The lock can still succeed for a destroyed object that something else holds, so that state
    // is checked as well; callers get null in both cases.
    return popup && !popup->IsDestroyed() ? popup.get() : nullptr;
}

// Clears the update listeners and the flags together, but does not destroy a popup that is still
// on screen.
void Updater::Reset() { S() = UpdaterState{}; }

void ForceUpdatePanel::OpenStorePage() {
    const std::string url = NativeData::StoreURL();
    if (url.empty()) {
        Log::Warning(Updater::TAG, "The store address is empty; nothing opened");
        return;
    }
    URLOpener::Open(url);
}

// The panel sits on the popup's root, so destroying its object takes the dimmed background and the
// card with it.
void ForceUpdatePanel::Close() { Engine::Destroy(GameObject()); }

}  // namespace Quenor::Ostrel

// Type descriptions of Updater.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(ForceUpdatePanel, "Quenor.Ostrel.ForceUpdatePanel") { t.Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel
