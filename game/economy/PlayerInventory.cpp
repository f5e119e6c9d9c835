/*
 * Changes balances and keeps beside them, in memory, the part of each that counters must not show
 * yet. Changes made through AddCurrency go to the stored balance first, then to the held-back
 * amount, then out as a signal for the announced types. Initialize runs at start and relies on two
 * stores: flags in the persistent data, and a mark in the preferences that is written with the
 * balances and decides when the flags were lost. Grants made there go through Grant, which also
 * logs them.
 */
#include "game/economy/PlayerInventory.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "architecture/Context.h"
#include "architecture/ContextExtensions.h"
#include "architecture/Exceptions.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/GlobalRandom.h"
#include "engine/core/PCGRandom.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Localization.h"
#include "framework/core/RemoteConfigManager.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/core/language/Cultures.h"
#include "game/core/signals/FeatureSignals.h"
#include "engine/core/TypeRegistry.h"

namespace {

// Compares addresses, as the held-back map does, so a type must be passed as the one TypeInfo that
// TypeOf returns. Types not named here, such as Star, change without a signal.
bool AnnouncesChanges(const Engine::TypeInfo& type) {
    return &type == &Engine::TypeOf<Coin>() || &type == &Engine::TypeOf<Hint>() || &type == &Engine::TypeOf<Ruby>();
}

// A version-4 GUID in its 8-4-4-4-12 text form.
std::string NewGuid() {
    auto& random = Engine::PCGRandom::Default();
    unsigned char bytes[16];
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(random.NextUInt(255));
    // Sets the version and variant bits and keeps the other random ones: 0xAB in byte 6 becomes
    // 0x4B, and 0xFF in byte 8 becomes 0xBF.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    for (int i = 0; i < 16; ++i) {
        // Dashes before these bytes cut the 16 into groups of 4, 2, 2, 2 and 6, two digits each.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        text += hex;
    }
    return text;
}

// Whether the remote configuration (or its shipped defaults) has a value for the key: the record
// getters answer an empty record when nothing resolves.
bool Resolves(std::string_view key) {
    const std::optional<std::string> text = Quenor::Ostrel::RemoteConfigManager::GetStringValue(key);
    return text && !text->empty();
}

// An unknown name throws before a balance is touched, so a misspelt type cannot pass as a grant of
// nothing.
const Engine::TypeInfo& ItemTypeNamed(std::string_view typeName) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::FindByName(typeName);
    if (!type) throw std::invalid_argument("Couldn't find specified item type");
    return *type;
}

}  // namespace

// The signal is built after the change and carries the new stored balance, not the shown one. With
// 480 coins, adding 50 as an animation value stores 530 and holds back 50, so counters still show
// 480 and the signal's last argument is false.
void PlayerInventory::AddCurrency(const Engine::TypeInfo& type, int amount, const std::string& reason, bool isAnimationValue) {
    Add(type, amount, reason);
    if (isAnimationValue) HeldBack(type) += amount;
    if (!AnnouncesChanges(type)) return;
    // Outside a context (a view tested on its own) the balance changes without the event.
    Quenor::Kelvar::Context* context = nullptr;
    try {
        context = Quenor::Kelvar::Context::GetContextForObject(this);
    } catch (const Quenor::Kelvar::ServiceNotFoundException&) {
    }
    if (!context) return;
    auto signal = std::make_shared<CurrencyChangedSignal>(&type, Get(type), reason, !isAnimationValue);
    Quenor::Kelvar::ContextExtensions::SendEvent(this, std::move(signal));
}

void PlayerInventory::AddCurrency(std::string_view typeName, int amount, const std::string& reason, bool isAnimationValue) {
    AddCurrency(ItemTypeNamed(typeName), amount, reason, isAnimationValue);
}

// With 530 stored and 50 held back the shown value is 480; after a spend of 500 the difference is
// 30 - 50, and 0 is shown.
int PlayerInventory::GetCurrency(const Engine::TypeInfo& type, bool getGraphicsValue) {
    const int stored = Get(type);
    if (!getGraphicsValue) return stored;
    // A held-back amount larger than the balance (a spend while an animation waits) would show a
    // negative counter.
    return std::max(0, stored - HeldBack(type));
}

