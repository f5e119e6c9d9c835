/*
 * Carries the interpreter's commands to the current MaxSdk and settles which class serves a base
 * type. Commands go through Forward and questions through Ask; both look the SDK up at the moment
 * of the call, so nothing is queued or replayed for an SDK that appears later.
 * MaxReflectionHelper::GetServiceType chooses a locator on first use, keeps it in ChosenMaxLocator
 * and asks it for the implementing type. The descriptions at the end give the registry the names,
 * modules and bases of the interpreters and locators.
 */
#include "framework/ads/mediation/max/MaxInterpreter.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel::Monetization::Internal {

namespace {

// Each command reaches the SDK of this build; none is part of an Android build.
template <class F> void Forward(F&& command) {
    // With no current SDK the command is dropped without a sign to the caller. It runs before
    // Forward returns, which is why the callers' lambdas may capture their arguments by reference.
    if (MaxSdk* sdk = MaxSdk::Current()) command(*sdk);
}
// R is deduced from the fallback, so the fallback's type is also the return type: false makes the
// answer a bool, and std::string() makes it a string returned by value. A bare "" would make R a
// const char* and the string answers would no longer convert.
template <class R, class F> R Ask(R fallback, F&& question) {
    MaxSdk* sdk = MaxSdk::Current();
    return sdk ? question(*sdk) : fallback;
}

// Empty until the first GetServiceType. The holder is allocated once and not deleted, so the
// reference stays valid even for code that runs while other statics are being destroyed.
std::shared_ptr<Max::BaseAssemblyLocator>& ChosenMaxLocator() {
    static auto* locator = new std::shared_ptr<Max::BaseAssemblyLocator>;
    return *locator;
}

}  // namespace

