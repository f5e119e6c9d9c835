/*
 * Works out which heritage artifact is on sale, what has been released and what the player owns,
 * by joining the per-language JSON texts, the remote schedule and the stored record. Initialize
 * loads texts and config, builds the id indexes from both and loads the record last; a language
 * change repeats only the text and index steps. The release queries compare the indexes with the
 * current time and pass over what is owned where that matters. Purchases and unlocks append to the
 * record, which is then recounted and saved in one step.
 */
#include "game/museumkit/HeritageService.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/PersistentData.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/core/language/Cultures.h"
#include "game/core/language/Language.h"
#include "game/core/signals/GameSignals.h"
#include "game/museumkit/ArtifactItemView.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using Quenor::Ostrel::JsonKind;
using Quenor::Ostrel::OstrelJson;

namespace {

Engine::DateTime Now() { return Quenor::Ostrel::DateTimeAPI::Now(); }

// Tries the language's own folder, then EN: for FR and heritages that is FR/heritages, then
// EN/heritages. The missing flag is set only when neither text exists. A text that fails to parse
// is logged and leaves the flag alone, and the target keeps what it held, so after a language
// change the earlier texts stay in place.
template <class T>
void LoadArray(const std::string& language, const char* name, std::optional<std::vector<T>>& into, bool& missing) {
    std::optional<std::string> text = Engine::Resources::LoadText(language + "/" + name);
    if (!text) {
        Engine::Debug::LogWarning(std::string("[HeritageService] ") + (name[0] == 'h' ? "Heritages" : "Artifacts") +
                                  " not found for language " + language + ", falling back to EN");
        text = Engine::Resources::LoadText(std::string("EN/") + name);
    }
    if (!text) {
        Engine::Debug::LogError(std::string("[HeritageService] Failed to load ") + name + ".json");
        missing = true;
        return;
    }
    try {
        Quenor::Ostrel::JsonObject node = OstrelJson::Deserialize(std::string_view(*text));
        if (node.Kind() != JsonKind::Array) throw std::runtime_error("not a JSON array");
        into = OstrelJson::Deserialize<std::vector<T>>(node);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[HeritageService] Failed to deserialize ") + (name[0] == 'h' ? "heritage" : "artifact") +
                                " data: " + e.what());
    }
}

// Lets through vase_01 but not a/b or an empty id. The character is taken as unsigned because
// std::isalnum is undefined for negative values other than EOF.
bool IsTemplateId(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

}  // namespace

// ---- lifecycle ----

void HeritageService::Initialize() {
    K::ContextExtensions::FollowEvent<LoadDictionarySignal>(this, KELVAR_BIND(this, OnLoadDictionary), 0);
    LoadTexts();
    _config = RCService::GetHeritageConfig();
    if (_config) _heritageStart = ParseDate(_config->heritageStartDate);
    // The indexes copy from both the texts and the config, so this has to follow them.
    RebuildIndexes();
    LoadData();
}

void HeritageService::Dismiss() { KelvarExtensions::TryUnfollowEvent<LoadDictionarySignal>(this, KELVAR_BIND(this, OnLoadDictionary)); }

// The indexes hold copies of the texts, so without the rebuild lookups would go on answering in
// the previous language. The config and the owned record are left as they are.
void HeritageService::OnLoadDictionary(LoadDictionarySignal&) {
    LoadTexts();
    RebuildIndexes();
}

void HeritageService::LoadTexts() {
    // Only the game's own language ids name a folder.
    std::string language = LanguageHandler::StoredLanguageId();
    if (language.empty()) language = "EN";
    bool missing = false;
    LoadArray(language, "heritages", _heritages, missing);
    if (missing) return;
    LoadArray(language, "artifacts", _artifacts, missing);
}