int PlayerInventory::GetCurrency(std::string_view typeName, bool getGraphicsValue) {
    return GetCurrency(ItemTypeNamed(typeName), getGraphicsValue);
}

// Releasing more than is held stops at 0: from 50, two releases of 30 leave 20, then 0. The stored
// balance is untouched and no signal is sent, so the caller refreshes its counter itself.
void PlayerInventory::UseAnimationValue(const Engine::TypeInfo& type, int amount) {
    int& held = HeldBack(type);
    held = std::max(held - amount, 0);
}

void PlayerInventory::HoldBack(const Engine::TypeInfo& type, int amount) {
    if (amount > 0) HeldBack(type) += amount;
}

// The first access to a type creates its entry at 0. The map is not saved, so after a restart
// counters show the full balance.
int& PlayerInventory::HeldBack(const Engine::TypeInfo& type) { return _animationValues[&type]; }

// Logs after the change, because the event takes the balance that results from the grant.
void PlayerInventory::Grant(const Engine::TypeInfo& type, int amount, const std::string& reason) {
    AddCurrency(type, amount, reason, false);
    const std::string currency = GetItem(type).key();
    Quenor::Ostrel::Analytics::LogGameCurrencyChangeEvent(Screen, currency, amount, Get(type), reason);
}

void PlayerInventory::Initialize() {
    // A grant whose configuration does not resolve waits for a start where it does, rather than
    // passing the first open with nothing.
    auto unresolved = [] {
        Engine::Debug::LogWarning("[PlayerInventory] The initial currency configuration did not resolve; the grants wait for the next start");
    };
    const bool paidBefore = Engine::PlayerPrefs::GetInt(INITIAL_GRANTS_KEY, 0) == 1;
    const bool firstOpen = PersistentDataService::GetBool("IsFirstOpen");
    // The mark outranks the flags: if either flag says unpaid while the mark is 1, only the flags
    // are repaired. This test must come before the paying branches, or lost flags would pay the
    // grants twice.
    if ((firstOpen || !PersistentDataService::GetBool("HasMoney")) && paidBefore) {
        Engine::Debug::LogWarning("[PlayerInventory] The initial grants were paid before (their stored flags were lost); not paid again");
        PersistentDataService::SetBool("HasMoney", true);
        PersistentDataService::SetBool("IsFirstOpen", false);
    } else if (firstOpen) {
        if (Resolves("initial_currency_parameters_v2") && Resolves("initial_star_parameter")) {
            auto currency = RCService::GetInitialCurrencyConfig();
            auto stars = RCService::GetInitialStarConfig();
            Engine::PlayerPrefs::SaveHold together;   // the balances and their mark in one write
            // The mark is set inside the hold together with the balances, so the store cannot keep
            // one without the other.
            Engine::PlayerPrefs::SetInt(INITIAL_GRANTS_KEY, 1);
            Grant(Engine::TypeOf<Hint>(), currency->hintAmount, "first_open");
            Grant(Engine::TypeOf<Coin>(), currency->coinAmount, "first_open");
            Grant(Engine::TypeOf<Star>(), stars->starAmount, "first_open");
            Engine::PlayerPrefs::Save();
            together.Release();
            // The flags follow once the hold is released. If the run ends before they are set, the
            // next start finds the mark at 1 and repairs them without paying again.
            PersistentDataService::SetBool("HasMoney", true);
            PersistentDataService::SetBool("IsFirstOpen", false);
        } else {
            unresolved();
        }
    } else if (!PersistentDataService::GetBool("HasMoney")) {
        // Reached when the first open is past but no money was recorded: coins alone are paid,
        // without hints or stars.
        if (Resolves("initial_currency_parameters_v2")) {
            auto currency = RCService::GetInitialCurrencyConfig();
            Engine::PlayerPrefs::SaveHold together;
            Engine::PlayerPrefs::SetInt(INITIAL_GRANTS_KEY, 1);
            Grant(Engine::TypeOf<Coin>(), currency->coinAmount, "has_no_money");
            Engine::PlayerPrefs::Save();
            together.Release();
            PersistentDataService::SetBool("HasMoney", true);
        } else {
            unresolved();
        }
    }
    // Does not depend on the grants, so a player whose configuration did not resolve still gets a
    // profile.
    if (!PersistentDataService::GetBool("HasProfile")) {
        // A profile already stored (from the cloud copy, or beside a damaged domain) is the player's.
        if (Quenor::Ostrel::PersistentData::Has(PlayerProfile::Key, PlayerProfile::Domain)) PersistentDataService::SetBool("HasProfile", true);
        else CreateProfile();
    }
    PayMissingProgressiveMissionRewards();
}

