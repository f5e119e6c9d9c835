// Which look a menu feature button has (hidden, playable or a locked teaser) and the text of its
// locked-feature tooltip.
#pragma once

#include <string>

enum class FeatureButtonVisibility { NotActive = 0, Playable = 1, TeaserActive = 2 };

class FeatureButtonUtility {
public:
    struct InfoBoxData {
        std::string Title;
        std::string UnlockLevel;
        InfoBoxData(std::string title, std::string unlockLevel) : Title(std::move(title)), UnlockLevel(std::move(unlockLevel)) {}
        // The localized title of the key and the level as a plain integer.
        static InfoBoxData From(const std::string& titleKey, int unlockLevel);
    };

    static FeatureButtonVisibility GetFeatureButtonVisibility(int currentLevel, bool isActive, int minLevel);
    // Reads "CurrentLevel" only when the feature is active.
    static FeatureButtonVisibility GetFeatureButtonVisibility(bool isActive, int minLevel);
    static bool IsActive(FeatureButtonVisibility visibility) { return visibility != FeatureButtonVisibility::NotActive; }
    // The shared builder: each call overwrites the previous text.
    static const std::string& GetInfoBoxText(const InfoBoxData& data);

private:
    static std::string _StringBuilder;
};
