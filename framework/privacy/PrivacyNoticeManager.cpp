/*
 * Opens the privacy notice, waits until it is closed and remembers that it was seen. NoticeRoutine
 * opens the popup and then polls InfoPopup, which turns null as soon as ClosePopup drops the
 * shared weak reference or the object is destroyed.
 */
#include "framework/privacy/PrivacyNoticeManager.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/core/DeveloperData.h"
#include "framework/core/Log.h"
#include "framework/core/ResourceData.h"
#include "framework/core/RoutineRunner.h"
#include "framework/privacy/DefaultPrivacyPopup.h"
#include "framework/privacy/PopupSupport.h"

namespace Quenor::Ostrel::Privacy::Internal {

namespace {

// Weak, so this reference does not keep the popup alive.
std::weak_ptr<Engine::GameObject>& Popup() {
    static std::weak_ptr<Engine::GameObject> popup;
    return popup;
}

Engine::Routine NoticeRoutine(bool forced) {
    // A forced ask shows the notice even when it was seen before.
    if (PrivacyNoticeManager::InfoPopupSeen() && !forced) co_return;
    PrivacyNoticeManager::OpenPopup();
    if (!PrivacyNoticeManager::InfoPopup()) {
        Log::Error("PRV", "Privacy notice could not be opened");
        co_return;
    }
    Engine::WaitUntil closed{[] { return PrivacyNoticeManager::InfoPopup() == nullptr; }};
    co_await closed;
}

}  // namespace

Engine::RoutineHandle PrivacyNoticeManager::AskConsentAsync(bool forced) { return RoutineRunner::Invoke(NoticeRoutine(forced)); }

void PrivacyNoticeManager::OpenPopup() {
    // One popup at a time: a second call leaves the open one alone.
    if (InfoPopup()) return;
    PrivacyTemplates::Register();
    auto developer = DeveloperData::Instance();
    auto resources = ResourceData::Instance();
    Engine::GameObject* popup = InstantiatePopup(developer ? developer->CustomPrivacyPopup : std::string(),
                                                 resources ? resources->PrivacyPopup : std::string());
    Popup() = popup ? Engine::WeakOf(popup) : std::weak_ptr<Engine::GameObject>();
}

void PrivacyNoticeManager::ClosePopup() {
    Engine::GameObject* popup = InfoPopup();
    if (!popup) return;
    // Marked on closing, not on opening, so a notice cut off by the app's end is shown again next
    // time.
    SetInfoPopupSeen(true);
    // Dropped before the delayed destruction, which lets the waiting routine go on without waiting
    // for the object to disappear.
    Popup().reset();
    std::weak_ptr<Engine::GameObject> weak = Engine::WeakOf(popup);
    // Captures a weak reference because the object may be gone by the time this runs.
    RoutineRunner::InvokeAfterSecondsRealtime([weak] {
        if (auto object = weak.lock()) Engine::Destroy(object.get());
    });
}

bool PrivacyNoticeManager::InfoPopupSeen() { return Engine::PlayerPrefs::GetInt(INFO_POPUP_SEEN_KEY) == 1; }
void PrivacyNoticeManager::SetInfoPopupSeen(bool seen) { Engine::PlayerPrefs::SetInt(INFO_POPUP_SEEN_KEY, seen ? 1 : 0); }

Engine::GameObject* PrivacyNoticeManager::InfoPopup() {
    auto popup = Popup().lock();
    // An object can still be referenced after its destruction, so both are checked.
    return popup && !popup->IsDestroyed() ? popup.get() : nullptr;
}

void PrivacyNoticeManager::Reset() { Popup().reset(); }

}  // namespace Quenor::Ostrel::Privacy::Internal