void MaxInterpreterAndroid::SetHasUserConsent(bool consent) {
    Forward([&](MaxSdk& s) { s.SetHasUserConsent(consent); });
}
void MaxInterpreterAndroid::SetSdkKey(const std::string& key) {
    Forward([&](MaxSdk& s) { s.SetSdkKey(key); });
}
void MaxInterpreterAndroid::SetMuted(bool muted) {
    Forward([&](MaxSdk& s) { s.SetMuted(muted); });
}
// The optional is passed on as it is, so the SDK can tell "no list given" (nullopt) from a list
// that is empty.
void MaxInterpreterAndroid::InitializeSdk(const std::optional<std::vector<std::string>>& adUnitIds) {
    Forward([&](MaxSdk& s) { s.InitializeSdk(adUnitIds); });
}
bool MaxInterpreterAndroid::IsInitialized() {
    // No SDK counts as not started, whereas MaxInterpreterPlaceholder answers true.
    return Ask(false, [](MaxSdk& s) { return s.IsInitialized(); });
}
void MaxInterpreterAndroid::SetCreativeDebuggerEnabled(bool enabled) {
    Forward([&](MaxSdk& s) { s.SetCreativeDebuggerEnabled(enabled); });
}
void MaxInterpreterAndroid::SetVerboseLogging(bool enabled) {
    Forward([&](MaxSdk& s) { s.SetVerboseLogging(enabled); });
}
void MaxInterpreterAndroid::OpenTestPanel() {
    Forward([](MaxSdk& s) { s.ShowMediationDebugger(); });
}
void MaxInterpreterAndroid::SetExtraParameter(const std::string& key, const std::string& value) {
    Forward([&](MaxSdk& s) { s.SetExtraParameter(key, value); });
}
std::string MaxInterpreterAndroid::GetAdValue(const std::string& adUnit, const std::string&) {
    // Without an SDK the value is an empty string, so a caller that turns it into a number has to
    // expect one.
    return Ask(std::string(), [&](MaxSdk& s) { return s.GetAdValue(adUnit, "revenue"); });
}
void MaxInterpreterAndroid::CreateBanner(const std::string& adUnit, Position position, const std::string& placement) {
    Forward([&](MaxSdk& s) {
        s.CreateBanner(adUnit, position);
        // The placement is set on a banner that exists by now, hence after CreateBanner; an empty
        // placement makes no call at all.
        if (!placement.empty()) s.SetBannerPlacement(adUnit, placement);
    });
}
void MaxInterpreterAndroid::CreateBanner(const std::string& adUnit, float x, float y, const std::string& placement) {
    Forward([&](MaxSdk& s) {
        s.CreateBanner(adUnit, x, y);
        // Same order and same rule for an empty placement as in the overload above; a change to
        // one belongs in both.
        if (!placement.empty()) s.SetBannerPlacement(adUnit, placement);
    });
}
void MaxInterpreterAndroid::DestroyBanner(const std::string& adUnit) {
    Forward([&](MaxSdk& s) { s.DestroyBanner(adUnit); });
}
void MaxInterpreterAndroid::LoadBanner(const std::string& adUnit) {
    Forward([&](MaxSdk& s) { s.LoadBanner(adUnit); });
}
void MaxInterpreterAndroid::ShowBanner(const std::string& adUnit) {
    Forward([&](MaxSdk& s) { s.ShowBanner(adUnit); });
}
void MaxInterpreterAndroid::HideBanner(const std::string& adUnit) {
    Forward([&](MaxSdk& s) { s.HideBanner(adUnit); });
}
void MaxInterpreterAndroid::SetBannerWidth(const std::string& adUnit, int width) {
    Forward([&](MaxSdk& s) { s.SetBannerWidth(adUnit, width); });
}
void MaxInterpreterAndroid::SetBannerAutoRefresh(const std::string& adUnit, bool enabled) {
    // The SDK has two commands where the interpreter has one flag: true starts the refresh, false
    // stops it.
    Forward([&](MaxSdk& s) { enabled ? s.StartBannerAutoRefresh(adUnit) : s.StopBannerAutoRefresh(adUnit); });
}
void MaxInterpreterAndroid::SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) {
    Forward([&](MaxSdk& s) { s.SetBannerExtraParameter(adUnit, key, value); });
}
void MaxInterpreterAndroid::SetBannerLocalExtraParameter(const std::string& adUnit, const std::string& key, const std::any& value) {
    Forward([&](MaxSdk& s) { s.SetBannerLocalExtraParameter(adUnit, key, value); });
}
bool MaxInterpreterAndroid::IsInterstitialReady(const std::string& adUnit) {
    // Without an SDK no unit is ready, so a check before showing fails instead of a show being
    // dropped later.
    return Ask(false, [&](MaxSdk& s) { return s.IsInterstitialReady(adUnit); });
}
void MaxInterpreterAndroid::LoadInterstitial(const std::string& adUnit) {
    Forward([&](MaxSdk& s) { s.LoadInterstitial(adUnit); });
}
void MaxInterpreterAndroid::ShowInterstitial(const std::string& adUnit, const std::string& placement, const std::string& customData) {
    Forward([&](MaxSdk& s) { s.ShowInterstitial(adUnit, placement, customData); });
}
void MaxInterpreterAndroid::SetInterstitialExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) {
    Forward([&](MaxSdk& s) { s.SetInterstitialExtraParameter(adUnit, key, value); });
}
void MaxInterpreterAndroid::SetInterstitialLocalExtraParameter(const std::string& adUnit, const std::string& key, const std::any& value) {
    Forward([&](MaxSdk& s) { s.SetInterstitialLocalExtraParameter(adUnit, key, value); });
}
bool MaxInterpreterAndroid::IsRewardedAdReady(const std::string& adUnit) {
    return Ask(false, [&](MaxSdk& s) { return s.IsRewardedAdReady(adUnit); });
}
void MaxInterpreterAndroid::LoadRewardedAd(const std::string& adUnit) {
    Forward([&](MaxSdk& s) { s.LoadRewardedAd(adUnit); });
}
void MaxInterpreterAndroid::ShowRewardedAd(const std::string& adUnit, const std::string& placement, const std::string& customData) {
    Forward([&](MaxSdk& s) { s.ShowRewardedAd(adUnit, placement, customData); });
}
void MaxInterpreterAndroid::SetRewardedAdExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) {
    Forward([&](MaxSdk& s) { s.SetRewardedAdExtraParameter(adUnit, key, value); });
}
void MaxInterpreterAndroid::SetRewardedAdLocalExtraParameter(const std::string& adUnit, const std::string& key, const std::any& value) {
    Forward([&](MaxSdk& s) { s.SetRewardedAdLocalExtraParameter(adUnit, key, value); });
}

