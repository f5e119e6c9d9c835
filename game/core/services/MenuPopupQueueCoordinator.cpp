/*
 * Runs the menu's popups as a session. StartQueueSession empties the queue and stores the stream
 * and the completion callback, so popups are enqueued after it, and ProcessQueue then opens the
 * first. From there each matching MenuPopupClosedSignal moves the queue on, until it is empty and
 * the callback runs. _currentPopup is the popup waiting for its close, and _isProcessing is true
 * while there is one.
 */
#include "game/core/services/MenuPopupQueueCoordinator.h"

#include <algorithm>
#include <exception>

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "engine/core/TypeRegistry.h"

using Engine::Debug;
using Quenor::Kelvar::ContextExtensions;

namespace {
// Rethrows the exception to read its text, which also covers types not derived from
// std::exception. The pointer must not be null, so it is called with std::current_exception()
// inside a catch block.
std::string What(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return x.what();
    } catch (...) {
        return "unknown error";
    }
}
}  // namespace

void MenuPopupQueueCoordinator::Initialize() {
    _pendingPopups.clear();
    _currentPopup.reset();
    _isProcessing = false;
    ContextExtensions::FollowEvent<MenuPopupClosedSignal>(this, KELVAR_BIND(this, OnPopupClosed));
    _following = true;
}

void MenuPopupQueueCoordinator::Dismiss() {
    if (_following) {
        // Cleared before the attempt, so a second Dismiss does not unfollow again even if this one
        // throws.
        _following = false;
        try {
            ContextExtensions::UnfollowEvent<MenuPopupClosedSignal>(this, KELVAR_BIND(this, OnPopupClosed));
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Error unsubscribing from menu popup events: ") + e.what());
        }
    }
    // The session's stream holds this coordinator: a session left open would keep both alive.
    InvalidateCurrentSession();
}

void MenuPopupQueueCoordinator::StartQueueSession(std::shared_ptr<MenuStartStream> stream, std::function<void()> onComplete) {
    // Drops the previous session's popups and callback, so the old callback never runs. With
    // _currentPopup empty, a late close signal from an old popup is ignored.
    ClearQueue();
    _currentStream = std::move(stream);
    _onAllPopupsComplete = std::move(onComplete);
    _isProcessing = false;
}

void MenuPopupQueueCoordinator::InvalidateCurrentSession() {
    _currentStream.reset();
    ClearQueue();
}

// Leaves _currentStream in place. Since the callback is gone, completing the queue after this
// calls nothing.
void MenuPopupQueueCoordinator::ClearQueue() {
    _pendingPopups.clear();
    _currentPopup.reset();
    _onAllPopupsComplete = nullptr;
    _isProcessing = false;
}

void MenuPopupQueueCoordinator::EnqueuePopup(std::shared_ptr<MenuPopupCommand> command) {
    if (!command) {
        Debug::LogWarning("Attempted to enqueue null menu popup command");
        return;
    }
    // An ID may be current or waiting just once, because close signals are matched by ID alone.
    // After its popup has closed, the same ID can be enqueued again.
    if (_currentPopup && _currentPopup->popupId == command->popupId) {
        Debug::LogWarning("Menu popup with ID " + command->popupId + " is already being processed");
        return;
    }
    for (const auto& waiting : _pendingPopups)
        if (waiting->popupId == command->popupId) {
            Debug::LogWarning("Menu popup with ID " + command->popupId + " is already in queue");
            return;
        }
    // Priorities 2, 1, 2 end up as 1, 2, 2. The open popup is no longer in this list, so a lower
    // number added later waits for it to close.
    _pendingPopups.push_back(std::move(command));
    // Stable: popups of equal priority open in the order they were enqueued.
    std::stable_sort(_pendingPopups.begin(), _pendingPopups.end(),
                     [](const auto& a, const auto& b) { return a->priority < b->priority; });
}

void MenuPopupQueueCoordinator::ProcessQueue() {
    if (_isProcessing) {
        Debug::LogWarning("Menu popup queue is already processing");
        return;
    }
    // An empty queue completes at once, so the session's callback still runs when there is nothing
    // to show.
    if (!_pendingPopups.empty()) ProcessNextPopup();
    else CompleteQueueSession();
}

void MenuPopupQueueCoordinator::ProcessNextPopup() {
    while (!_pendingPopups.empty()) {
        // The local copy keeps the command alive while openAction runs, even if the popup closes
        // during that call and _currentPopup is reset.
        auto command = _pendingPopups.front();
        _pendingPopups.erase(_pendingPopups.begin());
        _currentPopup = command;
        _isProcessing = true;
        if (!command->openAction) return;
        try {
            command->openAction();
            return;
        } catch (...) {
            // A popup that fails to open would never report a close, so the loop goes on to the
            // next one. The failed popup's closeCallback is not run.
            Debug::LogError("Error executing menu popup " + command->popupId + ": " + What(std::current_exception()));
            _currentPopup.reset();
            _isProcessing = false;
        }
    }
    CompleteQueueSession();
}

void MenuPopupQueueCoordinator::OnPopupClosed(MenuPopupClosedSignal& signal) {
    if (!_currentPopup || _currentPopup->popupId != signal.popupId) return;
    // Holds the command while its own callback runs, since a callback that clears the queue would
    // otherwise destroy the function being executed.
    auto current = _currentPopup;
    if (current->closeCallback) {
        try {
            current->closeCallback();
        } catch (...) {
            Debug::LogError("Error executing close callback for " + current->popupId + ": " + What(std::current_exception()));
        }
    }
    _currentPopup.reset();
    _isProcessing = false;
    ProcessNextPopup();
}

void MenuPopupQueueCoordinator::CompleteQueueSession() {
    _isProcessing = false;
    _currentPopup.reset();
    // The local pointer keeps the stream alive until the callback has returned. A moved-from
    // std::function has an unspecified value, hence the explicit nullptr below.
    auto stream = std::move(_currentStream);
    auto callback = std::move(_onAllPopupsComplete);
    _currentStream.reset();
    _onAllPopupsComplete = nullptr;
    // Cleared before the callback runs, so a session the callback starts is not wiped afterwards.
    if (stream && callback) {
        try {
            callback();
        } catch (...) {
            Debug::LogError("Error executing queue completion callback: " + What(std::current_exception()));
        }
    }
}

// Type descriptions of MenuPopupQueueCoordinator.h.
LEXORA_TYPE(MenuPopupCommand, "MenuPopupCommand") { t.NoFactory(); }
LEXORA_TYPE(MenuPopupQueueCoordinator, "MenuPopupQueueCoordinator") {}