// Starts from empty indexes so that ids gone from the new texts do not linger. Afterwards all
// three exist, even when a source is absent, so HasIndexes tells that this has run and not that
// there is any data.
void HeritageService::RebuildIndexes() {
    _heritageIndex.emplace();
    _artifactIndex.emplace();
    _releaseIndex.emplace();
    if (_heritages)
        for (const HeritageMetaData& h : *_heritages) _heritageIndex->Put(h.id, h);
    if (_artifacts)
        for (const ArtifactMetaData& a : *_artifacts) _artifactIndex->Put(a.id, a);
    // A reward whose date does not parse is still indexed but has no start, so the current, next
    // and released lookups pass over it. Null entries are left out.
    if (_config && _config->Rewards)
        for (const auto& reward : *_config->Rewards)
            if (reward) _releaseIndex->Put(reward->id, Release{reward->id, reward->requiredRubyCount, ParseDate(reward->startDate)});
}

// Leaves _data set with both id lists present, whatever was stored; the commands dereference the
// lists on the strength of that.
void HeritageService::LoadData() {
    const std::string text = Quenor::Ostrel::PersistentData::Get<std::string>(DATA_KEY, std::string(), DATA_DOMAIN);
    if (!text.empty()) {
        try {
            Quenor::Ostrel::JsonObject node = OstrelJson::Deserialize(std::string_view(text));
            if (node.Kind() != JsonKind::Object) throw std::runtime_error("not a JSON object");
            _data = OstrelJson::Deserialize<ArtifactData>(node, PersistentDataService::RecordFields);
        } catch (const std::exception& e) {
            // The owned artifacts are the player's: keep the text for a later look, start afresh.
            Engine::Debug::LogError(std::string("[HeritageService] The stored HeritageData does not parse, kept aside: ") + e.what());
            // This copy has to come before the fresh record is made below, because that record is
            // saved at once under DATA_KEY itself.
            Quenor::Ostrel::PersistentData::Set(std::string(DATA_KEY) + ".Unreadable", text, DATA_DOMAIN);
            _data.reset();
        }
    }
    if (!_data) {
        _data = ArtifactData{};
        _data->unlockedArtifactIds.emplace();
        _data->unlockedHeritageIds.emplace();
        UpdateCombinationValue();
    } else if (_data->combinationValue.empty()) {
        // A record without its count gets one from its list and is saved again; a list that is
        // absent counts as zero.
        UpdateCombinationValue();
    }
    if (!_data->unlockedArtifactIds) _data->unlockedArtifactIds.emplace();
    if (!_data->unlockedHeritageIds) _data->unlockedHeritageIds.emplace();
}

std::optional<Engine::DateTime> HeritageService::ParseDate(const std::string& text) {
    Engine::DateTime result;
    if (Cultures::TryParseInvariant(text, result)) return result;
    Engine::Debug::LogError("[HeritageService] The configured date \"" + text + "\" does not parse");
    return std::nullopt;
}

// ---- gates ----

int HeritageService::CurrentLevel() const { return PersistentDataService::GetInt("CurrentLevel"); }

// Stays closed until the config, the record and a parsed start date are all there. The start
// moment itself already counts as open.
bool HeritageService::IsHeritageTabVisible() const {
    if (!_config || !_data || !_config->isActive) return false;
    return _heritageStart && Now() >= *_heritageStart;
}

// The visibility test must stay on the left: it returns false without a config, which keeps the
// right side from reading a null one.
bool HeritageService::IsArtifactActive() const { return IsHeritageTabVisible() && CurrentLevel() >= _config->minRequiredLevel; }

int HeritageService::MinRequiredLevel() const { return _config ? _config->minRequiredLevel : 0; }

bool HeritageService::Owns(const std::string& artifactId) const {
    if (!_data || !_data->unlockedArtifactIds) return false;
    const auto& ids = *_data->unlockedArtifactIds;
    return std::find(ids.begin(), ids.end(), artifactId) != ids.end();
}

// ---- releases ----

