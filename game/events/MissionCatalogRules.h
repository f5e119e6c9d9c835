// What the mission center's shipped catalogues must hold: every map with layouts of one slot per
// milestone, each slot a real country; every museum set one picture per milestone; nicknames for every
// country; an icon for every mission type; every picture they name drawn under art/events.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class MissionMapCatalog;
class MissionMuseumSetCatalog;
class NicknameCatalog;
class MissionIconInfos;

namespace MissionCatalogRules {

inline constexpr int MilestoneSlots = 5;

// Whether a sprite name has its picture; the checks below report names that do not.
using PictureExists = std::function<bool(const std::string& sprite)>;

std::vector<std::string> CheckMaps(const MissionMapCatalog& maps, const PictureExists& exists);
std::vector<std::string> CheckMuseumSets(const MissionMuseumSetCatalog& sets, const PictureExists& exists);
std::vector<std::string> CheckNicknames(const NicknameCatalog& nicknames);
std::vector<std::string> CheckIcons(const MissionIconInfos& icons, const PictureExists& exists);

// A map picture's town dots, in map units from its bottom-left corner (none: the picture is not read).
using TownDots = std::function<std::vector<Engine::Vector2>(const std::string& sprite)>;
// Every slot on one of its map's town dots, and no two slots of a layout covering each other at
// `slotSize` map units square.
std::vector<std::string> CheckSlotPlaces(const MissionMapCatalog& maps, const TownDots& dots, float slotSize);
// The centres of the circles of an SVG map picture, y measured up from its bottom edge.
std::vector<Engine::Vector2> ReadTownDots(const std::string& svg, float mapHeight);

// The four assets under <data>/assets/events and their pictures under <data>/art/events, each
// problem naming the entry that breaks a rule.
std::vector<std::string> CheckShippedData(const std::filesystem::path& data);

}  // namespace MissionCatalogRules
