// The game's notification sources. Each manager schedules on the orchestrator's call when the
// application goes to the background and cancels all it scheduled when it comes back, so
// notifications exist only while the player is away. Scheduling goes through the framework's
// NotificationManager; the reason given there comes back as the tap payload.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "game/core/services/MonoActionService.h"

class NotificationOrchestratorService;

// One scheduled notification; id 0 when the framework refused it.
struct NotificationData {
    int id = 0;
    Engine::DateTime scheduledTime;
    int priority = 0;
};

class BaseNotificationManager : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(BaseNotificationManager)

public:
    ~BaseNotificationManager() override = default;

    void Initialize() override;
    void Dismiss() override;
    virtual void OnInitialize() = 0;
    // A lower number is more important.
    virtual int Priority() const = 0;
    // Schedules now.
    virtual void OnPauseStatus() = 0;
    virtual void OnContinueStatus() {}

    // The one scheduling path: refused when the orchestrator holds the hour for a more important one.
    void SetNotification(const std::string& title, const std::string& body, const Engine::DateTime& time, const std::string& reason);

    // Replaces each "[U+XXXX]" marker with its character; any marker that is no code point leaves
    // the text as it is.
    static std::string GetEmojiByUnicode(const std::string& text);
    // The localised text of a key with its markers replaced.
    static std::string LocalizedText(const std::string& key);

    const std::vector<NotificationData>& GetScheduledNotifications() const { return _notificationList; }
    std::vector<int> GetLastNotificationIds(int count) const;
    void RemoveNotification(int id);
    void SetOrchestrator(NotificationOrchestratorService* orchestrator) { _orchestrator = orchestrator; }
    void TriggerScheduling();
    bool IsActive() const { return _isActive; }

protected:
    void OnApplicationPause(bool paused);

    std::shared_ptr<MonoActionService> _monoActionService;
    std::vector<NotificationData> _notificationList;
    bool _isActive = false;
    NotificationOrchestratorService* _orchestrator = nullptr;
};

LEXORA_DECLARE_TYPE(BaseNotificationManager);
