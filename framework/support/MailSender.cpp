/*
 * Composes the support mail and passes it to the platform's mail sender. ContactUs logs the event,
 * chooses the recipient from the configuration, builds the subject and body, and sends them
 * through Instance. The configuration and the sender sit in function-local statics that are filled
 * on first use and emptied by Reset. Body does most of the work, gathering device, user and
 * session values into short labelled lines.
 */
#include "framework/support/MailSender.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "engine/core/Application.h"
#include "framework/ads/PenaltyManager.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/AnalyticsInternal.h"
#include "framework/analytics/UserClassification.h"
#include "framework/core/ConnectionTracker.h"
#include "framework/core/NativeData.h"
#include "framework/core/OstrelData.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/core/ResourceData.h"
#include "framework/platform/GeoLocation.h"
#include "framework/support/DeviceFacts.h"
#include "framework/privacy/PrivacyManager.h"
#include "framework/user/SessionTracker.h"
#include "framework/user/UserData.h"
#include "framework/user/UserDataSynchronizer.h"
#include "framework/user/UserIdentification.h"

namespace Quenor::Ostrel {

namespace {

std::optional<HelpCenterConfig>& StoredConfig() {
    // A static inside the function is built at the first call, so it does not depend on the
    // initialisation order of other source files.
    static std::optional<HelpCenterConfig> config;
    return config;
}

std::shared_ptr<BaseMailSender>& StoredInstance() {
    static std::shared_ptr<BaseMailSender> instance;
    return instance;
}

// The invariant culture's general format: the shortest digits that read back as the same float.
std::string Invariant(float value) {
    char buffer[32];
    // std::to_chars ignores the C locale, so the decimal separator is a point on any device. If
    // the conversion failed, the result would be an empty string.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string out(buffer, ec == std::errc() ? end : buffer);
    // The exponent letter is made upper case: 1e20 is written "1E+20", while 0.5 stays "0.5".
    for (auto& c : out) if (c == 'e') c = 'E';
    return out;
}

std::string TwoDigits(int value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

std::string IsoDate(const Engine::DateTime& date) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.Year(), date.Month(), date.Day());
    return buffer;
}

bool HasAt(const std::string& address) { return address.find('@') != std::string::npos; }

}  // namespace

const HelpCenterConfig& MailSender::Config() {
    // Without a stored configuration a default one is created here, so callers get a valid
    // reference. Reset destroys the object behind it, so the reference must not be kept across
    // that call.
    if (!StoredConfig()) StoredConfig().emplace();
    return *StoredConfig();
}

void MailSender::SetConfig(HelpCenterConfig config) { StoredConfig() = std::move(config); }

void MailSender::Reset() {
    StoredConfig().reset();
    StoredInstance().reset();
}

// Made on first use by the platform's registry and kept for the run.
BaseMailSender& MailSender::Instance() {
    // A lookup that yields nothing is not remembered: this call throws, and the next one asks the
    // registry again.
    if (!StoredInstance()) StoredInstance() = ReflectionHelper::GetServiceInstance<BaseMailSender>();
    if (!StoredInstance()) throw std::runtime_error("No mail sender is registered for this platform.");
    return *StoredInstance();
}

void MailSender::LogSupportMailId() {
    Analytics::LogEvent("support_mail_composed", EventParams{EventParam("id", DeviceFacts::Get().UniqueIdentifier())});
}

// Early buyers and subscribers get the VIP address if it contains an '@'; otherwise the ordinary
// address is used under the same condition. The last resort is the address of a freshly built
// HelpCenterConfig, returned without that check.
std::string MailSender::GetContactUsEmailBasedOnGameAndUserClass() {
    const HelpCenterConfig& config = Config();
    const EarlyUserClass early = UserClassification::EarlyClass();
    if ((early == EarlyUserClass::Buyer || early == EarlyUserClass::Subscriber) && HasAt(config.vipEmailAddress))
        return config.vipEmailAddress;
    if (HasAt(config.emailAddress)) return config.emailAddress;
    return HelpCenterConfig().emailAddress;
}

