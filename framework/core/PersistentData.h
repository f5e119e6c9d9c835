// The framework's file-backed key-value store: named domains, one enciphered gzip file each.
//
// A domain lives in memory and in "<persistent data>/DEZ.Preferences/<file name>". Every change
// schedules one save per domain that runs 100 ms later (or at once on Save, SaveAll and every pause)
// and writes the whole domain off the main thread: JSON, gzip, cipher, a ".tmp" file that is read back
// and checked, then renamed over the domain's file, whose previous version stays as ".bak". Loading
// prefers a ".tmp" left by an interrupted save, sets unreadable files aside as ".corrupted" and then
// reads the ".bak", the last good copy. Callers use it from the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "framework/core/OstrelJson.h"

namespace Quenor::Ostrel {

// A stored value: a primitive or a text. Values of any other type are stored as their JSON text.
using PersistentValue = std::variant<bool, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t,
                                     std::uint32_t, std::int64_t, std::uint64_t, float, double, std::string>;

class PersistentData {
public:
    static constexpr const char* DEFAULT_DOMAIN = "Default";
    static constexpr const char* FOLDER_NAME = "DEZ.Preferences";

    // The store's failures, as reported to analytics.
    class OSQPDException : public Engine::Exception {
    public:
        using Engine::Exception::Exception;
    };

    class PersistentDataDomain;

    // Saves every loaded domain when the application becomes paused.
    static void Init();

    // An empty domain name means "Default" everywhere.
    template <class T> static void Set(std::string_view key, const T& value, std::string_view domain = {}) {
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
            Delete(key, domain);
        } else if constexpr (IsOptional<T>::value) {
            if (value) Set(key, *value, domain);
            else Delete(key, domain);
        } else if constexpr (IsStored<T>()) {
            SetValue(key, PersistentValue(std::in_place_type<T>, value), domain);
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            SetValue(key, PersistentValue(std::string(std::string_view(value))), domain);
        } else {
            SetValue(key, PersistentValue(OstrelJson::Serialize(value)), domain);
        }
    }

    template <class T> static T Get(std::string_view key, T defaultValue, std::string_view domain = {}) {
        auto raw = GetRaw(key, domain);
        return raw ? Convert<T>(*raw) : defaultValue;
    }
    // The function is called only when the key is absent.
    template <class T>
    static T Get(std::string_view key, const std::function<T()>& makeDefault, std::string_view domain = {}) {
        auto raw = GetRaw(key, domain);
        if (raw) return Convert<T>(*raw);
        return makeDefault ? makeDefault() : T{};
    }
    template <class T> static bool TryGet(std::string_view key, T& value, std::string_view domain = {}) {
        auto raw = GetRaw(key, domain);
        value = raw ? Convert<T>(*raw) : T{};
        return raw.has_value();
    }

    static bool Has(std::string_view key, std::string_view domain = {});
    static void Delete(std::string_view key, std::string_view domain = {});
    // Empties the domain and saves at once (which deletes its files). The emptied domain stays, so
    // every later write of it lands after the delete.
    static void DeleteDomain(std::string_view domain = {});
    // Every domain emptied and forgotten, then the folder deleted.
    static void DeleteAll();
    // Cuts the domain's waiting save short; returns at once. Changes made while a write runs are
    // written as soon as it ends.
    static void Save(std::string_view domain = {});
    static void SaveAll();
    // Forgets the domain and loads its files again.
    static void ReloadDomain(std::string_view domain = {});

    // The raw stored value, if any.
    static std::optional<PersistentValue> GetRaw(std::string_view key, std::string_view domain = {});
    static std::shared_ptr<PersistentDataDomain> GetDomainData(std::string_view domain);

    static std::string FolderPath();
    // The domain's file name: characters not allowed in a file name dropped, trimmed, at most 100
    // characters, "Default" when nothing is left.
    static std::string FormatFileName(std::string_view domain);

    // The fixed part of every domain's key text; a setting ("PersistentDataSettings" in the data
    // folder, or LEXORA_PersistentDataKeySuffix), since files are readable only with the value they
    // were written with.
    static std::string KeySuffix();
    static void SetKeySuffix(std::optional<std::string> suffix);   // tests; none: the setting again

    // Blocks until no save task of any domain is running (quit, tests). Saves queued back to the main
    // thread are not waited for.
    static void WaitForSaves();

    // Tests: waits for the running saves, then forgets every domain, the pause listener and the hook.
    static void Reset();
    // Tests: called on the save worker once a save has taken its snapshot, before it touches the
    // files (a slowed writer); empty for none.
    static void SetSaveHook(std::function<void(const std::string& domain)> hook);

    static bool IsPrimitiveOrString(const Engine::TypeInfo& type);

private:
    template <class T> struct IsOptional : std::false_type {};
    template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

    template <class T, std::size_t I = 0> static constexpr bool IsStored() {
        if constexpr (I == std::variant_size_v<PersistentValue>) return false;
        else if constexpr (std::is_same_v<T, std::variant_alternative_t<I, PersistentValue>>) return true;
        else return IsStored<T, I + 1>();
    }

    template <class T> static T Convert(const PersistentValue& value) {
        if constexpr (IsStored<T>()) {
            if (auto* exact = std::get_if<T>(&value)) return *exact;
        }
        T result{};
        ConvertTo(value, Engine::TypeOf<T>(), &result);
        return result;
    }

    static void SetValue(std::string_view key, PersistentValue value, std::string_view domain);
    // Reads `value` into *target, a constructed value of `type` (the JSON library's conversions).
    static void ConvertTo(const PersistentValue& value, const Engine::TypeInfo& type, void* target);
};

}  // namespace Quenor::Ostrel
