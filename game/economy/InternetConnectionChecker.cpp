/*
 * Keeps a cached reachability flag with a timer that runs while the device is offline, and opens
 * the info box that tells the player so. Each check compares the new state with the cached one, so
 * listeners hear of changes only. Showing the box triggers a check, which starts the rechecks if
 * the network is gone.
 */
#include "game/economy/InternetConnectionChecker.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/ui/widgets/InfoBox.h"
#include "game/ui/widgets/RectTransformUtilities.h"

InternetConnectionChecker::InternetConnectionChecker(float recheckTimeSeconds) : _recheckTimeSeconds(recheckTimeSeconds) {
    CheckInternetConnection();
}

InternetConnectionChecker::~InternetConnectionChecker() { StopCheckInternetConnection(); }

void InternetConnectionChecker::CheckInternetConnection() {
    const bool reachable = Engine::Application::InternetReachability() != Engine::NetworkReachability::NotReachable;
    // The flag starts false and no listener is set during the constructor's check, so that first
    // result reaches nobody through the callback.
    if (reachable != _hasInternetConnection) {
        _hasInternetConnection = reachable;
        if (OnConnectionStatusChanged) OnConnectionStatusChanged(reachable);
    }
    if (reachable) return;
    // Killing the pending call first leaves one recheck at a time; a check made while offline
    // restarts the wait.
    StopCheckInternetConnection();
    _recheckTween = Engine::Tweens::DelayedCall(_recheckTimeSeconds, [this] { CheckInternetConnection(); }, true);
}

bool InternetConnectionChecker::HasInternetConnection() {
    CheckInternetConnection();
    return _hasInternetConnection;
}

void InternetConnectionChecker::StopCheckInternetConnection() {
    if (_recheckTween.IsActive()) _recheckTween.Kill();
}

float NoInternetMessage::OffsetFor(float itemY, float itemHeight) {
    // Only the sign of itemY counts, and 0 belongs to the upper half: height 100 gives -60 at
    // itemY 200 and +60 at -200.
    const float side = itemY >= 0 ? 1.0f : -1.0f;
    return -side * (10 + itemHeight / 2);
}

bool NoInternetMessage::Show(InfoBoxSmallPool& pool, Engine::GameObject* page, Engine::RectTransform* item,
                             InternetConnectionChecker* checker) {
    if (!ShowText(pool, page, item, "InternetConnectionRequired")) return false;
    if (checker) checker->CheckInternetConnection();
    return true;
}

void NoInternetMessage::Return() {
    if (_open) _open->Close();
}

bool NoInternetMessage::ShowText(InfoBoxSmallPool& pool, Engine::GameObject* page, Engine::RectTransform* item, const char* textKey) {
    if (_open || !page || !item) return false;
    InfoBoxSmall* box = pool.Spawn(page);
    if (!box) return false;
    box->GameObject()->SetAsLastSibling();
    _open = box;
    const Engine::Vector3 at = item->GameObject()->Position();
    box->SetBehaviour(InfoBoxBehaviour(::AutoCloseOnClick::NotOnInfoBox, 3.0f));
    // Closing frees the slot for the next box; the callback holds this and the pool by reference,
    // so both must outlive the open box.
    box->SetCloseAction([this, &pool, box] {
        _open = nullptr;
        pool.Despawn(box);
    });
    // Measured from the page's centre, so the box sits towards the middle of the screen.
    const Engine::Rect itemRect = RectTransformUtilities::GetWorldRect(item);
    const Engine::Rect pageRect = RectTransformUtilities::GetWorldRect(Engine::RectTransform::Of(page));
    const float y = (itemRect.y + itemRect.height / 2) - (pageRect.y + pageRect.height / 2);
    box->SetAlignment(Quenor::Ostrel::Localization::GetText(textKey), at, OffsetFor(y, item->GetRect().height));
    box->Open();
    return true;
}