std::optional<ArtifactMetaData> HeritageService::GetCurrentArtifactMeta() const {
    // Picks the unowned release with the latest start that is not after now. With starts on 1
    // January, 1 February and 1 March and today 10 February, February's artifact is current; once
    // that is owned January's is, and then none until March.
    if (!_releaseIndex || !_artifactIndex || !_data) return std::nullopt;
    const Engine::DateTime now = Now();
    Engine::DateTime best = Engine::DateTime::MinValue();
    std::optional<ArtifactMetaData> result;
    for (const std::string& id : _releaseIndex->order) {
        const Release& release = *_releaseIndex->Find(id);
        if (Owns(release.id) || !release.start) continue;
        // The strict comparison with best lets the first one in schedule order stand when two
        // start at the same moment.
        if (!(*release.start <= now && *release.start > best)) continue;
        const ArtifactMetaData* artifact = _artifactIndex->Find(release.id);
        if (!artifact) continue;
        // Moved only after the artifact was found, so a release absent from the catalogue does not
        // hide an older one that is in it.
        best = *release.start;
        result = *artifact;
    }
    return result;
}

// There are two answers for no price: 0 while the feature is off, the level is too low or no
// rewards are configured, and -1 when those gates pass but no current artifact or matching reward
// is found.
int HeritageService::GetCurrentArtifactRewardAmount() const {
    if (!_config || !_config->isActive) return 0;
    if (CurrentLevel() < _config->minRequiredLevel) return 0;
    if (!_config->Rewards || _config->Rewards->empty()) return 0;
    std::optional<ArtifactMetaData> current = GetCurrentArtifactMeta();
    if (!current) return -1;
    for (const auto& reward : *_config->Rewards)
        if (reward && reward->id == current->id) return reward->requiredRubyCount;
    return -1;
}

// Looks at neither the active flag nor the level, unlike GetCurrentArtifactRewardAmount; -1 stands
// for no current artifact.
int HeritageService::GetCurrentArtifactRubyCost() const {
    std::optional<ArtifactMetaData> current = GetCurrentArtifactMeta();
    const Release* release = current && _releaseIndex ? _releaseIndex->Find(current->id) : nullptr;
    return release ? release->requiredRubyCount : -1;
}

std::optional<HeritageMetaData> HeritageService::GetCurrentHeritageMeta() const {
    if (!HasIndexes() || !_data) return std::nullopt;
    std::optional<ArtifactMetaData> current = GetCurrentArtifactMeta();
    if (!current) return std::nullopt;
    const HeritageMetaData* heritage = _heritageIndex->Find(current->heritageId);
    return heritage ? std::optional(*heritage) : std::nullopt;
}

// The mirror of GetCurrentArtifactMeta: the earliest start still ahead, working down from
// MaxValue. A start equal to now belongs to the current side, so no release matches both at one
// moment.
std::optional<ArtifactMetaData> HeritageService::GetNextArtifactMeta() const {
    if (!_releaseIndex || !_artifactIndex || !_data) return std::nullopt;
    const Engine::DateTime now = Now();
    Engine::DateTime best = Engine::DateTime::MaxValue();
    std::optional<ArtifactMetaData> result;
    for (const std::string& id : _releaseIndex->order) {
        const Release& release = *_releaseIndex->Find(id);
        if (Owns(release.id) || !release.start || !(*release.start > now && *release.start < best)) continue;
        const ArtifactMetaData* artifact = _artifactIndex->Find(release.id);
        if (!artifact) continue;
        best = *release.start;
        result = *artifact;
    }
    return result;
}

// DateTime::MinValue means that nothing is coming, so a caller has to test for it before counting
// down.
Engine::DateTime HeritageService::GetNextResetTime() const {
    std::optional<ArtifactMetaData> next = GetNextArtifactMeta();
    const Release* release = next ? _releaseIndex->Find(next->id) : nullptr;
    return release && release->start ? *release->start : Engine::DateTime::MinValue();
}

