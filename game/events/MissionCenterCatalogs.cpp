/*
 * Looks up the mission center's maps, museum pictures, nicknames and icons, and checks the shipped
 * data behind them. Each catalogue loads from its settings asset and falls back to an empty one,
 * so lookups answer bad indices and missing entries with null, zero, an empty text or a default.
 * The checks work the other way: they collect every broken rule as a line of text and carry on, so
 * one run reports all problems. CheckShippedData ties them together by reading the four files from
 * disk and running the checks on those that could be read.
 */
#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Debug.h"
#include "game/events/VisitorRandom.h"
#include "engine/render/SpriteAtlas.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/SettingsAsset.h"
#include "game/events/MissionCatalogRules.h"
#include "game/events/MissionCenterTemplates.h"
#include "game/events/MissionIconInfos.h"
#include "game/events/MissionMapCatalog.h"
#include "game/events/MissionMuseumSetCatalog.h"
#include "game/events/NicknameCatalog.h"

namespace {

// Never returns null: a missing asset is logged and replaced by an empty catalogue, which the
// lookups below handle like any other.
template <class T> std::shared_ptr<T> LoadCatalogAsset(const char* path) {
    if (auto asset = Quenor::Ostrel::LoadSettingsAsset<T>(path)) return asset;
    Engine::Debug::LogError(std::string("[MissionCenter] Missing ") + path + "; the mission center draws no visitors from it");
    return std::make_shared<T>();
}

// An empty name means no picture and is not looked up.
std::shared_ptr<Engine::Sprite> CatalogSprite(const std::string& name) { return name.empty() ? nullptr : Engine::Sprites::Get(name); }

// Guards values read from data, where any number can end up in the enum. Real countries run from 1
// to MapCountryCount.
bool IsRealCountry(MapCountry c) { return static_cast<int>(c) >= 1 && static_cast<int>(c) <= MapCountryCount; }

}  // namespace

// The key is built from the enum's number, so renumbering a country would give it another
// country's name. Country 7 gives "MissionCenterCountries7", and None gives an empty key.
std::string MapCountryExtensions::ToLocalizationKey(MapCountry country) {
    if (country == MapCountry::None) return {};
    return "MissionCenterCountries" + std::to_string(static_cast<int>(country));
}

// ---- maps ----

std::shared_ptr<MissionMapCatalog> MissionMapCatalog::Load() { return LoadCatalogAsset<MissionMapCatalog>(AssetPath); }

std::shared_ptr<Engine::Sprite> MissionMapCatalog::GetMap(int mapIndex) const {
    return mapIndex < 0 || mapIndex >= MapCount() ? nullptr : CatalogSprite(_maps[mapIndex].map);
}

// An index outside the catalogue reads as Asia, so the result alone does not prove that the map
// exists.
MissionMapArea MissionMapCatalog::GetArea(int mapIndex) const {
    return mapIndex < 0 || mapIndex >= MapCount() ? MissionMapArea::Asia : _maps[mapIndex].area;
}

int MissionMapCatalog::GetLayoutCount(int mapIndex) const {
    return mapIndex < 0 || mapIndex >= MapCount() ? 0 : static_cast<int>(_maps[mapIndex].layouts.size());
}

// Any layout index is accepted and wrapped. With three layouts, 4 gives 1, and -1 gives 2, because
// -1 % 3 is -1 and adding 3 before the second modulo makes it positive. The pointer leads into the
// catalogue and is good only while its maps stay unchanged.
const std::vector<MissionSlotLocation>* MissionMapCatalog::GetLayout(int mapIndex, int layoutIndex) const {
    const int n = GetLayoutCount(mapIndex);
    // Covers a bad map index as well, which counts as zero layouts, and keeps the modulo below
    // from dividing by zero.
    if (n == 0) return nullptr;
    return &_maps[mapIndex].layouts[((layoutIndex % n) + n) % n].slots;
}

// ---- museum sets ----

std::shared_ptr<MissionMuseumSetCatalog> MissionMuseumSetCatalog::Load() { return LoadCatalogAsset<MissionMuseumSetCatalog>(AssetPath); }

