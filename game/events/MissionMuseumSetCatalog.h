// The visitor museums' pictures (data asset assets/events/MissionMuseumSetCatalog.json): sets of one
// museum picture per milestone; a window shows one set.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Engine {
struct Sprite;
}

class MissionMuseumSetCatalog {
public:
    static constexpr const char* AssetPath = "assets/events/MissionMuseumSetCatalog.json";
    static std::shared_ptr<MissionMuseumSetCatalog> Load();

    class MuseumSet {
    public:
        std::vector<std::string> museums;   // sprite names, one per milestone
    };
    std::vector<MuseumSet> _sets;

    virtual ~MissionMuseumSetCatalog() = default;
    int SetCount() const { return static_cast<int>(_sets.size()); }
    // Picture (milestone mod picture count) of the set; null for a set out of range or without pictures.
    std::shared_ptr<Engine::Sprite> GetMuseum(int setIndex, int milestoneIndex) const;
    // Its sprite name; empty where GetMuseum is null.
    std::string GetMuseumName(int setIndex, int milestoneIndex) const;
};

LEXORA_DECLARE_TYPE(MissionMuseumSetCatalog::MuseumSet);
LEXORA_DECLARE_TYPE(MissionMuseumSetCatalog);
