/*
 * Forwards the static selling calls to a single store back-end, which Instance makes on the first
 * call that needs it and keeps until Reset. Choose picks a type name, Make creates that type
 * through the registry, and a placeholder takes over when no name fits or the type cannot be made.
 * The initialize listeners are held beside the back-end, so adding one does not force the choice.
 * The purchase count and the subscription state come from static base methods and do not create a
 * back-end either.
 */
#include "framework/purchases/Purchaser.h"

#include <algorithm>
#include <cctype>

#include "engine/core/TypeRegistry.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/ListenerList.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelData.h"
#include "framework/core/ResourceData.h"
#include "framework/platform/GeoLocation.h"
#include "framework/platform/PreciseLocale.h"
#include "framework/purchases/YooKassaPurchaser.h"

namespace Quenor::Ostrel {

namespace {

struct Facade {
    std::shared_ptr<BasePurchaserController> instance;
    ListenerList<> initializeListeners;
};

// Never destroyed: the back-end must not outlive, at exit, the services it unhooks from.
Facade& F() {
    static Facade* f = new Facade;
    return *f;
}

// Taken by value because it is lowered in place, so "RU" and "ru" both match. The unsigned char
// parameter matters: tolower is undefined for negative char values.
bool IsRu(std::string code) {
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return code == "ru";
}

// A back-end built into this program, by its registered name; null when it is not.
std::shared_ptr<BasePurchaserController> Make(const char* name) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::FindByName(name);
    std::shared_ptr<void> made = type ? type->Create() : nullptr;
    void* base = made ? type->Upcast(made.get(), Engine::TypeOf<BasePurchaserController>()) : nullptr;
    if (!base) return nullptr;
    // Shares ownership with the untyped object but points at its base part, whose address can
    // differ, so the last release still destroys the whole object.
    return std::shared_ptr<BasePurchaserController>(made, static_cast<BasePurchaserController*>(base));
}

// Runs once per instance: a country that becomes known later does not switch the back-end until
// Reset.
std::shared_ptr<BasePurchaserController> Choose() {
    const char* name = nullptr;
    if (ResourceData::IsIAPAvailable()) {
        switch (ResourceData::GetStore()) {
            case Store::PlayStore:
            case Store::Xiaomi: name = Purchaser::CheckYookassa() ? "Quenor.Ostrel.YooKassaPurchaser" : "Quenor.Ostrel.MainPurchaser"; break;
            case Store::AppStore: name = "Quenor.Ostrel.MainPurchaser"; break;
            case Store::Samsung: name = "Quenor.Ostrel.SamsungPurchaser"; break;
            default: break;
        }
    }
    std::shared_ptr<BasePurchaserController> backEnd = name ? Make(name) : nullptr;
    // Guarantees a non-null result, which Instance dereferences without a check.
    if (!backEnd) backEnd = std::make_shared<PurchaserPlaceholder>();
    return backEnd;
}

}  // namespace

BasePurchaserController& Purchaser::Instance() {
    if (!F().instance) F().instance = Choose();
    return *F().instance;
}

bool Purchaser::CheckYookassa() {
    if (!YooKassaPurchaser::Configured()) return false;
    // A fresh location wins outright: with "KZ" from the location and "RU" as the device region
    // the answer is false. The region counts only while no fresh location is there.
    if (GeoLocation::IsFresh()) return IsRu(GeoLocation::GetLocationData().CountryCode);
    return IsRu(PreciseLocale::GetRegion());
}

bool Purchaser::Initialized() { return Instance().Initialized; }
std::string Purchaser::Currency() { return Instance().Currency; }

void Purchaser::Init(const std::vector<QuenorProduct>& products) {
    Analytics::SetCustomKey("last_ostrel_event", std::string("iap_init_start"));
    Instance().Init(products);
    // Marks that the call returned, not that the store is ready: SamsungPurchaser, for one, gets
    // its answers later and then invokes the initialize listeners.
    Analytics::SetCustomKey("last_ostrel_event", std::string("iap_init_end"));
}

void Purchaser::AddInitializeListener(Listener<> listener) { F().initializeListeners.AddListener(std::move(listener)); }
void Purchaser::RemoveInitializeListener(const Listener<>& listener) { F().initializeListeners.RemoveListener(listener); }
void Purchaser::AddPersistentInitializeListener(Listener<> listener) { F().initializeListeners.AddPersistentListener(std::move(listener)); }
void Purchaser::RemovePersistentInitializeListener(const Listener<>& listener) { F().initializeListeners.RemovePersistentListener(listener); }
void Purchaser::InvokeInitializeListeners() { F().initializeListeners.Invoke(); }

void Purchaser::BuyProduct(const std::string& productId, std::function<void(IAPAttemptResult)> extraCallback) {
    Analytics::SetCustomKey("last_ostrel_event", std::string("iap_purchase_start"));
    Instance().BuyProduct(productId, std::move(extraCallback));
}

void Purchaser::RestorePurchases(std::function<void(RestorePurchasesResult)> callback) { Instance().RestorePurchases(std::move(callback)); }

bool Purchaser::IsProductAvailable(const std::string& id) { return Instance().IsProductAvailable(id); }
std::string Purchaser::GetProductPriceString(const std::string& id) { return Instance().GetProductPriceString(id); }
float Purchaser::GetProductPrice(const std::string& id) { return Instance().GetProductPrice(id); }
bool Purchaser::IsProductPurchased(const std::string& id) { return Instance().IsProductPurchased(id); }
std::vector<std::string> Purchaser::GetPurchasedProducts() { return Instance().GetPurchasedProducts(); }
bool Purchaser::FreeTrialAvailable(const std::string& id) { return Instance().FreeTrialAvailable(id); }
int Purchaser::GetPurchaseCount() { return BasePurchaserController::GetPurchaseCount(); }
bool Purchaser::IsSubscribed() { return BasePurchaserController::IsSubscribed(); }
std::vector<PurchaseData> Purchaser::GetLastPurchases(int count) { return Instance().GetLastPurchases(count); }
std::vector<PurchaseData> Purchaser::GetLastPurchases(Engine::DateTime s, Engine::DateTime e) { return Instance().GetLastPurchases(s, e); }
std::vector<PurchaseData> Purchaser::GetLastPurchases(Engine::TimeSpan span) { return Instance().GetLastPurchases(span); }
std::vector<PurchaseData> Purchaser::GetLastPurchases(Engine::DateTime s) { return Instance().GetLastPurchases(s); }

void Purchaser::Reset() {
    // References handed out earlier by Instance must not be used after this.
    F().instance.reset();
    F().initializeListeners.Clear();
}

}  // namespace Quenor::Ostrel
