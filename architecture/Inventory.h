// Whole-number amounts of item types, bounded, stored by the inventory's kind and told to listeners.
//
// An item type is a class derived from Item, registered in the type registry with its base and a
// constructor without arguments; each inventory makes one instance per type on first use. Operations
// name the type as a template parameter, a type token or its full type name. Main thread only.
#pragma once

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "architecture/Delegate.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Kelvar {

class Item {
public:
    virtual ~Item() = default;
    std::int32_t amount = 0;
    // The preferences key in a persistent inventory; empty in a temporary one.
    std::string finalKey;

    virtual std::string key() const = 0;
    virtual std::int32_t maxAmount() const { return INT32_MAX; }
    virtual std::int32_t minAmount() const { return 0; }
    virtual std::int32_t defaultAmount() const { return 0; }
};

// Spent and refilled; the game's item types derive from it.
class ConsumableItem : public Item {};

// Active until a point in time; an add's amount is turned into minutes of lifetime.
class DurableItem : public Item {
public:
    Engine::DateTime expirationDate;
};

// An item whose changes the inventory's logger reports under itemId().
class ILoggable {
public:
    virtual ~ILoggable() = default;
    virtual std::string itemId() const = 0;
};

// An item that counts as held, and is spent for free, while its durable partner is active.
class IDurablePaired {
public:
    virtual ~IDurablePaired() = default;
    virtual const Engine::TypeInfo& durableItemPair() const = 0;
};

class ItemLogger {
public:
    virtual ~ItemLogger() = default;
    virtual void Log(const std::string& id, std::int32_t difference, std::int32_t finalAmount,
                     const std::optional<std::string>& reason) = 0;
};

// "<id> is changed by <difference> to <amount> because of <reason>" on the engine's console; nothing
// without a reason.
class ConsoleLogger : public ItemLogger {
public:
    void Log(const std::string& id, std::int32_t difference, std::int32_t finalAmount,
             const std::optional<std::string>& reason) override;
};

class AnalyticsItemLogger : public ItemLogger {
public:
    void Log(const std::string&, std::int32_t, std::int32_t, const std::optional<std::string>&) override {}
};

class TransferInventory;

class Inventory {
public:
    using Reason = std::optional<std::string>;
    // (requested difference, new amount)
    using ValueChangeListener = Callback<std::int32_t, std::int32_t>;

    virtual ~Inventory() = default;

    std::int32_t Get(const Engine::TypeInfo& type);
    std::int32_t Get(std::string_view typeName);
    template <class T> std::int32_t Get() { return Get(Engine::TypeOf<T>()); }

    void Add(const Engine::TypeInfo& type, std::int32_t difference, const Reason& reason = std::nullopt);
    void Add(std::string_view typeName, std::int32_t difference, const Reason& reason = std::nullopt);
    template <class T> void Add(std::int32_t difference, const Reason& reason = std::nullopt) {
        Add(Engine::TypeOf<T>(), difference, reason);
    }

    // No bounds and no durable pairing.
    void ForceAdd(const Engine::TypeInfo& type, std::int32_t difference, const Reason& reason = std::nullopt);
    void ForceAdd(std::string_view typeName, std::int32_t difference, const Reason& reason = std::nullopt);
    template <class T> void ForceAdd(std::int32_t difference, const Reason& reason = std::nullopt) {
        ForceAdd(Engine::TypeOf<T>(), difference, reason);
    }

    void Reset(const Engine::TypeInfo& type, const Reason& reason = std::nullopt);
    void Reset(std::string_view typeName, const Reason& reason = std::nullopt);
    template <class T> void Reset(const Reason& reason = std::nullopt) { Reset(Engine::TypeOf<T>(), reason); }

    bool Has(const Engine::TypeInfo& type);
    bool Has(std::string_view typeName);
    template <class T> bool Has() { return Has(Engine::TypeOf<T>()); }

    // Records amounts for a later move (TransferInventory::To); nothing changes here yet.
    std::shared_ptr<TransferInventory> Transfer(const Engine::TypeInfo& type, std::int32_t difference);
    std::shared_ptr<TransferInventory> Transfer(std::string_view typeName, std::int32_t difference);
    template <class T> std::shared_ptr<TransferInventory> Transfer(std::int32_t difference) {
        return Transfer(Engine::TypeOf<T>(), difference);
    }
    std::shared_ptr<TransferInventory> TransferAll(const Engine::TypeInfo& type);
    std::shared_ptr<TransferInventory> TransferAll(std::string_view typeName);
    template <class T> std::shared_ptr<TransferInventory> TransferAll() { return TransferAll(Engine::TypeOf<T>()); }
    // Every item used so far, by its amount above the default.
    std::shared_ptr<TransferInventory> TransferAll();

