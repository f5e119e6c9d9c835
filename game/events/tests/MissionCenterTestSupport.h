// The mission center in the booted game on a fixed local clock, with its remote record and small
// catalogues of the test's own.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "framework/core/PersistentData.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/services/MonoActionService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/events/MissionCenterService.h"
#include "game/events/MissionMapCatalog.h"
#include "game/events/MissionMuseumSetCatalog.h"
#include "game/events/NicknameCatalog.h"
#include "game/events/VisitorRandom.h"
#include "game/meta/tests/MetaTestSupport.h"

namespace MissionTesting {

// Targets of five stages for all five missions; stage points by default.
inline const char* FiveMissions =
    R"({"isActive":true,"minLevel":20,"targets":{"word":[10,20,30,40,50],"level":[1,2,3,4,5],"hardLevel":[1,2,3,4,5],)"
    R"("progressiveMissionItem":[10,20,30,40,50],"hint":[1,2,3,4,5]}})";

// A record's value as the game ships it in data/OstrelRemoteDefaults.txt; empty when it has none.
inline std::string ShippedValue(const std::string& key) {
    std::ifstream in(std::filesystem::path(LEXORA_SOURCE_DIR) / "data" / "OstrelRemoteDefaults.txt");
    const std::string prefix = key + "\u222B";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    return {};
}

inline Engine::DateTime Local(int y, int m, int d, int h = 12, int min = 0) {
    return Engine::DateTime(y, m, d, h, min, 0, 0, Engine::DateTimeKind::Local);
}

// `maps` maps of `layouts` layouts each; layout l of map k puts country 1 + (k * 7 + l + i) % 30 at slot i.
inline std::shared_ptr<MissionMapCatalog> Maps(int maps, int layouts, int slots = 5) {
    auto catalog = std::make_shared<MissionMapCatalog>();
    for (int k = 0; k < maps; ++k) {
        MissionMap map;
        map.map = "map" + std::to_string(k);
        for (int l = 0; l < layouts; ++l) {
            MissionSlotLayout layout;
            for (int i = 0; i < slots; ++i) layout.slots.push_back({{0, 0}, static_cast<MapCountry>(1 + (k * 7 + l + i) % 30)});
            map.layouts.push_back(layout);
        }
        catalog->_maps.push_back(map);
    }
    return catalog;
}

inline std::shared_ptr<MissionMuseumSetCatalog> Sets(int sets) {
    auto catalog = std::make_shared<MissionMuseumSetCatalog>();
    for (int s = 0; s < sets; ++s) {
        MissionMuseumSetCatalog::MuseumSet set;
        for (int i = 0; i < 5; ++i) set.museums.push_back("museum" + std::to_string(s) + "_" + std::to_string(i));
        catalog->_sets.push_back(set);
    }
    return catalog;
}

// Three nicknames for every country: "<country>a", "<country>b", "<country>c".
inline std::shared_ptr<NicknameCatalog> Nicknames() {
    auto catalog = std::make_shared<NicknameCatalog>();
    for (int c = 1; c <= 30; ++c) {
        auto profile = std::make_shared<NicknameProfile>();
        profile->City = static_cast<MapCountry>(c);
        for (const char* s : {"a", "b", "c"}) profile->Nicknames.push_back(std::to_string(c) + s);
        catalog->_profiles.push_back(profile);
    }
    return catalog;
}

class MissionFixture : public MetaTesting::MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        PersistentDataService::SetInt("CurrentLevel", 40);
        SetNow(Local(2026, 3, 18));   // a Wednesday
    }
    void TearDown() override {
        VisitorRandom::Script(nullptr, nullptr);
        Quenor::Ostrel::DateTimeAPI::Reset();
        Engine::WallClock::Reset();
        MetaFixture::TearDown();
    }
    static void SetNow(const Engine::DateTime& now) {
        Engine::WallClock::Set(now);
        Quenor::Ostrel::DateTimeAPI::Reset();
    }
    std::shared_ptr<MissionCenterService> Start(const std::string& config = FiveMissions) {
        RCService::Reset();
        if (!config.empty()) fake->live["mission_center_parameters"] = config;
        auto service = Get<MissionCenterService>();
        Bootstrap()->FollowEvent<RefreshMissionCenterViewSignal>(
            Quenor::Kelvar::Callback<RefreshMissionCenterViewSignal&>([this](RefreshMissionCenterViewSignal&) { ++refreshes; }), nullptr);
        return service;
    }
    // A new run of the game on the same stored data.
    static void Restart() {
        ShellTesting::ShellFixture::ResetShell();
        GameContextTemplates::Register();
    }
    // The test's catalogues, then a new record drawn from them (as the admin reset does).
    void UseCatalogs(MissionCenterService& service, std::shared_ptr<MissionMapCatalog> maps, int sets = 2) {
        service.UseCatalogs(Sets(sets), std::move(maps), Nicknames());
        Send(std::make_shared<ResetMissionCenterFromAdminSignal>());
    }
    template <class T> void Send(std::shared_ptr<T> signal) { Bootstrap()->SendEvent(std::move(signal), nullptr); }
    std::vector<std::string> Params(const std::string& event, std::size_t i = 0) {
        auto logged = analytics->Named(event);
        return i < logged.size() ? logged[i].params : std::vector<std::string>{"<none>"};
    }
    int refreshes = 0;
};

}  // namespace MissionTesting
