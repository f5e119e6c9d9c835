// The project context with the game's notification managers on the shipped remote values, the
// device clock fixed (in a zone without daylight saving), the framework's notifications started on a
// scripted desktop bus, and the application's pause and resume as the engine reports them.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "framework/analytics/BaseAnalyticsManager.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/EngineHub.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "framework/platform/DateTimeAPI.h"
#include "framework/platform/NotificationManager.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"

namespace NotificationTesting {

inline Engine::DateTime At(int y, int m, int d, int h, int min = 0) { return Engine::DateTime(y, m, d, h, min, 0, 0, Engine::DateTimeKind::Local); }

// Monday 2 March 2026.
inline Engine::DateTime Monday(int h, int min = 0) { return At(2026, 3, 2, h, min); }

// A remote value as the game ships it.
inline std::string ShippedNotificationValue(const std::string& key) {
    std::ifstream in(std::filesystem::path(LEXORA_SOURCE_DIR) / "data" / "OstrelRemoteDefaults.txt");
    const std::string prefix = key + "\u222B";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    return {};
}

// The "notification_tap" events, one line of key=value pairs each.
class TapRecorder : public Quenor::Ostrel::AnalyticsManagerPlaceholder {
public:
    std::vector<std::string> taps;
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string& name, const Quenor::Ostrel::EventParams& params) override {
        if (name != "notification_tap") return;
        std::string text;
        for (const auto& p : params) text += (text.empty() ? "" : " ") + p.Key() + "=" + p.ValueText();
        taps.push_back(text);
    }
};

class NotificationShell : public ShellTesting::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        if (const char* tz = std::getenv("TZ")) savedZone = tz;
        setenv("TZ", "UTC0", 1);
        tzset();
        Engine::WallClock::Set(Monday(8, 30));
        Quenor::Ostrel::DateTimeAPI::Reset();
        RCService::Reset();
        fake = Quenor::Ostrel::Testing::InstallFetchedFake();
        for (const char* key : {"notification_parameter", "daily_puzzle_config_parameters_v2", "progressive_mission_parameters_v4",
                                "daily_quest_parameters_v3", "daily_quest_parameters_v4", "daily_puzzle_notification_routing_parameter"})
            fake->live[key] = ShippedNotificationValue(key);
        PersistentDataService::SetInt("CurrentLevel", 25);
        Quenor::Ostrel::BaseEngineHub::CreateInstance();
        Quenor::Ostrel::AppPauseTracker::Init();
        Quenor::Ostrel::NotificationManager::Init();
    }
    void TearDown() override {
        RCService::Reset();
        Quenor::Ostrel::RemoteConfigManager::Reset();
        Quenor::Ostrel::DateTimeAPI::Reset();
        Engine::WallClock::Reset();
        ShellFixture::TearDown();
        if (savedZone.empty()) unsetenv("TZ");
        else setenv("TZ", savedZone.c_str(), 1);
        tzset();
    }
    // The player leaves and comes back, as the engine reports it.
    void Leave() {
        Engine::Application::NotifyPause(true);
        Frame();
    }
    void Return() {
        Engine::Application::NotifyPause(false);
        Frames(2);
    }

    std::shared_ptr<Quenor::Ostrel::Testing::FakeRemoteConfigBackend> fake;
    std::string savedZone;
};

}  // namespace NotificationTesting