// Milestones beyond the set's pictures start over: with five pictures, milestone 7 shows picture
// 2. A negative milestone is refused first, as it would turn into a huge unsigned number in the
// modulo.
std::string MissionMuseumSetCatalog::GetMuseumName(int setIndex, int milestoneIndex) const {
    if (setIndex < 0 || setIndex >= SetCount() || milestoneIndex < 0) return {};
    const auto& pictures = _sets[setIndex].museums;
    return pictures.empty() ? std::string() : pictures[milestoneIndex % pictures.size()];
}

std::shared_ptr<Engine::Sprite> MissionMuseumSetCatalog::GetMuseum(int setIndex, int milestoneIndex) const {
    return CatalogSprite(GetMuseumName(setIndex, milestoneIndex));
}

// ---- nicknames ----

std::shared_ptr<NicknameCatalog> NicknameCatalog::Load() { return LoadCatalogAsset<NicknameCatalog>(AssetPath); }

// Empty for None, for a country without a profile and for a profile without names, so the caller
// has to expect an empty nickname.
std::string NicknameCatalog::GetRandomNickname(MapCountry country) {
    if (country == MapCountry::None) return {};
    // The index by country is built on the first call and kept; profiles changed afterwards are
    // not seen. When two profiles name the same country, the later one wins.
    if (!_built) {
        _built = true;
        for (const auto& profile : _profiles)
            if (profile && profile->City != MapCountry::None) _byCountry[profile->City] = profile;
    }
    auto it = _byCountry.find(country);
    if (it == _byCountry.end() || it->second->Nicknames.empty()) return {};
    const auto& names = it->second->Nicknames;
    return names[VisitorRandom::Range(0, static_cast<int>(names.size()))];
}

// ---- icons ----

std::shared_ptr<MissionIconInfos> MissionIconInfos::Load() { return LoadCatalogAsset<MissionIconInfos>(AssetPath); }

// The first entry of a type wins. The pointer leads into the catalogue's own list, and null means
// the type has no icon.
const MissionIconInfos::MissionIconEntry* MissionIconInfos::GetMissionIconTemplate(::MissionType type) const {
    for (const auto& entry : _icons)
        if (entry.type == type) return &entry;
    return nullptr;
}

// ---- rules ----

