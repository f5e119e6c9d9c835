// The mission center's world maps (data asset assets/events/MissionMapCatalog.json): each map has a
// picture, an area and slot layouts of one slot per milestone, each slot a visitor's home country.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Engine {
struct Sprite;
}

enum class MapCountry : int32_t {
    None = 0, India = 1, Pakistan = 2, Bangladesh = 3, Thailand = 4, Indonesia = 5, Philippines = 6, Vietnam = 7,
    UnitedKingdom = 8, France = 9, Netherlands = 10, Germany = 11, Italy = 12, Spain = 13, Sweden = 14, Czechia = 15,
    Poland = 16, Turkey = 17, Canada = 18, UnitedStates = 19, Mexico = 20, CostaRica = 21, PuertoRico = 22,
    ElSalvador = 23, DominicanRepublic = 24, Colombia = 25, Peru = 26, Brazil = 27, Chile = 28, Argentina = 29,
    Paraguay = 30
};
inline constexpr int MapCountryCount = 30;

enum class MissionMapArea : int32_t { Asia = 0, Europe = 1, NorthAmerica = 2, SouthAmerica = 3 };
LEXORA_DECLARE_TYPE(MissionMapArea);

namespace MapCountryExtensions {
// "MissionCenterCountries<n>"; the empty text for None.
std::string ToLocalizationKey(MapCountry country);
}  // namespace MapCountryExtensions

struct MissionSlotLocation {
    Engine::Vector2 position;   // on the 1024 x 640 map picture, from its bottom-left corner
    MapCountry city = MapCountry::None;
};

class MissionSlotLayout {
public:
    std::vector<MissionSlotLocation> slots;   // one per milestone, in order
};

class MissionMap {
public:
    std::string map;   // sprite name
    std::vector<MissionSlotLayout> layouts;
    MissionMapArea area = MissionMapArea::Asia;
};

class MissionMapCatalog {
public:
    static constexpr const char* AssetPath = "assets/events/MissionMapCatalog.json";
    // The shipped asset; an empty catalogue (logged) when it is missing or unreadable.
    static std::shared_ptr<MissionMapCatalog> Load();

    std::vector<MissionMap> _maps;

    virtual ~MissionMapCatalog() = default;
    int MapCount() const { return static_cast<int>(_maps.size()); }
    std::shared_ptr<Engine::Sprite> GetMap(int mapIndex) const;   // null out of range
    MissionMapArea GetArea(int mapIndex) const;                    // Asia out of range
    int GetLayoutCount(int mapIndex) const;
    // Any integer picks a variant (wrapped into the layout count); null when the map has no layouts.
    const std::vector<MissionSlotLocation>* GetLayout(int mapIndex, int layoutIndex) const;
};

LEXORA_DECLARE_TYPE(MissionSlotLocation);
LEXORA_DECLARE_TYPE(MissionSlotLayout);
LEXORA_DECLARE_TYPE(MissionMap);
LEXORA_DECLARE_TYPE(MissionMapCatalog);