void PlayerInventory::CreateProfile() {
    PlayerProfile profile;
    // The month name follows the fixed tr-TR culture whatever the player's language is, and the
    // date is stored as finished text.
    profile.FirstOpenDate = Cultures::FormatDate(Engine::WallClock::Now(), "dd MMM, yyyy", "tr-TR");
    profile.ID = NewGuid();
    profile.Name = Quenor::Ostrel::Localization::GetText("Player") +
                   std::to_string(Engine::Random::Range(1000, 99999));   // 1000 … 99998
    // Stored before the flag is set: if the run ends in between, the next start finds the profile
    // and only sets the flag, keeping the same ID and name.
    PersistentDataService::SetSerializableObject(PlayerProfile::Key, profile, PlayerProfile::Domain);
    PersistentDataService::SetBool("HasProfile", true);
}

void PlayerInventory::PayMissingProgressiveMissionRewards() {
    struct Missing {
        const char* key;
        const Engine::TypeInfo* type;
        const char* reason;
    };
    const Missing missing[] = {
        {"ProgressiveMissionMissingCoinRewards", &Engine::TypeOf<Coin>(), "progressive_mission_missing_coin_rewards"},
        {"ProgressiveMissionMissingHintRewards", &Engine::TypeOf<Hint>(), "progressive_mission_missing_hint_rewards"},
        {"ProgressiveMissionMissingRubyRewards", &Engine::TypeOf<Ruby>(), "progressive_mission_missing_ruby_rewards"},
    };
    for (const Missing& m : missing) {
        const int amount = PersistentDataService::GetInt(m.key);
        if (amount <= 0) continue;
        Grant(*m.type, amount, m.reason);
        // Zeroed once paid, since this runs at each start and an amount left above 0 would be
        // granted again.
        PersistentDataService::SetInt(m.key, 0);
    }
}

// Type descriptions of PlayerInventory.h.
LEXORA_TYPE(Coin, "Coin") { t.Base<Quenor::Kelvar::ConsumableItem>(); }
LEXORA_TYPE(Ruby, "Ruby") { t.Base<Quenor::Kelvar::ConsumableItem>(); }
LEXORA_TYPE(Hint, "Hint") { t.Base<Quenor::Kelvar::ConsumableItem>(); }
LEXORA_TYPE(Star, "Star") { t.Base<Quenor::Kelvar::ConsumableItem>(); }
LEXORA_TYPE(PaintingItem, "PaintingItem") { t.Base<Quenor::Kelvar::ConsumableItem>(); }
LEXORA_TYPE(TotalPaintPoint, "TotalPaintPoint") { t.Base<Quenor::Kelvar::ConsumableItem>(); }
// The type name differs from the storage key: key() answers "DailyQuestTask", so the balance lies
// under Player.DailyQuestTask.
LEXORA_TYPE(DailyQuestTaskItem, "DailyQuestTaskItem") { t.Base<Quenor::Kelvar::ConsumableItem>(); }
LEXORA_TYPE(PlayerProfile, "PlayerProfile") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(ID);
    LEXORA_FIELD(Name);
    LEXORA_FIELD(AvatarIndex);
    LEXORA_FIELD(FirstOpenDate);
    LEXORA_FIELD(isEditedUsername);
    LEXORA_FIELD(isEditedAvatar);
}
LEXORA_TYPE(PlayerInventory, "PlayerInventory") {}