    void AddListener(const Engine::TypeInfo& type, ValueChangeListener listener);
    void AddListener(std::string_view typeName, ValueChangeListener listener);
    template <class T> void AddListener(ValueChangeListener listener) { AddListener(Engine::TypeOf<T>(), std::move(listener)); }
    void RemoveListener(const Engine::TypeInfo& type, const ValueChangeListener& listener);
    void RemoveListener(std::string_view typeName, const ValueChangeListener& listener);
    template <class T> void RemoveListener(const ValueChangeListener& listener) {
        RemoveListener(Engine::TypeOf<T>(), listener);
    }

    virtual ItemLogger* logger() { return nullptr; }

protected:
    Item& GetItem(const Engine::TypeInfo& type);
    virtual void AddInternal(const Engine::TypeInfo& type, std::int32_t difference, const Reason& reason);
    virtual void PostAddToItem(Item& item) = 0;
    virtual void ResetInternal(const Engine::TypeInfo& type, const Reason& reason);
    virtual bool HasInternal(const Engine::TypeInfo& type);
    virtual void PostCreateItem(Item& item) = 0;

    void TransferToInternal(TransferInventory& transfer, const Engine::TypeInfo& type, std::int32_t difference);
    // Stores, logs and tells the listeners after the amount changed.
    void Changed(const Engine::TypeInfo& type, Item& item, std::int32_t difference, const Reason& reason);

    static const Engine::TypeInfo& CheckItemType(const Engine::TypeInfo& type);
    static const Engine::TypeInfo& ItemType(std::string_view typeName, bool couldNotFindMessage);

    // In first-use order.
    std::vector<std::pair<const Engine::TypeInfo*, std::shared_ptr<Item>>> storeItemDict;
    std::map<const Engine::TypeInfo*, Delegate<std::int32_t, std::int32_t>> _valueChangeListeners;
};

// Amounts kept as "<KeyPrefix>.<key>" text records in the preferences store.
class PersistentInventory : public Inventory {
public:
    virtual std::string KeyPrefix() const = 0;

protected:
    void PostAddToItem(Item& item) override;
    void PostCreateItem(Item& item) override;
    // The stored amount; a malformed record reads as 0, is logged and rewritten.
    std::int32_t ReadAmount(const std::string& recordKey);
    static std::string FormatAmount(std::int32_t amount);
};

// Also keeps durable items' expiries under "<KeyPrefix>.<key>.Expr".
class DurablePersistentInventory : public PersistentInventory {
public:
    Engine::TimeSpan GetRemainingTime(const Engine::TypeInfo& type);
    Engine::TimeSpan GetRemainingTime(std::string_view typeName);
    template <class T> Engine::TimeSpan GetRemainingTime() { return GetRemainingTime(Engine::TypeOf<T>()); }

    // The stored expiry: local time as a 64-bit stamp (bit 63 set), as decimal text.
    static std::string EncodeExpiry(const Engine::DateTime& expiry);
    static Engine::DateTime DecodeExpiry(std::int64_t stamp);

protected:
    void AddInternal(const Engine::TypeInfo& type, std::int32_t difference, const Reason& reason) override;
    void PostAddToItem(Item& item) override;
    bool HasInternal(const Engine::TypeInfo& type) override;
    void PostCreateItem(Item& item) override;

private:
    DurableItem& Partner(IDurablePaired& paired);
};

// Held in memory only.
class TemporaryInventory : public Inventory {
protected:
    void PostAddToItem(Item&) override {}
    void PostCreateItem(Item&) override {}
};

// Amounts taken from a source inventory, moved on to a destination by To.
class TransferInventory : public TemporaryInventory {
public:
    explicit TransferInventory(Inventory* source) : _source(source) {}
    // For each recorded item: taken from the source, then given to the destination, both bounded.
    void To(Inventory& destination, const Reason& reason = std::nullopt);

private:
    friend class Inventory;
    Inventory* _source;
};

LEXORA_DECLARE_TYPE(Item);
LEXORA_DECLARE_TYPE(ConsumableItem);
LEXORA_DECLARE_TYPE(DurableItem);

}  // namespace Quenor::Kelvar
