/*
 * Chooses the object behind each facade when it is first used and keeps it in that facade's slot.
 * Each Wrapper hands its slot and a fixed class name down to Choose, which looks the class up in
 * the type registry and creates either it or the placeholder. Later calls return the kept object
 * without another lookup.
 */
#include "architecture/BridgeFacades.h"

#include <typeinfo>

#include "architecture/SafeListenerExtensions.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Kelvar::Ostrel {

namespace {

// "Full.Class.Name, Module, Version=..." -> the registry's key, the dotted class name.
std::string_view ClassPart(std::string_view assemblyQualified) {
    auto comma = assemblyQualified.find(',');
    return comma == std::string_view::npos ? assemblyQualified : assemblyQualified.substr(0, comma);
}

// The bridge class registered under `name` as an I, else a new placeholder P.
// A class under that name that is no I is a build fault: std::bad_cast, at every use.
template <class I, class P>
std::shared_ptr<I> Choose(std::string_view name) {
    const Engine::TypeInfo* bridge = Engine::TypeRegistry::FindByName(ClassPart(name));
    if (!bridge) return std::make_shared<P>();
    std::shared_ptr<void> obj = bridge->Create();
    // The created object is untyped, and its interface part may lie at another address, so the
    // registry must convert the pointer before the cast.
    void* asInterface = obj ? bridge->Upcast(obj.get(), Engine::TypeOf<I>()) : nullptr;
    if (!asInterface) throw std::bad_cast();
    // Shares ownership with obj while pointing at the interface part, so the whole bridge object
    // is released as its own type.
    return std::shared_ptr<I>(obj, static_cast<I*>(asInterface));
}

// A bridge registered after the first use goes unnoticed until the slot is emptied. If Choose
// throws, the slot stays empty and the next use tries again.
template <class I, class P>
I& Resolve(std::shared_ptr<I>& slot, std::string_view className) {
    if (!slot) slot = Choose<I, P>(std::string(className) + ", " + std::string(BridgeModuleIdentity));
    return *slot;
}

}  // namespace

void InitializerPlaceholder::AddLoaderHoldCompletedListener(Callback<> callback) {
    if (!callback) return;
    SafeListenerExtensions::SafeInvoke(Delegate<>(std::move(callback)));
}

ILogWrapper& Log::Wrapper() { return Resolve<ILogWrapper, LogPlaceholder>(Slot(), "Quenor.Kelvar.Ostrel.LogWrapper"); }

ISuperUserWrapper& SuperUser::Wrapper() {
    return Resolve<ISuperUserWrapper, SuperUserPlaceholder>(Slot(), "Quenor.Kelvar.Ostrel.SuperUserWrapper");
}

IInitializerWrapper& Initializer::Wrapper() {
    auto& slot = Slot();
    // BridgeName already carries the module part, so Resolve, which appends it, is bypassed.
    if (!slot) slot = Choose<IInitializerWrapper, InitializerPlaceholder>(BridgeName);
    return *slot;
}

IBottomAreaWrapper& BottomArea::Wrapper() {
    return Resolve<IBottomAreaWrapper, BottomAreaPlaceholder>(Slot(), "Quenor.Kelvar.Ostrel.BottomAreaWrapper");
}

INativeDataWrapper& NativeData::Wrapper() {
    return Resolve<INativeDataWrapper, NativeDataPlaceholder>(Slot(), "Quenor.Kelvar.Ostrel.NativeDataWrapper");
}

}  // namespace Quenor::Kelvar::Ostrel

namespace Kelvar::Runtime::WrappedOstrel::GameData {

Quenor::Kelvar::Ostrel::IAnalyticsWrapper& Analytics::Wrapper() {
    return Quenor::Kelvar::Ostrel::Resolve<Quenor::Kelvar::Ostrel::IAnalyticsWrapper,
                                           Quenor::Kelvar::Ostrel::AnalyticsPlaceholder>(
        Slot(), "Quenor.Kelvar.Ostrel.AnalyticsWrapper");
}

}  // namespace Kelvar::Runtime::WrappedOstrel::GameData