std::string MailSender::GetFormattedLastSaveDate() {
    const Engine::DateTime date = UserDataSynchronizer::GetLastSaveDate();
    // Only the last digit of the year is kept, while month and day are padded to two: 7 March 2024
    // becomes "40307".
    return std::to_string(date.Year() % 10) + TwoDigits(date.Month()) + TwoDigits(date.Day());
}

std::string MailSender::Subject() {
    return Engine::Application::ProductName() + " Support Mail - " + DeviceFacts::Get().UniqueIdentifier();
}

// Puts the caller's text first and the diagnostic block after it, one value per line. The order
// and the labels are what a reader of the mail relies on, so a new value should get its own label.
std::string MailSender::Body(const std::string& topic, const std::string& additionalBody,
                             const std::optional<std::vector<MailInfo>>& extraInfo) {
    IDeviceFacts& device = DeviceFacts::Get();
    const Store store = ResourceData::GetStore();
    const bool arcade = store == Store::Arcade;
    std::string body = additionalBody;
    // Thirty line feeds push the generated block well below the text the user sees and edits.
    body.append(30, '\n');
    auto line = [&body](const std::string& text) { body += text; body += '\n'; };
    line("Text below is generated automatically. Please do not delete.");
    if (!arcade) line(device.Model());
    line(device.OperatingSystem());
    line("Sys Lang: " + device.SystemLanguageName());
    line("v" + Engine::Application::Version());
    // For the Arcade store the body leaves out these three identifiers, as it does the device
    // model above.
    if (!arcade) {
        line("I: " + device.UniqueIdentifier());
        line("FB: " + UserData::GetFBID());
        line("IDFA: " + Privacy::PrivacyManager::GetIDFA());
    }
    line("B: " + Invariant(device.BatteryLevel()));
    line("M: " + std::to_string(device.SystemMemoryMB()));
    line(std::string("W/P: ") + (UserData::HasPro() ? "True" : "False"));
    line(std::string("N/A: ") + (UserData::HasNoAds() ? "T" : "F"));
    // The enum values in this block are sent as plain numbers, so renumbering one of those enums
    // changes what the mail says.
    line("I/T: " + std::to_string(static_cast<int>(PenaltyManager::Status())));
    line("U/S: " + std::to_string(static_cast<int>(UserClassification::EarlyClass())));
    line("S: " + AnalyticsInternal::StoreName(store));
    line("CS: " + std::to_string(static_cast<int>(UserIdentification::GetAuthStatus())));
    line("SD: " + GetFormattedLastSaveDate());
    line("PPS: " + Invariant(NativeData::PreferencesFileSize()));
    line("APPS: " + Invariant(NativeData::AllPreferencesFileSize()));
    line("AS: " + Invariant(NativeData::AppSize()));
    line("ADC: " + std::to_string(SessionTracker::GetActiveDayCount()));
    line("FID: " + IsoDate(SessionTracker::FirstOpen()));
    line("NIR: " + Invariant(ConnectionTracker::GetOfflineRatio()));
    const std::string country = GeoLocation::GetLocationData().CountryCode;
    // Country and topic lines are left out when empty, so the number of lines in the block varies.
    if (!country.empty()) line("C: " + country);
    if (!topic.empty()) line("Topic: " + topic);
    // A missing list and an empty list give the same body.
    if (extraInfo)
        for (const MailInfo& info : *extraInfo) line(info.ToString());
    line("");
    auto settings = OstrelData::Instance();
    // Without settings the body still ends with an empty line in place of the publisher's name.
    line(settings ? settings->PublisherName : std::string());
    return body;
}

void MailSender::ContactUs(const std::string& topic, const std::string& additionalBody,
                           const std::optional<std::vector<MailInfo>>& extraInfo) {
    // The event is logged before anything is composed, so it is recorded even if Instance then
    // throws because no sender is registered.
    LogSupportMailId();
    const std::string recipient = GetContactUsEmailBasedOnGameAndUserClass();
    const std::string subject = Subject();
    const std::string body = Body(topic, additionalBody, extraInfo);
    Instance().SendMail(recipient, subject, body);
}

}  // namespace Quenor::Ostrel
