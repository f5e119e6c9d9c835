// Visitors' nicknames by home country (data asset assets/events/NicknameCatalog.json).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"
#include "game/events/MissionMapCatalog.h"

class NicknameProfile {
public:
    MapCountry City = MapCountry::None;
    std::vector<std::string> Nicknames;
};

class NicknameCatalog {
public:
    static constexpr const char* AssetPath = "assets/events/NicknameCatalog.json";
    static std::shared_ptr<NicknameCatalog> Load();

    std::vector<std::shared_ptr<NicknameProfile>> _profiles;

    virtual ~NicknameCatalog() = default;
    // One of the country's nicknames, drawn with the global generator; empty for None or a country
    // without nicknames (then nothing is drawn).
    std::string GetRandomNickname(MapCountry country);

private:
    std::map<MapCountry, std::shared_ptr<NicknameProfile>> _byCountry;   // built on first use
    bool _built = false;
};

LEXORA_DECLARE_TYPE(NicknameProfile);
LEXORA_DECLARE_TYPE(NicknameCatalog);
