// The consent-management platform over the consent SDK (ConsentSdk::Installed()). Its callbacks
// come from the SDK's threads; each is moved onto the main thread before it touches any state.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/privacy/BaseCMP.h"
#include "framework/privacy/ConsentSdk.h"

namespace Quenor::Ostrel::Privacy {

class GoogleCMP : public BaseCMP {
public:
    explicit GoogleCMP(std::shared_ptr<ConsentSdk> sdk);
    std::string Name() const override { return "google"; }
    std::int64_t Id() const override { return 300; }
    void Load() override;
    void Show() override;
    void ForceShow() override;

private:
    void OnLoaded(std::shared_ptr<ConsentSdk::Form> form, ConsentSdk::Error error);
    void OnFormDismissed(ConsentSdk::Error error);

    std::shared_ptr<ConsentSdk> _sdk;
    std::shared_ptr<ConsentSdk::Form> _consentForm;
    std::optional<std::string> _currentTCString;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Quenor::Ostrel::Privacy
