/*
 * Links the stored flag, the view and a single backdrop subscription: ShowInfo subscribes
 * OnBackdrop, which passes taps to the view, and the view calls Closed when the page may go.
 */
#include "game/ui/widgets/SeenOnceInfoController.h"

#include "architecture/Delegate.h"
#include "architecture/view/Button.h"
#include "game/core/data/PersistentDataService.h"
#include "game/ui/widgets/Fade.h"

bool SeenOnceInfoController::ShowInfo(const char* seenKey, bool forceReplay) {
    if (!forceReplay && PersistentDataService::GetBool(seenKey)) return false;
    Open(true, 0);
    if (!view) return false;
    // Stored only once a view exists, so a failed opening doesn't count as seen.
    PersistentDataService::SetBool(seenKey, true);
    _showing = true;
    view->Initialize();
    ::Fade* fade = view->GetFade();
    // Subscribing twice would handle one tap twice.
    if (fade && fade->button && !_fadeAttached) {
        fade->button->ButtonClickEvent += KELVAR_BIND(this, OnBackdrop);
        _fadeAttached = true;
    }
    return true;
}

void SeenOnceInfoController::OnBackdrop() {
    if (!view || !_showing) return;
    view->OnScreenClick([this] { Closed(); });
}

void SeenOnceInfoController::Closed() {
    _showing = false;
    // Unsubscribed before CloseView, while the fade can still be reached.
    if (view)
        if (::Fade* fade = view->GetFade(); fade && fade->button && _fadeAttached) fade->button->ButtonClickEvent -= KELVAR_BIND(this, OnBackdrop);
    _fadeAttached = false;
    CloseView();
}