std::vector<ArtifactMetaData> HeritageService::GetReleasedArtifactsByRecency() const {
    std::vector<std::pair<Engine::DateTime, ArtifactMetaData>> released;
    if (!_releaseIndex || !_artifactIndex) return {};
    const Engine::DateTime now = Now();
    for (const std::string& id : _releaseIndex->order) {
        const Release& release = *_releaseIndex->Find(id);
        const ArtifactMetaData* artifact = _artifactIndex->Find(release.id);
        if (release.start && *release.start <= now && artifact) released.emplace_back(*release.start, *artifact);
    }
    // Newest first, owned artifacts included. The sort is stable, so artifacts with the same start
    // keep their schedule order.
    std::stable_sort(released.begin(), released.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<ArtifactMetaData> result;
    for (auto& [start, artifact] : released) result.push_back(std::move(artifact));
    return result;
}

// ---- catalogue and owned set ----

std::optional<ArtifactMetaData> HeritageService::GetLastFinishedArtifactMeta() const {
    if (!HasIndexes() || !_data) return std::nullopt;
    const ArtifactMetaData* artifact = _artifactIndex->Find(_data->lastUnlockedArtifactId);
    return artifact ? std::optional(*artifact) : std::nullopt;
}

std::optional<ArtifactMetaData> HeritageService::GetArtifactMetaById(const std::string& id) const {
    if (id.empty() || !_artifactIndex) return std::nullopt;
    const ArtifactMetaData* artifact = _artifactIndex->Find(id);
    return artifact ? std::optional(*artifact) : std::nullopt;
}

std::optional<HeritageMetaData> HeritageService::GetHeritageMeta(const std::string& heritageId) const {
    if (!_releaseIndex || !_heritageIndex || !_data) return std::nullopt;
    const HeritageMetaData* heritage = _heritageIndex->Find(heritageId);
    return heritage ? std::optional(*heritage) : std::nullopt;
}

std::vector<ArtifactMetaData> HeritageService::GetCompletedArtifactMetasInHeritage(const std::string& heritageId) const {
    std::vector<ArtifactMetaData> result;
    if (!_data || !_data->unlockedArtifactIds || !_artifacts) return result;
    std::map<std::string, ArtifactMetaData> ofHeritage;
    for (const ArtifactMetaData& a : *_artifacts)
        if (a.heritageId == heritageId) ofHeritage[a.id] = a;
    // Walking the owned list gives the result in unlock order. Owned ids of other heritages, or
    // absent from the catalogue, drop out.
    for (const std::string& id : *_data->unlockedArtifactIds)
        if (auto it = ofHeritage.find(id); it != ofHeritage.end()) result.push_back(it->second);
    return result;
}

int HeritageService::GetUnlockedArtifactCount() const {
    return _data && _data->unlockedArtifactIds ? static_cast<int>(_data->unlockedArtifactIds->size()) : 0;
}

std::vector<HeritageMetaData> HeritageService::GetUnlockedHeritageMetas() const {
    std::vector<HeritageMetaData> result;
    if (!_data || !_data->unlockedHeritageIds || !_heritages) return result;
    const auto& owned = *_data->unlockedHeritageIds;
    // Walking the catalogue gives its order, and a heritage that stands twice among the owned ids
    // still appears once.
    for (const HeritageMetaData& h : *_heritages)
        if (std::find(owned.begin(), owned.end(), h.id) != owned.end()) result.push_back(h);
    return result;
}

std::vector<HeritageMetaData> HeritageService::GetAllHeritageMetas() const {
    if (!_data || !_data->unlockedHeritageIds || !_heritages) return {};
    return *_heritages;
}

// Being listed in the rewards is enough here; the start date is not looked at.
// PurchaseMonthlyReward gets its date check from GetCurrentArtifactMeta.
bool HeritageService::CanPurchaseMonthly(const std::string& artifactId) const {
    if (!_config || !_config->Rewards) return false;
    const bool released = std::any_of(_config->Rewards->begin(), _config->Rewards->end(),
                                      [&](const auto& reward) { return reward && reward->id == artifactId; });
    return released && !Owns(artifactId);
}

Engine::GameObject* HeritageService::LoadArtifactViewPrefab(const std::string& id) {
    if (id.empty()) {
        Engine::Debug::LogError("id is null/empty");
        return nullptr;
    }
    // Only successful loads are cached, so an id that failed is tried, and logged, again on the
    // next call.
    if (auto it = _templates.find(id); it != _templates.end()) return it->second;
    const std::string path = ArtifactTemplates::Prefix + id;
    // Only plain ids name a template; the catalogue's artifacts have theirs made on first use.
    if (IsTemplateId(id))
        if (std::optional<ArtifactMetaData> meta = GetArtifactMetaById(id)) ArtifactTemplates::Register(meta->id);
    Engine::GameObject* loaded = IsTemplateId(id) ? Engine::Templates::Get(path) : nullptr;
    if (!loaded) {
        Engine::Debug::LogError("Failed to load HeritageItemView prefab at path: " + path);
        return nullptr;
    }
    _templates[id] = loaded;
    return loaded;
}

// ---- commands ----

void HeritageService::PurchaseMonthlyReward() {
    // The artifact comes from the schedule, not from the caller. Only ownership is recorded here;
    // no ruby balance is touched.
    std::optional<ArtifactMetaData> current = GetCurrentArtifactMeta();
    if (!current || !CanPurchaseMonthly(current->id)) return;
    // A current artifact exists only when _data does, and LoadData has filled in both lists, so
    // these dereferences hold.
    _data->unlockedArtifactIds->push_back(current->id);
    _data->unlockedHeritageIds->push_back(current->heritageId);
    _data->lastUnlockedArtifactId = current->id;
    UpdateCombinationValue();
}

// An artifact already owned changes nothing, not even lastUnlockedArtifactId. Several artifacts
// can share a heritage, so its id is added only when absent.
void HeritageService::UnlockArtifactById(const std::string& artifactId, const std::string& heritageId) {
    if (!_data || Owns(artifactId)) return;
    _data->unlockedArtifactIds->push_back(artifactId);
    auto& heritages = *_data->unlockedHeritageIds;
    if (std::find(heritages.begin(), heritages.end(), heritageId) == heritages.end()) heritages.push_back(heritageId);
    _data->lastUnlockedArtifactId = artifactId;
    UpdateCombinationValue();
}

// Must run after the lists change, since it counts them, and it also saves. The padding makes text
// order agree with number order: 9 and 10 become 000000009 and 000000010, whereas a plain 9 would
// sort above 10.
void HeritageService::UpdateCombinationValue() {
    if (!_data) return;
    char text[16];
    std::snprintf(text, sizeof text, "%09d", GetUnlockedArtifactCount());
    _data->combinationValue = text;
    SaveData();
}

void HeritageService::SaveData() {
    if (_data) PersistentDataService::SetSerializableObject(DATA_KEY, *_data, DATA_DOMAIN);
}

// Type descriptions of HeritageService.h.
LEXORA_TYPE(HeritageMetaData, "HeritageMetaData") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(id); LEXORA_FIELD(heritageName);
}
LEXORA_TYPE(ArtifactMetaData, "ArtifactMetaData") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(id); LEXORA_FIELD(heritageId); LEXORA_FIELD(artifactName); LEXORA_FIELD(description); LEXORA_FIELD(date);
    LEXORA_FIELD(location);
}
LEXORA_TYPE(ArtifactData, "ArtifactData") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    // Keep combinationValue at the head of the list: the cloud merge compares whole record texts,
    // which works only while the count leads.
    LEXORA_FIELD(combinationValue); LEXORA_FIELD(unlockedArtifactIds); LEXORA_FIELD(unlockedHeritageIds);
    LEXORA_FIELD(lastUnlockedArtifactId);
}
LEXORA_TYPE(HeritageService, "HeritageService") {}
