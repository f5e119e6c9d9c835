// Installs the consent flow when this library is part of the program: its start-up step, the
// tracking re-ask of the post-privacy stage, the kernel's loading hold and first consent routine,
// and the conversion-value report of the analytics library.
#include "framework/core/Initializer.h"
#include "framework/core/StartupNeighbours.h"
#include "framework/monetization/ConsentReport.h"
#include "framework/privacy/NativeConsentBeggar.h"
#include "framework/privacy/NativeConsentManager.h"
#include "framework/privacy/PrivacyManager.h"

namespace Quenor::Ostrel::Privacy {

namespace {

const bool registered = [] {
    Initializer::Provide("Quenor.Ostrel.PrivacyManager", "Init", &PrivacyManager::Init);
    Initializer::Provide("Quenor.Ostrel.NativeConsentBeggar", "Init", &Tools::NativeConsentBeggar::Init);
    auto& answers = StartupNeighbours::Provided();
    answers.privacyLoaderHoldRequired = &PrivacyManager::LoaderHoldRequired;
    answers.privacyIsFirstRequest = &PrivacyManager::IsFirstRequest;
    answers.privacyAskConsentAsync = &PrivacyManager::AskConsentAsync;
    ConsentReport::ConversionValueReceiver() = &Internal::NativeConsentManager::UpdateConversionValue;
    return true;
}();

}  // namespace

}  // namespace Quenor::Ostrel::Privacy
