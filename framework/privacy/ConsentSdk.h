// The five operations of a consent-management SDK that GoogleCMP relies on. Each answers once,
// later, possibly on another thread; the SDK writes the TCF string into the device preferences
// itself. No SDK exists on the desktop: Installed() is then null and TCFManager uses the placeholder.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Quenor::Ostrel::Privacy {

class ConsentSdk {
public:
    enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
    // A loaded form; shown through the SDK.
    struct Form {
        int id = 0;
    };
    using Error = std::optional<std::string>;

    virtual ~ConsentSdk() = default;
    virtual void RequestConsentInfoUpdate(std::function<void(Error)> done) = 0;
    virtual void LoadConsentForm(std::function<void(std::shared_ptr<Form>, Error)> done) = 0;
    virtual int GetConsentStatus() = 0;   // a ConsentStatus, or another value the SDK may add
    virtual void ShowForm(const Form& form, std::function<void(Error)> dismissed) = 0;
    virtual void ShowPrivacyOptionsForm(std::function<void(Error)> dismissed) = 0;

    // The SDK of this build, or null.
    static std::shared_ptr<ConsentSdk>& Installed();
};

}  // namespace Quenor::Ostrel::Privacy
