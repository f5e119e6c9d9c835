// The progressive missions' pictures: each event's icon and hero picture, and the reward icons of the
// ladder with where their amount sits. A data asset (assets/events/ProgressiveMissionIconInfos.json)
// naming sprites of data/art.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "engine/core/Math.h"
#include "framework/core/OstrelJsonMarkers.h"
#include "game/core/signals/MissionType.h"
#include "game/economy/CurrencyIconInfos.h"

namespace Engine {
struct Sprite;
}

class ProgressiveMissionCurrencyIcon : public CurrencyIcon {
public:
    Engine::Vector2 countTextboxAnchor;
    bool countTextBoxHidable = false;
    Engine::Vector2 CountTextboxAnchor() const { return countTextboxAnchor; }
    bool CountTextBoxHidable() const { return countTextBoxHidable; }
};

class ProgressiveMissionCurrencyThreshold {
public:
    std::shared_ptr<ProgressiveMissionCurrencyIcon> icon;
    int minThreshold = 0;
};

// Icons by amount thresholds (ascending), as the currencies' own catalogue picks them.
class ProgressiveMissionVariableIcon {
public:
    std::vector<ProgressiveMissionCurrencyThreshold> _thresholds;
    std::shared_ptr<ProgressiveMissionCurrencyIcon> GetIcon(int amount) const;
};

class ProgressiveMissionIconInfos {
public:
    static constexpr const char* AssetPath = "assets/events/ProgressiveMissionIconInfos.json";
    // The shipped asset; an empty catalogue (logged) when it is missing or unreadable.
    static std::shared_ptr<ProgressiveMissionIconInfos> Load();

    template <class T> class ProgressiveMissionEventData {
    public:
        T mondayToThursday{};
        T fridayToSunday{};
        const T* GetElement(ActiveEvent event) const {
            if (event == ActiveEvent::MondayToThursday) return &mondayToThursday;
            if (event == ActiveEvent::FridayToSunday) return &fridayToSunday;
            return nullptr;
        }
    };

    ProgressiveMissionEventData<std::string> eventIcon;
    ProgressiveMissionEventData<std::string> backgroundHeroImage;
    ProgressiveMissionVariableIcon coinIcon;
    ProgressiveMissionVariableIcon rubyIcon;
    std::shared_ptr<ProgressiveMissionCurrencyIcon> hintIcon;

    virtual ~ProgressiveMissionIconInfos() = default;
    std::shared_ptr<Engine::Sprite> GetEventIcon(ActiveEvent event) const;
    std::shared_ptr<Engine::Sprite> GetBackgroundHeroImage(ActiveEvent event) const;
    // "coin", "ruby" or "hint"; null for other types.
    std::shared_ptr<ProgressiveMissionCurrencyIcon> GetCurrencyIcon(const std::string& type, int amount) const;
};

using ProgressiveMissionSpriteNames = ProgressiveMissionIconInfos::ProgressiveMissionEventData<std::string>;

LEXORA_DECLARE_TYPE(ProgressiveMissionCurrencyIcon);
LEXORA_DECLARE_TYPE(ProgressiveMissionCurrencyThreshold);
LEXORA_DECLARE_TYPE(ProgressiveMissionVariableIcon);
LEXORA_DECLARE_TYPE(ProgressiveMissionSpriteNames);
LEXORA_DECLARE_TYPE(ProgressiveMissionIconInfos);
