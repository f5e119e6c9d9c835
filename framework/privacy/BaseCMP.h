// The consent-management platform: loads the TCF consent form, shows it, reports load, close and
// failure. GoogleCMP wraps the consent SDK; CMPPlaceholder answers where there is none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/ListenerControlExtensions.h"
#include "framework/privacy/ConsentTypes.h"

namespace Quenor::Ostrel::Privacy {

class BaseCMP {
public:
    static constexpr int DAYS_REQUIRED_FOR_RECONSENT = 390;

    virtual ~BaseCMP() = default;
    virtual std::string Name() const = 0;
    virtual std::int64_t Id() const = 0;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void ForceShow() = 0;
    virtual void OnClosed();
    virtual void OnConsentChanged();
    virtual void OnShown();
    virtual void OnLoadFailed(const std::string& message);
    virtual void OnFailedToShow(const std::string& message);

    // An empty string, one older than 390 days, or one that does not decode (logged) needs the form.
    bool IsCmpChangeReConsentNeeded();
    bool isLoaded() const { return _isLoaded; }

    ListenerDelegate<TCFStatus> onLoadCompleted;
    ListenerDelegate<> onClosed;
    ListenerDelegate<> onFailedToShow;

protected:
    bool _isLoaded = false;
};

class CMPPlaceholder : public BaseCMP {
public:
    std::string Name() const override { return "placeholder"; }
    std::int64_t Id() const override { return -1; }
    void Load() override;
    void Show() override;
    void ForceShow() override;
};

// The stored consent string read afresh from the platform (the cached NativeData::TCString would hide
// a change made by a form in this run).
std::string StoredTCString();

}  // namespace Quenor::Ostrel::Privacy
