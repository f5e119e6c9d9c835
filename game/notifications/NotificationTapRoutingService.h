// Learns that a notification of the game was tapped, whether the tap started the application (a
// cold start) or brought it back from the background, and keeps that one tap until a handler of
// the menu or of a level consumes it. Diagnostic lines begin "[NotifRoute] ".
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "architecture/Delegate.h"
#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "game/core/services/MonoActionService.h"

class INotificationTapRoutingService {
public:
    virtual ~INotificationTapRoutingService() = default;
    // Hands out the pending tap and clears it; false (and no intent) when none is pending.
    virtual bool TryConsumePending(std::optional<std::string>& intent) = 0;
    // Whether the tap consumed last started the application (false after a miss).
    virtual bool LastConsumedWasColdStart() const = 0;
    // Raised when a new tap has been stashed.
    Quenor::Kelvar::Delegate<> OnIntentStashed;
};

class NotificationTapRoutingService : public INotificationTapRoutingService,
                                      public Quenor::Kelvar::IInitializable,
                                      public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(NotificationTapRoutingService)

public:
    // The reasons whose taps lead somewhere.
    static const std::vector<std::string> ActionableReasons;
    // A listener call this long after a resume, with the focus, reports a notification while the
    // player is already in the game.
    static constexpr double FOREGROUND_FILTER_SECONDS = 2.0;

    void Initialize() override;
    void Dismiss() override;
    bool TryConsumePending(std::optional<std::string>& intent) override;
    bool LastConsumedWasColdStart() const override { return _lastConsumedWasColdStart; }

    const std::optional<std::string>& PendingIntent() const { return _pendingIntent; }

private:
    void OnIntentTap(const std::string& reason);
    void OnAndroidPauseStateChanged(bool paused);
    void OnEnginePause(bool paused);
    void StashIntent(const std::string& reason);

    std::shared_ptr<MonoActionService> _monoActionService;
    std::vector<std::pair<std::string, Quenor::Kelvar::Callback<>>> _intentCallbacks;
    std::optional<std::string> _pendingIntent;
    bool _stashedAtBoot = false;
    bool _hasResumedOnce = false;
    double _lastResumeTime = 0;
    int _lastHandledAndroidIntentId = -1;
    bool _lastConsumedWasColdStart = false;
};

// Sends "notification_tap" with its four parameters.
void LogNotificationTap(const std::string& intent, const char* routedTo, bool coldStart);

LEXORA_DECLARE_TYPE(INotificationTapRoutingService);
LEXORA_DECLARE_TYPE(NotificationTapRoutingService);
