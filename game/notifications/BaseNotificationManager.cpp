/*
 * Keeps a list of what this manager has scheduled and ties it to the application's pause state.
 * Scheduling enters through TriggerScheduling, whose OnPauseStatus override can call
 * SetNotification; that asks the orchestrator, creates the notification and records it. Coming
 * back from the background cancels the recorded ids and empties the list. The text helpers turn
 * code point markers into UTF-8 and don't touch this state.
 */
#include "game/notifications/BaseNotificationManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Utf16.h"

#include "framework/core/Localization.h"
#include "framework/platform/NotificationManager.h"
#include "game/core/KelvarExtensions.h"
#include "game/notifications/NotificationOrchestratorService.h"
#include "engine/core/TypeRegistry.h"

void BaseNotificationManager::Initialize() {
    if (_monoActionService) _monoActionService->AddApplicationPauseListener(KELVAR_BIND(this, OnApplicationPause));
    OnInitialize();
}

void BaseNotificationManager::Dismiss() {
    if (_monoActionService) _monoActionService->RemoveApplicationPauseListener(KELVAR_BIND(this, OnApplicationPause));
}

void BaseNotificationManager::OnApplicationPause(bool paused) {
    // Going into the background does nothing here, as scheduling comes in through
    // TriggerScheduling. On return the list is emptied before OnContinueStatus, so an override
    // there starts with no entries.
    if (paused || !_isActive) return;
    for (const NotificationData& data : _notificationList) Quenor::Ostrel::NotificationManager::CancelNotification(data.id);
    _notificationList.clear();
    OnContinueStatus();
}

void BaseNotificationManager::SetNotification(const std::string& title, const std::string& body, const Engine::DateTime& time,
                                              const std::string& reason) {
    // Without an orchestrator there is no hour check and the request goes straight to the
    // framework.
    if (_orchestrator && !_orchestrator->CanScheduleNotification(time, Priority())) return;
    const int id = Quenor::Ostrel::NotificationManager::CreateSingleNotification(title, body, time, reason);
    // Kept also when refused (id 0): it still holds its hour for this absence.
    _notificationList.push_back(NotificationData{id, time, Priority()});
    if (_orchestrator) _orchestrator->RegisterNotification(time, Priority());
}

std::vector<int> BaseNotificationManager::GetLastNotificationIds(int count) const {
    std::vector<int> ids;
    const std::size_t n = _notificationList.size();
    // With 5 entries and a count of 2, first is 3 and the ids at 3 and 4 come back, oldest first;
    // a negative or too large count gives all.
    const std::size_t first = count < 0 || static_cast<std::size_t>(count) >= n ? 0 : n - static_cast<std::size_t>(count);
    for (std::size_t i = first; i < n; ++i) ids.push_back(_notificationList[i].id);
    return ids;
}

// Only forgets the entry, without cancelling it; id 0 drops all refused entries at once.
void BaseNotificationManager::RemoveNotification(int id) {
    _notificationList.erase(std::remove_if(_notificationList.begin(), _notificationList.end(),
                                           [id](const NotificationData& d) { return d.id == id; }),
                            _notificationList.end());
}

void BaseNotificationManager::TriggerScheduling() {
    if (_isActive) OnPauseStatus();
}

namespace {

bool AppendCodePoint(std::string& out, unsigned long cp) {
    // Surrogates and values above 0x10FFFF are not characters, so they have no valid UTF-8 form.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    Engine::AppendUtf8(static_cast<std::uint32_t>(cp), out);
    return true;
}

// The piece without "U+" and surrounding white space, read as hexadecimal; false when it is not.
bool ParseMarker(std::string piece, unsigned long& cp) {
    for (std::size_t at; (at = piece.find("U+")) != std::string::npos;) piece.erase(at, 2);
    auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!piece.empty() && space(piece.front())) piece.erase(piece.begin());
    while (!piece.empty() && space(piece.back())) piece.pop_back();
    // Eight hex digits fit in 32 bits, so std::stoul below can't throw for range; the digit check
    // rules out its other exception and signs or trailing text.
    if (piece.empty() || piece.size() > 8) return false;
    for (unsigned char c : piece)
        if (!std::isxdigit(c)) return false;
    cp = std::stoul(piece, nullptr, 16);
    return true;
}

}  // namespace

std::string BaseNotificationManager::GetEmojiByUnicode(const std::string& text) {
    std::string result;
    std::string piece;
    // Ends the current piece at a bracket or at the end of the text. "Hi [U+41]!" gives "Hi ",
    // "U+41" and "!", hence "Hi A!". Brackets are dropped around plain text too, unless a failure
    // returns the input whole.
    auto flush = [&]() -> bool {
        if (piece.find("U+") != std::string::npos) {
            unsigned long cp = 0;
            if (!ParseMarker(piece, cp) || !AppendCodePoint(result, cp)) return false;
        } else {
            result += piece;
        }
        piece.clear();
        return true;
    };
    for (char c : text) {
        if (c == '[' || c == ']') {
            if (!flush()) return text;
        } else {
            piece += c;
        }
    }
    if (!flush()) return text;
    return result;
}

std::string BaseNotificationManager::LocalizedText(const std::string& key) {
    return GetEmojiByUnicode(Quenor::Ostrel::Localization::GetText(key));
}

// Type descriptions of BaseNotificationManager.h.
LEXORA_TYPE(BaseNotificationManager, "BaseNotificationManager") {
    LEXORA_FIELD(_monoActionService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