const Engine::TypeInfo& MaxReflectionHelper::GetServiceType(const Engine::TypeInfo& baseType) {
    // The choice is made once and then kept, until Reset empties the holder.
    if (!ChosenMaxLocator()) ChosenMaxLocator() = ChooseModuleLocator<Max::BaseAssemblyLocator>(LOCATOR_PREFIX);
    // Checked again because the choice may have found no locator. The holder is then still empty,
    // so the next call tries anew instead of remembering the failure. The leading std::string is
    // needed: two plain character pointers cannot be added.
    if (!ChosenMaxLocator()) throw std::runtime_error(std::string("No MAX locator ") + LOCATOR_PREFIX + ReflectionHelper::PlatformWord());
    return ChosenMaxLocator()->GetServiceType(baseType);
}

// Drops the kept locator, so the next GetServiceType chooses again.
void MaxReflectionHelper::Reset() { ChosenMaxLocator().reset(); }

}  // namespace Quenor::Ostrel::Monetization::Internal

// Type descriptions of MaxInterpreter.h.
namespace Quenor::Ostrel::Monetization::Internal {
LEXORA_TYPE(BaseMaxInterpreter, "Quenor.Ostrel.Monetization.Internal.BaseMaxInterpreter") { t.Module("Ostrel.Mediation.Max.Core"); }
LEXORA_TYPE(MaxInterpreterAndroid, "Quenor.Ostrel.Monetization.Internal.MaxInterpreterAndroid") {
    t.Module("Ostrel.Mediation.Max.Android").Base<BaseMaxInterpreter>();
}
LEXORA_TYPE(MaxInterpreterPlaceholder, "Quenor.Ostrel.Monetization.Internal.MaxInterpreterPlaceholder") {
    t.Module("Ostrel.Mediation.Max.Core").Base<BaseMaxInterpreter>();
}
}  // namespace Quenor::Ostrel::Monetization::Internal
namespace Quenor::Ostrel::Monetization::Internal::Max {
// The names of the three platform locators below are MaxReflectionHelper::LOCATOR_PREFIX plus a
// last word: Android, Desktop or Placeholder. The prefix is what ChooseModuleLocator is given, so
// a changed name and the prefix have to move together.
LEXORA_TYPE(BaseAssemblyLocator, "Quenor.Ostrel.Monetization.Internal.Max.BaseAssemblyLocator") { t.Module("Ostrel.Mediation.Max.Core"); }
LEXORA_TYPE(AssemblyLocatorAndroid, "Quenor.Ostrel.Monetization.Internal.Max.AssemblyLocatorAndroid") {
    t.Module("Ostrel.Mediation.Max.Android").Base<BaseAssemblyLocator>();
}
LEXORA_TYPE(AssemblyLocatorDesktop, "Quenor.Ostrel.Monetization.Internal.Max.AssemblyLocatorDesktop") {
    t.Module("Ostrel.Mediation.Max.Desktop").Base<BaseAssemblyLocator>();
}
LEXORA_TYPE(AssemblyLocatorPlaceholder, "Quenor.Ostrel.Monetization.Internal.Max.AssemblyLocatorPlaceholder") {
    t.Module("Ostrel.Mediation.Max.Core").Base<BaseAssemblyLocator>();
}
}  // namespace Quenor::Ostrel::Monetization::Internal::Max
