// The main menu's popup queue: the popups that greet the player open one at a time, lowest
// priority number first, each after the previous one reports its close.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"

class MenuStartStream;
class MenuPopupClosedSignal;

class MenuPopupCommand {
public:
    MenuPopupCommand(std::string popupId_, int priority_, std::function<void()> openAction_,
                     std::function<void()> closeCallback_ = nullptr)
        : popupId(std::move(popupId_)), priority(priority_), openAction(std::move(openAction_)),
          closeCallback(std::move(closeCallback_)) {}

    std::string popupId;
    int priority = 0;
    std::function<void()> openAction;      // may be empty: the command then only waits for its close
    std::function<void()> closeCallback;   // may be empty
};

class MenuPopupQueueCoordinator : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
public:
    void Initialize() override;
    void Dismiss() override;

    void StartQueueSession(std::shared_ptr<MenuStartStream> stream, std::function<void()> onComplete);
    void InvalidateCurrentSession();
    void ClearQueue();
    void EnqueuePopup(std::shared_ptr<MenuPopupCommand> command);
    void ProcessQueue();
    int GetQueueCount() const { return static_cast<int>(_pendingPopups.size()); }
    bool IsProcessing() const { return _isProcessing; }

    void OnPopupClosed(MenuPopupClosedSignal& signal);

private:
    void ProcessNextPopup();
    void CompleteQueueSession();

    std::vector<std::shared_ptr<MenuPopupCommand>> _pendingPopups;
    std::shared_ptr<MenuPopupCommand> _currentPopup;
    bool _isProcessing = false;
    std::function<void()> _onAllPopupsComplete;
    std::shared_ptr<MenuStartStream> _currentStream;
    bool _following = false;
};

LEXORA_DECLARE_TYPE(MenuPopupCommand);
LEXORA_DECLARE_TYPE(MenuPopupQueueCoordinator);
