// The monthly heritage artifacts: the per-language catalogue of heritages and their artifacts, the
// remote release schedule ("heritage_parameters_v2") and the player's owned set ("HeritageData" in
// domain "Heritage"). It answers which artifact is on sale, at what price, when the next comes, and
// gates every ruby feature of the game (IsArtifactActive).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "architecture/Lifecycle.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Engine {
class GameObject;
}
class HeritageConfig;
class HeritageRewardConfig;
class LoadDictionarySignal;

struct HeritageMetaData {
    std::string id;
    std::string heritageName;
};

struct ArtifactMetaData {
    std::string id;
    std::string heritageId;
    std::string artifactName;
    std::string description;
    std::string date;
    std::string location;
};

// The owned set.
struct ArtifactData {
    // The owned count, nine digits, first in the record's text: the cloud merge's rule "Higher"
    // compares the texts, so the record that owns more stands.
    std::string combinationValue;
    std::optional<std::vector<std::string>> unlockedArtifactIds;
    std::optional<std::vector<std::string>> unlockedHeritageIds;
    std::string lastUnlockedArtifactId;
};

class HeritageService : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
public:
    static constexpr const char* DATA_KEY = "HeritageData";
    static constexpr const char* DATA_DOMAIN = "Heritage";

    virtual ~HeritageService() = default;
    void Initialize() override;
    void Dismiss() override;

    bool IsHeritageTabVisible() const;
    bool IsArtifactActive() const;
    int MinRequiredLevel() const;
    std::optional<ArtifactMetaData> GetCurrentArtifactMeta() const;
    int GetCurrentArtifactRewardAmount() const;
    int GetCurrentArtifactRubyCost() const;
    std::optional<HeritageMetaData> GetCurrentHeritageMeta() const;
    std::optional<ArtifactMetaData> GetNextArtifactMeta() const;
    Engine::DateTime GetNextResetTime() const;
    std::vector<ArtifactMetaData> GetReleasedArtifactsByRecency() const;
    std::optional<ArtifactMetaData> GetLastFinishedArtifactMeta() const;
    std::optional<ArtifactMetaData> GetArtifactMetaById(const std::string& id) const;
    std::optional<HeritageMetaData> GetHeritageMeta(const std::string& heritageId) const;
    std::vector<ArtifactMetaData> GetCompletedArtifactMetasInHeritage(const std::string& heritageId) const;
    int GetUnlockedArtifactCount() const;
    std::vector<HeritageMetaData> GetUnlockedHeritageMetas() const;
    std::vector<HeritageMetaData> GetAllHeritageMetas() const;
    bool CanPurchaseMonthly(const std::string& artifactId) const;
    // The artifact's display template ("Artifacts/" + id), loaded once; null when it is missing.
    Engine::GameObject* LoadArtifactViewPrefab(const std::string& id);

    void PurchaseMonthlyReward();
    void UnlockArtifactById(const std::string& artifactId, const std::string& heritageId);
    void UpdateCombinationValue();
    void SaveData();

    const std::optional<ArtifactData>& Data() const { return _data; }

private:
    // An index in array order: a repeated id keeps its first place and its last value.
    template <class T> struct Index {
        std::vector<std::string> order;
        std::map<std::string, T> values;
        void Put(const std::string& id, T value) {
            if (!values.count(id)) order.push_back(id);
            values[id] = std::move(value);
        }
        const T* Find(const std::string& id) const {
            auto it = values.find(id);
            return it == values.end() ? nullptr : &it->second;
        }
    };
    struct Release {
        std::string id;
        int requiredRubyCount = 0;
        std::optional<Engine::DateTime> start;   // none when the text does not parse
    };

    void OnLoadDictionary(LoadDictionarySignal& signal);
    void LoadTexts();
    void RebuildIndexes();
    void LoadData();
    bool Owns(const std::string& artifactId) const;
    bool HasIndexes() const { return _heritageIndex && _artifactIndex && _releaseIndex; }
    int CurrentLevel() const;
    // A configured date; none (logged) when it does not parse.
    static std::optional<Engine::DateTime> ParseDate(const std::string& text);

    std::shared_ptr<HeritageConfig> _config;
    std::optional<Engine::DateTime> _heritageStart;   // none when absent or unparsable
    std::optional<std::vector<HeritageMetaData>> _heritages;
    std::optional<std::vector<ArtifactMetaData>> _artifacts;
    std::optional<Index<HeritageMetaData>> _heritageIndex;
    std::optional<Index<ArtifactMetaData>> _artifactIndex;
    std::optional<Index<Release>> _releaseIndex;
    std::optional<ArtifactData> _data;
    std::map<std::string, Engine::GameObject*> _templates;
};

LEXORA_DECLARE_TYPE(HeritageMetaData);
LEXORA_DECLARE_TYPE(ArtifactMetaData);
LEXORA_DECLARE_TYPE(ArtifactData);
LEXORA_DECLARE_TYPE(HeritageService);
