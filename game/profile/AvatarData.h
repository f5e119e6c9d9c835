// The avatars a player can choose, a data asset (data/assets/profile/Avatars.json) of our own
// pictures (data/art/profile): each entry's Index is its position in the list, 0 the default.
// Player names: what is stored of a typed name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Engine {
struct Sprite;
}

class AvatarData {
public:
    int Index = 0;
    std::string Sprite;   // a sprite name in the atlases
};

class AvatarList {
public:
    static constexpr const char* AssetPath = "assets/profile/Avatars.json";
    static constexpr int DefaultIndex = 0;
    std::vector<AvatarData> avatars;

    // The shipped list; an empty one (logged) when it is missing or unreadable.
    static std::shared_ptr<AvatarList> Load();
    int Count() const { return static_cast<int>(avatars.size()); }
    // The position shown for a stored index: the default avatar for one outside the list.
    int Shown(int storedIndex) const { return storedIndex >= 0 && storedIndex < Count() ? storedIndex : DefaultIndex; }
    std::shared_ptr<Engine::Sprite> SpriteAt(int storedIndex) const;
};

class PlayerNames {
public:
    static constexpr int MaxLetters = 20;
    // The typed name as it may be stored: control characters removed, at most MaxLetters code points.
    static std::string Clean(std::string_view typed);
};

LEXORA_DECLARE_TYPE(AvatarData);
LEXORA_DECLARE_TYPE(AvatarList);
