// The controller of an info page that opens by itself once and again when a replay is asked for: its
// "seen" flag is stored under the page's key; a tap on the backdrop completes the steps, then closes.
#pragma once

#include "game/ui/widgets/InfoView.h"
#include "game/ui/widgets/PlainViewController.h"

class SeenOnceInfoController : public PlainViewController<IInfoView> {
public:
    bool Showing() const { return _showing; }

protected:
    // Opens the page unless it was seen and no replay is asked for; true when it is open.
    bool ShowInfo(const char* seenKey, bool forceReplay);
    // How the page goes once its steps are done: at once unless the page animates its close.
    virtual void CloseView() { CloseImmediately(); }

private:
    void OnBackdrop();
    void Closed();
    bool _showing = false;
    bool _fadeAttached = false;
};
