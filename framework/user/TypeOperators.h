// Reading, writing and comparing one tracked value of one data type, in the preferences store or in
// a persistent-data domain. Values come and go as loose JSON values (the members of a snapshot).
//
// An incoming value that cannot be converted to the operator's type raises ConversionError before
// anything is written. Operators hold no state: one shared instance per store and type.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/core/JsonObject.h"
#include "framework/user/TrackedKeys.h"

namespace Quenor::Ostrel {

class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TypeOperator {
public:
    virtual ~TypeOperator() = default;
    // The stored value (the read's default when absent).
    virtual JsonObject GetPrefsUntyped(const std::string& key, const std::string& domain) const = 0;
    // True when the key is absent or the value differs from the stored one.
    virtual bool CheckIfDifferent(const std::string& key, const std::string& domain, const JsonObject& value) const = 0;
    // Writes when CheckIfDifferent holds; answers whether it wrote.
    virtual bool SetPrefsIfDifferent(const std::string& key, const std::string& domain, const JsonObject& value) const = 0;
    // 1: the incoming value should replace the stored one; -1: the stored one stays; 0: equal.
    virtual int CheckIfSuperior(const std::string& key, const std::string& domain, const JsonObject& value,
                                ComparisonType comparisonType) const = 0;
    // Writes exactly when CheckIfSuperior answers 1; answers whether it wrote.
    virtual bool SetPrefsIfSuperior(const std::string& key, const std::string& domain, const JsonObject& value,
                                    ComparisonType comparisonType) const = 0;
};

// Strings by UTF-16 code units (none before any text); integers by value; floats equal within the
// smallest positive float, NaN below everything.
int CompareValues(const std::optional<std::string>& a, const std::optional<std::string>& b);
int CompareValues(std::int32_t a, std::int32_t b);
int CompareValues(float a, float b);
// What CheckIfSuperior answers for a comparison of the incoming value with the stored one.
int Superiority(int comparison, ComparisonType comparisonType);

JsonObject LooseValue(const std::optional<std::string>& value);
JsonObject LooseValue(std::int32_t value);
// The float's shortest invariant decimal form, which the JSON writer keeps.
JsonObject LooseValue(float value);

// The shared logic of both stores over a typed read, write, conversion and comparison.
template <class T> class TypedOperator : public TypeOperator {
public:
    virtual int Compare(const T& a, const T& b) const { return CompareValues(a, b); }

    JsonObject GetPrefsUntyped(const std::string& key, const std::string& domain) const override { return LooseValue(Read(key, domain)); }
    bool CheckIfDifferent(const std::string& key, const std::string& domain, const JsonObject& value) const override {
        return !Has(key, domain) || Compare(Convert(value), Read(key, domain)) != 0;
    }
    bool SetPrefsIfDifferent(const std::string& key, const std::string& domain, const JsonObject& value) const override {
        const T incoming = Convert(value);
        if (Has(key, domain) && Compare(incoming, Read(key, domain)) == 0) return false;
        Write(key, domain, incoming);
        return true;
    }
    int CheckIfSuperior(const std::string& key, const std::string& domain, const JsonObject& value,
                        ComparisonType comparisonType) const override {
        const T incoming = Convert(value);
        return Has(key, domain) ? Superiority(Compare(incoming, Read(key, domain)), comparisonType) : 1;
    }
    bool SetPrefsIfSuperior(const std::string& key, const std::string& domain, const JsonObject& value,
                            ComparisonType comparisonType) const override {
        const T incoming = Convert(value);
        if (Has(key, domain) && Superiority(Compare(incoming, Read(key, domain)), comparisonType) != 1) return false;
        Write(key, domain, incoming);
        return true;
    }

protected:
    virtual bool Has(const std::string& key, const std::string& domain) const = 0;
    virtual T Read(const std::string& key, const std::string& domain) const = 0;
    virtual void Write(const std::string& key, const std::string& domain, const T& value) const = 0;
    // Throws ConversionError.
    virtual T Convert(const JsonObject& value) const = 0;
};

// The preferences store; the domain is ignored.
template <class T> class PreferencesTypeOperator : public TypedOperator<T> {
public:
    virtual T GetPrefs(const std::string& key) const = 0;
    virtual void SetPrefs(const std::string& key, const T& value) const = 0;
    virtual T GetTypedValue(const JsonObject& value) const = 0;

protected:
    bool Has(const std::string& key, const std::string&) const override;
    T Read(const std::string& key, const std::string&) const override { return GetPrefs(key); }
    void Write(const std::string& key, const std::string&, const T& value) const override { SetPrefs(key, value); }
    T Convert(const JsonObject& value) const override { return GetTypedValue(value); }
};

class PreferencesStringOperator : public PreferencesTypeOperator<std::optional<std::string>> {
public:
    std::optional<std::string> GetPrefs(const std::string& key) const override;
    void SetPrefs(const std::string& key, const std::optional<std::string>& value) const override;
    std::optional<std::string> GetTypedValue(const JsonObject& value) const override;
};
class PreferencesIntOperator : public PreferencesTypeOperator<std::int32_t> {
public:
    std::int32_t GetPrefs(const std::string& key) const override;
    void SetPrefs(const std::string& key, const std::int32_t& value) const override;
    std::int32_t GetTypedValue(const JsonObject& value) const override;
};
class PreferencesFloatOperator : public PreferencesTypeOperator<float> {
public:
    float GetPrefs(const std::string& key) const override;
    void SetPrefs(const std::string& key, const float& value) const override;
    float GetTypedValue(const JsonObject& value) const override;
};

// A persistent-data domain; values convert with OstrelJson::ConvertTo.
template <class T> class PersistentDataTypeOperator : public TypedOperator<T> {
public:
    T GetPrefs(const std::string& key, const std::string& domain) const { return Read(key, domain); }
    void SetPrefs(const std::string& key, const T& value, const std::string& domain) const { Write(key, domain, value); }

protected:
    bool Has(const std::string& key, const std::string& domain) const override;
    T Read(const std::string& key, const std::string& domain) const override;
    void Write(const std::string& key, const std::string& domain, const T& value) const override;
    T Convert(const JsonObject& value) const override;
};

class PersistentDataStringOperator : public PersistentDataTypeOperator<std::optional<std::string>> {};
class PersistentDataIntOperator : public PersistentDataTypeOperator<std::int32_t> {};
class PersistentDataFloatOperator : public PersistentDataTypeOperator<float> {};

// The operator of a data type for the preferences store or for persistent-data domains.
const TypeOperator& PreferencesOperator(DataType type);
const TypeOperator& PersistentDataOperator(DataType type);

}  // namespace Quenor::Ostrel
