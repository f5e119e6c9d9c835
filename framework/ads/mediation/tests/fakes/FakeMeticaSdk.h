// The Metica seam's fake: it records what it is asked, holds the start's completion until the test
// answers it, keeps each unit's readiness and raises any event on cue.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/ads/mediation/metica/MeticaSdk.h"

namespace Quenor::Ostrel::Testing {

namespace Mm = Monetization::Internal;

// Leaves each outcome to the test: a Load alone makes nothing ready and raises nothing until Fill
// is called.
class FakeMeticaSdk : public Mm::MeticaSdk {
public:
    // Kept in call order, so a test can check the sequence too. Flags are part of the text, for
    // example "SetDoNotSell true".
    std::vector<std::string> commands;
    // Set by Initialize and moved out by CompleteStart, so one Initialize allows one answer.
    std::function<void(Mm::MeticaInitResponse)> startDone;
    // The type is written as its enum number, so the same unit id under two types keeps two
    // separate flags.
    std::map<std::string, bool> ready;   // "<type>:<unit>"

    bool Has(const std::string& command) const;
    void CompleteStart(Mm::MeticaInitResponse response);
    // Only the unit, revenue and creative vary; the format text is "INTER" whatever type the ad is
    // later raised for.
    static Mm::MeticaAd Ad(const std::string& unit, std::optional<double> revenue, const std::string& creative = "creative-1");
    void Fill(Monetization::AdType type, const Mm::MeticaAd& ad);
    // Raises RevenuePaid without touching readiness, so a test may call it at any point of an ad's
    // life.
    void Paid(Monetization::AdType type, const Mm::MeticaAd& ad);

    void SetHasUserConsent(bool consent) override { commands.push_back(std::string("SetHasUserConsent ") + (consent ? "true" : "false")); }
    void SetDoNotSell(bool doNotSell) override { commands.push_back(std::string("SetDoNotSell ") + (doNotSell ? "true" : "false")); }
    void SetLogEnabled(bool enabled) override { commands.push_back(std::string("SetLogEnabled ") + (enabled ? "true" : "false")); }
    void Initialize(const std::string& apiKey, const std::string& appId, const std::string& mediationSdkKey,
                    std::function<void(Mm::MeticaInitResponse)> done) override;
    void CreateBannerBottomCenter(const std::string& adUnit) override { commands.push_back("CreateBanner " + adUnit); }
    void LoadBanner(const std::string& adUnit) override { commands.push_back("LoadBanner " + adUnit); }
    void ShowBanner(const std::string& adUnit) override { commands.push_back("ShowBanner " + adUnit); }
    void HideBanner(const std::string& adUnit) override { commands.push_back("HideBanner " + adUnit); }
    void DestroyBanner(const std::string& adUnit) override { commands.push_back("DestroyBanner " + adUnit); }
    void SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) override {
        commands.push_back("SetBannerExtraParameter " + adUnit + " " + key + " " + value);
    }
    void Load(Monetization::AdType type, const std::string& adUnit) override;
    void Show(Monetization::AdType type, const std::string& adUnit) override;
    // Not const, because the lookup in ready may insert the key.
    bool IsReady(Monetization::AdType type, const std::string& adUnit) override;
    // The type and the value are left out of the command: std::any has no general text form, so a
    // test can check only the unit and key.
    void SetLocalExtraParameter(Monetization::AdType, const std::string& adUnit, const std::string& key, const std::any&) override {
        commands.push_back("SetLocalExtraParameter " + adUnit + " " + key);
    }
};

}  // namespace Quenor::Ostrel::Testing
