/*
 * Keeps an amount per item type and stores, logs and announces its changes. Public calls turn a
 * name or token into a checked type and reach the item through GetItem, which makes it on first
 * use and lets PostCreateItem load its state. Additions, forced or bounded, end in Changed, where
 * PostAddToItem stores the result before the logger and listeners hear of it. Persistent
 * inventories write text records to PlayerPrefs, and the durable kind turns a durable item's
 * amount into an expiry. A transfer inventory gathers amounts that move only when To runs.
 */
#include "architecture/Inventory.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <typeinfo>

#include "architecture/SafeListenerExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Kelvar {

namespace {

// The casts to unsigned char are required: std::isspace is undefined for negative char values,
// which bytes above 127 can be.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Decimal with surrounding white space and a leading sign; none when malformed or out of range.
template <class T> std::optional<T> ParseInteger(std::string_view text) {
    text = Trim(text);
    // std::from_chars accepts a minus sign but not a plus, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text: "12a" parses as 12 but stops before the "a", so it
    // counts as malformed.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// One clock both sets and tests expiries, so the two sides of each comparison share the same time
// base.
Engine::DateTime LocalNow() { return Engine::WallClock::Now(); }

}  // namespace

// --- Loggers ---

void ConsoleLogger::Log(const std::string& id, std::int32_t difference, std::int32_t finalAmount,
                        const std::optional<std::string>& reason) {
    if (!reason) return;
    Engine::Debug::Log(id + " is changed by " + std::to_string(difference) + " to " + std::to_string(finalAmount) +
                       " because of " + *reason);
}

// --- Type checks ---

const Engine::TypeInfo& Inventory::CheckItemType(const Engine::TypeInfo& type) {
    const auto& item = Engine::TypeOf<Item>();
    // Item itself is refused as well: it is abstract and only its subclasses name something that
    // can be held.
    if (&type == &item || !type.IsA(item))
        throw std::invalid_argument(type.FullName() + " is not a inventory item. Derive it from Item.");
    return type;
}

// The flag picks the wording of the exception only; an unknown name throws std::invalid_argument
// either way.
const Engine::TypeInfo& Inventory::ItemType(std::string_view typeName, bool couldNotFindMessage) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::FindByName(typeName);
    if (!type) {
        if (couldNotFindMessage) throw std::invalid_argument("Couldn't find specified item type");
        throw std::invalid_argument("Could not load type '" + std::string(typeName) + "'.");
    }
    return CheckItemType(*type);
}

// --- Items ---

Item& Inventory::GetItem(const Engine::TypeInfo& type) {
    // Types are matched by the address of their description. Items sit behind shared pointers, so
    // a returned reference stays valid when the vector grows.
    for (auto& [t, item] : storeItemDict)
        if (t == &type) return *item;
    std::shared_ptr<void> made = type.Create();
    // Create returns an untyped pointer to the whole object. With several bases the Item part may
    // lie at another address, so the registry has to convert it; a plain cast could point at the
    // wrong part.
    void* asItem = made ? type.Upcast(made.get(), Engine::TypeOf<Item>()) : nullptr;
    if (!asItem) throw std::invalid_argument(type.FullName() + " cannot be made without arguments.");
    // Shares ownership with made while pointing at the Item part, so the object is still destroyed
    // the way Create set up.
    std::shared_ptr<Item> item(made, static_cast<Item*>(asItem));
    PostCreateItem(*item);   // a failure stores nothing: the next use tries again
    storeItemDict.emplace_back(&type, item);
    return *item;
}

// --- Public operations ---

std::int32_t Inventory::Get(const Engine::TypeInfo& type) { return GetItem(CheckItemType(type)).amount; }
std::int32_t Inventory::Get(std::string_view typeName) { return Get(ItemType(typeName, true)); }

void Inventory::Add(const Engine::TypeInfo& type, std::int32_t difference, const Reason& reason) {
    AddInternal(CheckItemType(type), difference, reason);
}
void Inventory::Add(std::string_view typeName, std::int32_t difference, const Reason& reason) {
    AddInternal(ItemType(typeName, false), difference, reason);
}

void Inventory::ForceAdd(const Engine::TypeInfo& type, std::int32_t difference, const Reason& reason) {
    CheckItemType(type);
    if (difference == 0) return;
    Item& item = GetItem(type);
    // Added as unsigned because signed overflow is undefined; the sum wraps instead. Calling
    // Changed directly, and not AddInternal, is what skips the bounds and the durable pairing.
    item.amount = static_cast<std::int32_t>(static_cast<std::uint32_t>(item.amount) + static_cast<std::uint32_t>(difference));
    Changed(type, item, difference, reason);
}
void Inventory::ForceAdd(std::string_view typeName, std::int32_t difference, const Reason& reason) {
    ForceAdd(ItemType(typeName, false), difference, reason);
}

