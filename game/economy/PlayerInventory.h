// The player's store of what they own and spend: coins, rubies, hints, stars and three counters other
// features keep in the same place. A persistent inventory of the architecture library under "Player"
// in the preferences store (Player.Coin = "0000000480"), each type read once per run. On top of it:
// the first-open grants, an amount per currency held back while a claim animation counts it up on
// screen, and CurrencyChangedSignal for coins, hints and rubies.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "architecture/Inventory.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeRegistry.h"
#include "framework/core/OstrelJsonMarkers.h"

// ---- Item types (each stored under "Player." + its key) ----
class Coin : public Quenor::Kelvar::ConsumableItem {
public:
    std::string key() const override { return "Coin"; }
};
class Ruby : public Quenor::Kelvar::ConsumableItem {
public:
    std::string key() const override { return "Ruby"; }
};
class Hint : public Quenor::Kelvar::ConsumableItem {
public:
    std::string key() const override { return "Hint"; }
};
// Granted once at first open; nothing else changes it.
class Star : public Quenor::Kelvar::ConsumableItem {
public:
    std::string key() const override { return "Star"; }
};
// Completed paintings whose successor has not been chosen yet.
class PaintingItem : public Quenor::Kelvar::ConsumableItem {
public:
    std::string key() const override { return "PaintingItem"; }
};
class TotalPaintPoint : public Quenor::Kelvar::ConsumableItem {
public:
    std::string key() const override { return "TotalPaintPoint"; }
};
// Finished daily-quest steps not yet seen by the player.
class DailyQuestTaskItem : public Quenor::Kelvar::ConsumableItem {
public:
    std::string key() const override { return "DailyQuestTask"; }
};

// The player's public identity, made once; the profile panel reads and rewrites it.
class PlayerProfile {
public:
    static constexpr const char* Key = "Profile";
    static constexpr const char* Domain = "Profile";

    std::string ID;
    std::string Name;
    int AvatarIndex = 0;
    std::string FirstOpenDate;
    bool isEditedUsername = false;
    bool isEditedAvatar = false;
};

class PlayerInventory : public Quenor::Kelvar::PersistentInventory, public Quenor::Kelvar::IInitializable {
public:
    static constexpr const char* Prefix = "Player";
    // The screen of the inventory's own currency events.
    static constexpr const char* Screen = "PlayerInventory";
    // 1 once the initial coins were paid: kept in the preferences store, written with the balances,
    // so a damaged domain "Default" (its "IsFirstOpen" and "HasMoney" back at their defaults) never
    // pays them again.
    static constexpr const char* INITIAL_GRANTS_KEY = "PlayerInventory.InitialGrants";

    std::string KeyPrefix() const override { return Prefix; }

    // First-open grants, the profile once, then progressive-mission rewards an earlier run failed to pay.
    void Initialize() override;

    // Adds a signed amount (negative to spend; the balance stays within 0 … 2147483647). With
    // isAnimationValue the amount is held back: counters showing GetCurrency(type, true) keep the old
    // value until a claim animation releases it. Coins, hints and rubies send CurrencyChangedSignal,
    // also when nothing changed.
    void AddCurrency(const Engine::TypeInfo& type, int amount, const std::string& reason, bool isAnimationValue = false);
    void AddCurrency(std::string_view typeName, int amount, const std::string& reason, bool isAnimationValue = false);
    template <class T> void AddCurrency(int amount, const std::string& reason, bool isAnimationValue = false) {
        AddCurrency(Engine::TypeOf<T>(), amount, reason, isAnimationValue);
    }

    // The stored balance; with getGraphicsValue, the balance to show: stored minus held back, never below 0.
    int GetCurrency(const Engine::TypeInfo& type, bool getGraphicsValue = false);
    int GetCurrency(std::string_view typeName, bool getGraphicsValue = false);
    template <class T> int GetCurrency(bool getGraphicsValue = false) { return GetCurrency(Engine::TypeOf<T>(), getGraphicsValue); }

    // Holds back part of a balance already stored, so counters keep the old value until a claim
    // animation releases it (with UseAnimationValue).
    void HoldBack(const Engine::TypeInfo& type, int amount);
    // Releases part of the held-back amount as an animation counts it up (never below 0).
    void UseAnimationValue(const Engine::TypeInfo& type, int amount);
    template <class T> void UseAnimationValue(int amount) { UseAnimationValue(Engine::TypeOf<T>(), amount); }

private:
    // Grants `amount` (not held back) and logs the currency event of the inventory's own screen.
    void Grant(const Engine::TypeInfo& type, int amount, const std::string& reason);
    void CreateProfile();
    void PayMissingProgressiveMissionRewards();
    int& HeldBack(const Engine::TypeInfo& type);

    std::map<const Engine::TypeInfo*, int> _animationValues;
};

LEXORA_DECLARE_TYPE(Coin);
LEXORA_DECLARE_TYPE(Ruby);
LEXORA_DECLARE_TYPE(Hint);
LEXORA_DECLARE_TYPE(Star);
LEXORA_DECLARE_TYPE(PaintingItem);
LEXORA_DECLARE_TYPE(TotalPaintPoint);
LEXORA_DECLARE_TYPE(DailyQuestTaskItem);
LEXORA_DECLARE_TYPE(PlayerProfile);
LEXORA_DECLARE_TYPE(PlayerInventory);
