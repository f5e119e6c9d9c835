/*
 * Loads the avatar list, finds the picture for a stored index, and reduces a typed player name to
 * what may be stored. A failed load gives an empty list, for which the picture is null. Clean
 * walks the UTF-8 text one code point at a time, with NameCodePoint decoding and IsControl
 * choosing what to drop.
 */
#include "game/profile/AvatarData.h"

#include <cstdint>

#include "engine/core/Debug.h"
#include "engine/render/SpriteAtlas.h"
#include "framework/core/SettingsAsset.h"
#include "engine/core/TypeRegistry.h"

std::shared_ptr<AvatarList> AvatarList::Load() {
    if (auto list = Quenor::Ostrel::LoadSettingsAsset<AvatarList>(AssetPath)) return list;
    Engine::Debug::LogError(std::string("[AvatarList] The avatars are missing: ") + AssetPath);
    return std::make_shared<AvatarList>();
}

std::shared_ptr<Engine::Sprite> AvatarList::SpriteAt(int storedIndex) const {
    // Shown falls back to position 0, which exists only in a list that has entries.
    if (avatars.empty()) return nullptr;
    return Engine::Sprites::Get(avatars[static_cast<std::size_t>(Shown(storedIndex))].Sprite);
}

namespace {

// The code point starting at s[i] and its length in bytes; a broken sequence counts as one byte.
std::uint32_t NameCodePoint(std::string_view s, std::size_t i, std::size_t& length) {
    const auto b = static_cast<unsigned char>(s[i]);
    length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (i + length > s.size()) length = 1;
    if (length == 1) return b;
    // Keeps the lead byte's payload bits: five for two bytes, three for four. C3 A9 gives 3, then
    // 3 * 64 + 0x29 = 0xE9.
    std::uint32_t cp = b & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            length = 1;
            // IsControl lists this value, so Clean drops the lead byte and resumes at the next
            // one.
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    return cp;
}

// Besides control codes this covers line separators and the direction marks that could reorder
// text around a name.
bool IsControl(std::uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFFFD;
}

}  // namespace

std::string PlayerNames::Clean(std::string_view typed) {
    std::string out;
    int letters = 0;
    // Dropped characters do not count towards the limit.
    for (std::size_t i = 0; i < typed.size() && letters < MaxLetters;) {
        std::size_t length = 1;
        const std::uint32_t cp = NameCodePoint(typed, i, length);
        if (!IsControl(cp)) {
            out.append(typed.substr(i, length));
            ++letters;
        }
        i += length;
    }
    return out;
}

// Type descriptions of AvatarData.h.
LEXORA_TYPE(AvatarData, "AvatarData") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(Index);
    LEXORA_FIELD(Sprite);
}
LEXORA_TYPE(AvatarList, "AvatarList") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(avatars);
}