void Inventory::Reset(const Engine::TypeInfo& type, const Reason& reason) { ResetInternal(CheckItemType(type), reason); }
void Inventory::Reset(std::string_view typeName, const Reason& reason) { Reset(ItemType(typeName, false), reason); }

bool Inventory::Has(const Engine::TypeInfo& type) { return HasInternal(CheckItemType(type)); }
bool Inventory::Has(std::string_view typeName) { return Has(ItemType(typeName, true)); }

std::shared_ptr<TransferInventory> Inventory::Transfer(const Engine::TypeInfo& type, std::int32_t difference) {
    CheckItemType(type);
    // The transfer keeps a raw pointer to this inventory, which therefore has to outlive it until
    // To has run.
    auto transfer = std::make_shared<TransferInventory>(this);
    TransferToInternal(*transfer, type, difference);
    return transfer;
}
std::shared_ptr<TransferInventory> Inventory::Transfer(std::string_view typeName, std::int32_t difference) {
    return Transfer(ItemType(typeName, false), difference);
}

std::shared_ptr<TransferInventory> Inventory::TransferAll(const Engine::TypeInfo& type) {
    Item& item = GetItem(CheckItemType(type));
    // Only the part above the default is recorded: with 12 held and a default of 5 the transfer
    // gets 7. At the default itself the difference is 0 and the transfer comes back empty.
    return Transfer(type, item.amount - item.defaultAmount());
}
std::shared_ptr<TransferInventory> Inventory::TransferAll(std::string_view typeName) {
    return TransferAll(ItemType(typeName, false));
}

std::shared_ptr<TransferInventory> Inventory::TransferAll() {
    auto transfer = std::make_shared<TransferInventory>(this);
    auto items = storeItemDict;   // the transfer inventory's own adds do not touch this one
    for (auto& [type, item] : items)
        if (item->amount != item->defaultAmount()) TransferToInternal(*transfer, *type, item->amount - item->defaultAmount());
    return transfer;
}

void Inventory::AddListener(const Engine::TypeInfo& type, ValueChangeListener listener) {
    _valueChangeListeners[&CheckItemType(type)].Add(std::move(listener));
}
void Inventory::AddListener(std::string_view typeName, ValueChangeListener listener) {
    AddListener(ItemType(typeName, false), std::move(listener));
}

void Inventory::RemoveListener(const Engine::TypeInfo& type, const ValueChangeListener& listener) {
    auto it = _valueChangeListeners.find(&CheckItemType(type));
    if (it == _valueChangeListeners.end()) return;
    it->second.Remove(listener);
    // The entry goes with its last listener, so the map holds no empty lists after a removal.
    if (it->second.IsNull()) _valueChangeListeners.erase(it);
}
void Inventory::RemoveListener(std::string_view typeName, const ValueChangeListener& listener) {
    RemoveListener(ItemType(typeName, false), listener);
}

// --- Internal operations ---

void Inventory::AddInternal(const Engine::TypeInfo& type, std::int32_t difference, const Reason& reason) {
    // Returns before GetItem, so adding zero neither creates the item nor stores, logs or
    // notifies.
    if (difference == 0) return;
    Item& item = GetItem(type);
    // Summed in 64 bits so that the clamp sees the true value. With 95 held and a maximum of 100,
    // adding 10 gives 105 and stores 100; listeners are still told the requested 10.
    std::int64_t sum = static_cast<std::int64_t>(item.amount) + difference;
    item.amount = sum < item.minAmount() ? item.minAmount()
                                         : static_cast<std::int32_t>(std::min<std::int64_t>(sum, item.maxAmount()));
    Changed(type, item, difference, reason);
}

void Inventory::Changed(const Engine::TypeInfo& type, Item& item, std::int32_t difference, const Reason& reason) {
    // Has to come first: the durable inventory rewrites item.amount here, and the logger and
    // listeners below are given the amount left afterwards.
    PostAddToItem(item);
    if (ItemLogger* log = logger())
        if (auto* loggable = dynamic_cast<ILoggable*>(&item)) log->Log(loggable->itemId(), difference, item.amount, reason);
    auto it = _valueChangeListeners.find(&type);
    if (it != _valueChangeListeners.end()) {
        auto listeners = it->second;   // a listener may change the list
        SafeListenerExtensions::SafeInvoke(listeners, difference, item.amount);
    }
}

