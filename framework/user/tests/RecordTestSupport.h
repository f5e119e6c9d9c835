// The player's record on a clean kernel: the device clock fixed at a Monday morning UTC (moved with
// Play and Away), a network clock the test sets (no server time until it says so), and the events,
// user properties and crash keys the record reports.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Routine.h"
#include "framework/core/AnalyticsReport.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/PersistentData.h"
#include "framework/core/SuperUser.h"
#include "framework/core/tests/KernelTestSupport.h"
#include "framework/platform/DateTimeAPI.h"
#include "framework/user/SessionTracker.h"
#include "framework/user/UserData.h"
#include "framework/user/RecordText.h"

namespace Quenor::Ostrel::Testing {

struct ReportedEvent {
    std::string name;
    AnalyticsReport::Params params;
};

class RecordTest : public KernelTest {
protected:
    // A Monday, 09:00 UTC.
    static inline const Engine::DateTime T0{2026, 3, 2, 9, 0, 0, 0, Engine::DateTimeKind::Utc};

    void SetUp() override {
        KernelTest::SetUp();
        ResetRecord();
        Engine::WallClock::Set(T0);
        AnalyticsReport::Hooks hooks;
        hooks.logEvent = [this](std::string_view name, const AnalyticsReport::Params& params) {
            events.push_back({std::string(name), params});
        };
        hooks.setUserProperty = [this](std::string_view name, std::string_view value) { properties[std::string(name)] = value; };
        hooks.setCustomKey = [this](std::string_view key, std::string_view value) { customKeys[std::string(key)] = value; };
        AnalyticsReport::Install(std::move(hooks));
    }
    void TearDown() override {
        AnalyticsReport::Uninstall();
        ResetRecord();
        KernelTest::TearDown();
    }
    static void ResetRecord() {
        UserData::Reset();
        SessionTracker::Reset();
        SuperUser::Reset();
        DateTimeAPI::Reset();
        PersistentData::Reset();
    }

    // A new process over what the last one saved: no routines, the device clock only until the
    // network answers.
    void Restart() {
        ASSERT_TRUE(Engine::PlayerPrefs::Save());
        UserData::Reset();
        SessionTracker::Reset();
        AppPauseTracker::Reset();
        Engine::Routines::Reset();
        DateTimeAPI::Reset();
        Engine::PlayerPrefs::Reload();
    }
    // The network clock answers `utc` from now on; the next frame after a request makes it server-based.
    static void ServerTimeAt(const Engine::DateTime& utc) { DateTimeAPI::SetTestNetwork(utc); }
    void BecomeServerBased(const Engine::DateTime& utc) {
        ServerTimeAt(utc);
        DateTimeAPI::RequestDateTimeInfoAsync({}, 4);
        Frame();
        ASSERT_TRUE(DateTimeAPI::IsServerBased());
    }
    // Unpaused play in 1 s frames, on both clocks.
    void Play(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1) {
            Engine::WallClock::Advance(Engine::TimeSpan::FromSeconds(1));
            Frame(1);
        }
    }
    // The user leaves the application for `seconds` and comes back.
    void Away(double seconds, PauseReason reason = PauseReason::User) {
        AppPauseTracker::NotifyPause(reason);
        Engine::WallClock::Advance(Engine::TimeSpan::FromSeconds(seconds));
        AppPauseTracker::NotifyResume(reason);
    }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }
    const ReportedEvent* Find(const std::string& name) const {
        for (const auto& e : events)
            if (e.name == name) return &e;
        return nullptr;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.name == name;
        return n;
    }

    std::vector<ReportedEvent> events;
    std::map<std::string, std::string> properties;
    std::map<std::string, std::string> customKeys;
};

}  // namespace Quenor::Ostrel::Testing
