// One icon per mission type for the mission center's rows (data asset assets/events/MissionIconInfos.json).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"
#include "game/core/signals/MissionType.h"

class MissionIconInfos {
public:
    static constexpr const char* AssetPath = "assets/events/MissionIconInfos.json";
    static std::shared_ptr<MissionIconInfos> Load();

    class MissionIconEntry {
    public:
        ::MissionType type = ::MissionType::FindWords;
        std::string icon;   // sprite name of the row's icon
    };
    std::vector<MissionIconEntry> _icons;

    virtual ~MissionIconInfos() = default;
    // The first entry of the type; null when there is none.
    const MissionIconEntry* GetMissionIconTemplate(::MissionType type) const;
};

LEXORA_DECLARE_TYPE(MissionIconInfos::MissionIconEntry);
LEXORA_DECLARE_TYPE(MissionIconInfos);