void Inventory::ResetInternal(const Engine::TypeInfo& type, const Reason& reason) {
    Item& item = GetItem(type);
    // Expressed as an addition, so bounds, storage and listeners work as for Add: with 8 held and
    // a default of 5 it adds -3. The call is virtual, so the durable pairing rule applies too.
    AddInternal(type, static_cast<std::int32_t>(static_cast<std::int64_t>(item.defaultAmount()) - item.amount), reason);
}

bool Inventory::HasInternal(const Engine::TypeInfo& type) { return GetItem(type).amount > 0; }

void Inventory::TransferToInternal(TransferInventory& transfer, const Engine::TypeInfo& type, std::int32_t difference) {
    if (difference != 0) transfer.AddInternal(type, difference, std::nullopt);
}

void TransferInventory::To(Inventory& destination, const Reason& reason) {
    // The copy keeps the loop valid if a listener called during the move changes the recorded
    // items.
    auto items = storeItemDict;
    for (auto& [type, item] : items) {
        // Read once, because the copied list still shares the items; both sides then work with the
        // same number. The public Add on each side applies that inventory's own rules and storage.
        std::int32_t amount = item->amount;
        _source->Add(*type, -amount, reason);
        destination.Add(*type, amount, reason);
    }
}

// --- Persistent ---

std::string PersistentInventory::FormatAmount(std::int32_t amount) {
    // Widened before negating, since the smallest 32-bit value has no positive counterpart. The
    // digits are padded to ten: 42 becomes "0000000042" and -42 becomes "-0000000042".
    std::int64_t magnitude = amount < 0 ? -static_cast<std::int64_t>(amount) : amount;
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 10) digits.insert(0, 10 - digits.size(), '0');
    return amount < 0 ? "-" + digits : digits;
}

std::int32_t PersistentInventory::ReadAmount(const std::string& recordKey) {
    // A missing record is not written here; it first appears when a change is stored.
    if (!Engine::PlayerPrefs::HasKey(recordKey)) return 0;
    std::string text = Engine::PlayerPrefs::GetString(recordKey);
    if (auto value = ParseInteger<std::int32_t>(text)) return *value;
    // Left as it is, the record would make the item unusable for the rest of its life.
    Engine::Debug::LogError("Inventory record '" + recordKey + "' holds no amount ('" + text + "'); reset to 0");
    Engine::PlayerPrefs::SetString(recordKey, FormatAmount(0));
    return 0;
}

void PersistentInventory::PostCreateItem(Item& item) {
    // Set before the read and kept on the item, because PostAddToItem writes back under this key.
    item.finalKey = KeyPrefix() + "." + item.key();
    item.amount = ReadAmount(item.finalKey);
}

void PersistentInventory::PostAddToItem(Item& item) { Engine::PlayerPrefs::SetString(item.finalKey, FormatAmount(item.amount)); }

// --- Durable persistent ---

std::string DurablePersistentInventory::EncodeExpiry(const Engine::DateTime& expiry) {
    // ToBinary encodes the kind along with the time, so the value is marked as local first to give
    // one stamp format.
    return std::to_string(expiry.SpecifyKind(Engine::DateTimeKind::Local).ToBinary());
}

Engine::DateTime DurablePersistentInventory::DecodeExpiry(std::int64_t stamp) { return Engine::DateTime::FromBinary(stamp); }

// GetItem makes the partner if it has not been used yet, which also loads its expiry. A pair that
// is not a DurableItem throws std::bad_cast.
DurableItem& DurablePersistentInventory::Partner(IDurablePaired& paired) {
    auto* partner = dynamic_cast<DurableItem*>(&GetItem(CheckItemType(paired.durableItemPair())));
    if (!partner) throw std::bad_cast();
    return *partner;
}