namespace MissionCatalogRules {

// A wrong number of slots does not end the check of a layout; the slots it has are still tested,
// so a single layout can give several lines.
std::vector<std::string> CheckMaps(const MissionMapCatalog& maps, const PictureExists& exists) {
    std::vector<std::string> problems;
    if (maps._maps.empty()) problems.push_back("MissionMapCatalog: no maps");
    for (std::size_t m = 0; m < maps._maps.size(); ++m) {
        const MissionMap& map = maps._maps[m];
        const std::string where = "MissionMapCatalog map " + std::to_string(m) + " (" + map.map + ")";
        // The empty name is tested first, so exists is never asked about one.
        if (map.map.empty() || !exists(map.map)) problems.push_back(where + ": no picture");
        if (map.layouts.empty()) problems.push_back(where + ": no layouts");
        for (std::size_t l = 0; l < map.layouts.size(); ++l) {
            const auto& slots = map.layouts[l].slots;
            const std::string layout = where + " layout " + std::to_string(l);
            if (slots.size() != MilestoneSlots)
                problems.push_back(layout + ": " + std::to_string(slots.size()) + " slots, one per milestone is " + std::to_string(MilestoneSlots));
            for (std::size_t s = 0; s < slots.size(); ++s)
                if (!IsRealCountry(slots[s].city))
                    problems.push_back(layout + " slot " + std::to_string(s) + ": country " + std::to_string(static_cast<int>(slots[s].city)) +
                                       " is not a map country");
        }
    }
    return problems;
}

// Scans the text for circle elements instead of parsing the document. SVG measures y downward and
// the map's slots upward, so a circle with cx="40" cy="30" on a map 200 high becomes the dot (40,
// 170).
std::vector<Engine::Vector2> ReadTownDots(const std::string& svg, float mapHeight) {
    std::vector<Engine::Vector2> dots;
    auto number = [](const std::string& tag, const char* name) -> std::optional<float> {
        // The leading space and the closing equals sign and quote make the match a whole attribute
        // name, not the tail of a longer one.
        const std::string key = std::string(" ") + name + "=\"";
        const auto at = tag.find(key);
        if (at == std::string::npos) return std::nullopt;
        try {
            // stof stops at the first character that is not part of the number, so the rest of the
            // tag does no harm. It throws when there is no number at all, which counts as a
            // missing attribute.
            return std::stof(tag.substr(at + key.size()));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    for (std::size_t at = svg.find("<circle"); at != std::string::npos; at = svg.find("<circle", at + 1)) {
        // If the tag is never closed, the length becomes very large and substr stops at the end of
        // the text.
        const std::string tag = svg.substr(at, svg.find('>', at) - at);
        const auto x = number(tag, "cx"), y = number(tag, "cy");
        // A circle lacking either coordinate is left out, not placed at zero.
        if (x && y) dots.push_back({*x, mapHeight - *y});
    }
    return dots;
}

std::vector<std::string> CheckSlotPlaces(const MissionMapCatalog& maps, const TownDots& townDots, float slotSize) {
    std::vector<std::string> problems;
    for (std::size_t m = 0; m < maps._maps.size(); ++m) {
        const MissionMap& map = maps._maps[m];
        const std::vector<Engine::Vector2> dots = townDots(map.map);
        const std::string where = "MissionMapCatalog map " + std::to_string(m) + " (" + map.map + ")";
        for (std::size_t l = 0; l < map.layouts.size(); ++l) {
            const auto& slots = map.layouts[l].slots;
            const std::string layout = where + " layout " + std::to_string(l);
            for (std::size_t s = 0; s < slots.size(); ++s) {
                const Engine::Vector2 p = slots[s].position;
                // A slot may be up to 2 map units off its dot on each axis, which leaves room for
                // rounded coordinates.
                const bool onDot = std::any_of(dots.begin(), dots.end(), [&](Engine::Vector2 d) {
                    return std::abs(d.x - p.x) <= 2 && std::abs(d.y - p.y) <= 2;
                });
                // With no dots to compare against, the position is not judged; the overlap test
                // below still runs.
                if (!dots.empty() && !onDot) problems.push_back(layout + " slot " + std::to_string(s) + ": off the map's town dots");
                // Starting after s compares each pair once: for three slots 0-1, 0-2 and 1-2.
                for (std::size_t t = s + 1; t < slots.size(); ++t) {
                    const Engine::Vector2 q = slots[t].position;
                    // Two squares of equal size overlap only when their centres are closer than
                    // one side on both axes. At size 100, (50, 50) and (140, 120) overlap, while
                    // (50, 50) and (150, 50) merely touch and pass.
                    if (std::abs(p.x - q.x) < slotSize && std::abs(p.y - q.y) < slotSize)
                        problems.push_back(layout + " slots " + std::to_string(s) + " and " + std::to_string(t) + " cover each other");
                }
            }
        }
    }
    return problems;
}

// GetMuseumName would repeat pictures in a set that is too short, so the wrong count shows up here
// and not in the game.
std::vector<std::string> CheckMuseumSets(const MissionMuseumSetCatalog& sets, const PictureExists& exists) {
    std::vector<std::string> problems;
    if (sets._sets.empty()) problems.push_back("MissionMuseumSetCatalog: no sets");
    for (std::size_t i = 0; i < sets._sets.size(); ++i) {
        const auto& pictures = sets._sets[i].museums;
        const std::string where = "MissionMuseumSetCatalog set " + std::to_string(i);
        if (pictures.size() != MilestoneSlots)
            problems.push_back(where + ": " + std::to_string(pictures.size()) + " pictures, one per milestone is " + std::to_string(MilestoneSlots));
        for (const auto& name : pictures)
            if (name.empty() || !exists(name)) problems.push_back(where + ": no picture \"" + name + "\"");
    }
    return problems;
}

std::vector<std::string> CheckNicknames(const NicknameCatalog& nicknames) {
    std::vector<std::string> problems;
    // Indexed by the country's number, which starts at 1, so there is one more element than
    // countries and element 0 stays unused.
    std::vector<bool> seen(MapCountryCount + 1, false);
    for (std::size_t i = 0; i < nicknames._profiles.size(); ++i) {
        const auto& profile = nicknames._profiles[i];
        const std::string where = "NicknameCatalog profile " + std::to_string(i);
        if (!profile || !IsRealCountry(profile->City)) {
            problems.push_back(where + ": not a map country");
            // Skipping the rest keeps a number outside the country range from indexing seen.
            continue;
        }
        const int c = static_cast<int>(profile->City);
        // A repeated country matters because GetRandomNickname keeps only one profile for each,
        // and the names of the other would never be drawn.
        if (seen[c]) problems.push_back(where + ": country " + std::to_string(c) + " twice");
        seen[c] = true;
        if (profile->Nicknames.empty()) problems.push_back(where + " (country " + std::to_string(c) + "): no nicknames");
        for (const auto& n : profile->Nicknames)
            if (n.empty()) problems.push_back(where + " (country " + std::to_string(c) + "): an empty nickname");
    }
    // Runs after all profiles have been read, as only then is it known which countries were left
    // out.
    for (int c = 1; c <= MapCountryCount; ++c)
        if (!seen[c]) problems.push_back("NicknameCatalog: no profile for country " + std::to_string(c));
    return problems;
}

std::vector<std::string> CheckIcons(const MissionIconInfos& icons, const PictureExists& exists) {
    std::vector<std::string> problems;
    // Walks the enum by number from 0 to UseHints, so it covers every type only while the values
    // have no gaps and UseHints stays last.
    for (int t = 0; t <= static_cast<int>(::MissionType::UseHints); ++t) {
        const auto* entry = icons.GetMissionIconTemplate(static_cast<::MissionType>(t));
        if (!entry) problems.push_back("MissionIconInfos: no icon for mission type " + std::to_string(t));
        else if (entry->icon.empty() || !exists(entry->icon))
            problems.push_back("MissionIconInfos mission type " + std::to_string(t) + ": no picture \"" + entry->icon + "\"");
    }
    return problems;
}

namespace {

// Turns a missing file or unreadable JSON into one line of text and returns false. After false the
// content of out is not to be checked.
template <class T> bool ReadCatalog(const std::filesystem::path& file, T& out, std::vector<std::string>& problems) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problems.push_back(file.filename().string() + ": missing");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        Quenor::Ostrel::OstrelJson::PartialFill(out, text.str());
        return true;
    } catch (const std::exception& e) {
        problems.push_back(file.filename().string() + ": " + e.what());
        return false;
    }
}

}  // namespace

// The problems come out in file order, and an empty list means that every check passed. A file
// that fails to load does not keep the others from being checked.
std::vector<std::string> CheckShippedData(const std::filesystem::path& data) {
    const auto assets = data / "assets" / "events";
    const auto art = data / "art" / "events";
    // A sprite name counts as drawn when a file of that name with the ending .svg lies directly
    // under the art folder.
    const PictureExists exists = [&](const std::string& name) { return std::filesystem::is_regular_file(art / (name + ".svg")); };
    std::vector<std::string> problems;
    auto append = [&](std::vector<std::string> more) { problems.insert(problems.end(), more.begin(), more.end()); };
    MissionMapCatalog maps;
    // A picture that cannot be opened gives an empty text and so no dots. CheckSlotPlaces then
    // skips its dot test, and the missing picture is reported just once, by CheckMaps.
    const TownDots dots = [&](const std::string& name) {
        std::ifstream file(art / (name + ".svg"));
        std::stringstream text;
        text << file.rdbuf();
        return ReadTownDots(text.str(), MissionCenterTemplates::MapHeight);
    };
    // Checks run only on a catalogue that was read; otherwise an empty one would add a misleading
    // "no maps" to the real cause.
    if (ReadCatalog(assets / "MissionMapCatalog.json", maps, problems)) {
        append(CheckMaps(maps, exists));
        append(CheckSlotPlaces(maps, dots, MissionCenterTemplates::SlotSize));
    }
    MissionMuseumSetCatalog sets;
    if (ReadCatalog(assets / "MissionMuseumSetCatalog.json", sets, problems)) append(CheckMuseumSets(sets, exists));
    NicknameCatalog nicknames;
    if (ReadCatalog(assets / "NicknameCatalog.json", nicknames, problems)) append(CheckNicknames(nicknames));
    MissionIconInfos icons;
    if (ReadCatalog(assets / "MissionIconInfos.json", icons, problems)) append(CheckIcons(icons, exists));
    return problems;
}

}  // namespace MissionCatalogRules
