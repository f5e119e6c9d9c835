// A clean kernel with a fake remote-configuration back-end (values the test writes, fetched), the
// device online, a wall clock the test moves, and the ads services, the session tracker and the
// player's record reset; Restart() is a new process over the saved preferences.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/ads/FullscreenAdConfig.h"
#include "framework/ads/PenaltyManager.h"
#include "framework/analytics/RevenueTracker.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "framework/monetization/AdCallbacks.h"
#include "framework/user/SessionTracker.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel::Testing {

class AdsTest : public RemoteConfigTest {
protected:
    void SetUp() override {
        RemoteConfigTest::SetUp();
        ResetAds();
        remote = InstallFetchedFake();
        Engine::WallClock::Set(Engine::DateTime(2026, 3, 2, 9, 0, 0, 0, Engine::DateTimeKind::Utc));
    }
    void TearDown() override {
        ResetAds();
        RemoteConfigTest::TearDown();
    }
    static void ResetAds() {
        PenaltyManager::Reset();
        FullscreenAdConfig::Reset();
        AdCallbacks::Reset();
        ConnectionListener::Reset();
        Engine::Application::SetInternetReachability(std::nullopt);
        SessionTracker::Reset();
        UserData::Reset();
        RevenueTracker::Reset();
    }
    // The preferences written and read again, as by a new process.
    void Restart() {
        ASSERT_TRUE(Engine::PlayerPrefs::Save());
        Engine::PlayerPrefs::Reload();
    }
    void Advance(double minutes) { Engine::WallClock::Advance(Engine::TimeSpan::FromMinutes(minutes)); }

    std::shared_ptr<FakeRemoteConfigBackend> remote;
};

}  // namespace Quenor::Ostrel::Testing