void DurablePersistentInventory::PostCreateItem(Item& item) {
    auto* durable = dynamic_cast<DurableItem*>(&item);
    if (!durable) {
        PersistentInventory::PostCreateItem(item);
        return;
    }
    std::string baseKey = KeyPrefix() + "." + item.key();
    item.finalKey = baseKey + ".Expr";
    std::int64_t stamp = 0;
    if (Engine::PlayerPrefs::HasKey(item.finalKey)) {
        std::string text = Engine::PlayerPrefs::GetString(item.finalKey);
        auto parsed = ParseInteger<std::int64_t>(text);
        bool valid = parsed.has_value();
        if (valid) {
            try {
                // A trial decode: a number can parse and still be no valid date. stamp is set only
                // after it succeeds, so a missing or refused record leaves 0 for the decode below.
                durable->expirationDate = DecodeExpiry(*parsed);
                stamp = *parsed;
            } catch (const std::exception&) {
                valid = false;
            }
        }
        if (!valid) {
            Engine::Debug::LogError("Inventory record '" + item.finalKey + "' holds no expiry ('" + text + "'); reset to 0");
            Engine::PlayerPrefs::SetString(item.finalKey, "0");
        }
    }
    durable->expirationDate = DecodeExpiry(stamp);
    // A plain record under the base key counts as minutes from now and replaces the expiry read
    // above: 30 gives an expiry half an hour ahead. Deleting it after the new expiry is written
    // keeps the next load from granting the minutes again.
    if (Engine::PlayerPrefs::HasKey(baseKey)) {
        std::int32_t minutes = ReadAmount(baseKey);
        durable->expirationDate = LocalNow().AddMinutes(minutes);
        Engine::PlayerPrefs::SetString(item.finalKey, EncodeExpiry(durable->expirationDate));
        Engine::PlayerPrefs::DeleteKey(baseKey);
    }
    item.amount = 0;
}

void DurablePersistentInventory::PostAddToItem(Item& item) {
    auto* durable = dynamic_cast<DurableItem*>(&item);
    if (!durable) {
        PersistentInventory::PostAddToItem(item);
        return;
    }
    Engine::DateTime now = LocalNow();
    // Extends from the later of now and the current expiry. At 10:00, adding 30 to an item that
    // runs until 10:20 gives 10:50, while one that ended at 9:00 gets 10:30.
    Engine::DateTime base = durable->expirationDate < now ? now : durable->expirationDate;
    std::int32_t minutes = item.amount;
    durable->expirationDate = base.AddMinutes(minutes);   // out_of_range past year 9999
    // The minutes are now part of the expiry; left in place they would be counted again by the
    // next add.
    item.amount = 0;
    Engine::PlayerPrefs::SetString(item.finalKey, EncodeExpiry(durable->expirationDate));
}

void DurablePersistentInventory::AddInternal(const Engine::TypeInfo& type, std::int32_t difference, const Reason& reason) {
    // Spending a paired item while its partner is active ends here with no change, log entry or
    // listener call. Additions go through as usual.
    if (difference < 0) {
        if (auto* paired = dynamic_cast<IDurablePaired*>(&GetItem(type)))
            if (Partner(*paired).expirationDate > LocalNow()) return;
    }
    PersistentInventory::AddInternal(type, difference, reason);
}

// A held amount answers first, so the partner is only looked up, and possibly created, when the
// item itself has run out.
bool DurablePersistentInventory::HasInternal(const Engine::TypeInfo& type) {
    Item& item = GetItem(type);
    if (item.amount > 0) return true;
    if (auto* paired = dynamic_cast<IDurablePaired*>(&item)) return Partner(*paired).expirationDate > LocalNow();
    return false;
}

Engine::TimeSpan DurablePersistentInventory::GetRemainingTime(const Engine::TypeInfo& type) {
    const auto& durable = Engine::TypeOf<DurableItem>();
    if (&type == &durable || !type.IsA(durable))
        throw std::invalid_argument(type.FullName() + " is not a durable item. Derive it from DurableItem.");
    // The static_cast relies on the IsA check above, which has already refused types not derived
    // from DurableItem.
    auto& item = static_cast<DurableItem&>(GetItem(type));
    Engine::TimeSpan left = item.expirationDate - LocalNow();
    // An expiry in the past gives zero, so callers do not get a negative span.
    return left > Engine::TimeSpan() ? left : Engine::TimeSpan();
}

Engine::TimeSpan DurablePersistentInventory::GetRemainingTime(std::string_view typeName) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::FindByName(typeName);
    if (!type) throw std::invalid_argument("Could not load type '" + std::string(typeName) + "'.");
    return GetRemainingTime(*type);
}

}  // namespace Quenor::Kelvar

// Type descriptions of Inventory.h.
namespace Quenor::Kelvar {
LEXORA_TYPE(Item, "Quenor.Kelvar.Item") { t.Module("Kelvar"); }
// The declared base is what IsA and Upcast follow; without it, types derived from ConsumableItem
// would be refused by CheckItemType.
LEXORA_TYPE(ConsumableItem, "Quenor.Kelvar.ConsumableItem") { t.Module("Kelvar").Base<Item>(); }
LEXORA_TYPE(DurableItem, "Quenor.Kelvar.DurableItem") { t.Module("Kelvar").Base<Item>(); }
}  // namespace Quenor::Kelvar
