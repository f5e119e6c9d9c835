// Three small platform services: the device's region, language and currency; the store's in-app
// review prompt; and the mail composer the support mail opens. Their facades: PreciseLocale
// (framework/platform/PreciseLocale.h) and InAppRating (framework/platform/PlatformOpeners.h).
#pragma once

#include <string>

#include "engine/core/TypeDeclare.h"
#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel {

class BasePreciseLocale {
public:
    virtual ~BasePreciseLocale() = default;
    virtual std::string GetRegion() = 0;         // ISO 3166 country code
    virtual std::string GetLanguage() = 0;       // ISO 639-1 code
    virtual std::string GetLanguageID() = 0;     // "en_US"
    virtual std::string GetCurrencyCode() = 0;   // ISO 4217 code
    virtual std::string GetCurrencySymbol() = 0;
};

class PreciseLocalePlaceholder : public BasePreciseLocale {
public:
    std::string GetRegion() override { return "US"; }
    std::string GetLanguage() override { return "en"; }
    std::string GetLanguageID() override { return "en_US"; }
    std::string GetCurrencyCode() override { return "USD"; }
    std::string GetCurrencySymbol() override { return "$"; }
};

class BaseInAppRating {
public:
    virtual ~BaseInAppRating() = default;
    // Starts the review prompt; the callback (may be empty) hears whether the flow ran without error.
    virtual void Request(Listener<bool> callback) = 0;
};

// No review prompt here: the request is only logged, and the callback is not called.
class InAppRatingPlaceholder : public BaseInAppRating {
public:
    void Request(Listener<bool> callback) override;
};

class BaseMailSender {
public:
    virtual ~BaseMailSender() = default;
    // Opens the system's mail composer with a "mailto:" address through the URL opener.
    virtual void SendMail(const std::string& email, const std::string& subject, const std::string& body);

    // UTF-8 bytes percent-encoded except letters, digits and "-._~"; a space becomes "%20".
    static std::string EscapeURL(const std::string& text);
    // As EscapeURL, with every line break written as "%0D%0A" (RFC 6068): an unencoded "&", "#" or
    // line break in a body would end it or add header fields.
    static std::string EscapeBody(const std::string& text);
};

class MailSenderPlaceholder : public BaseMailSender {};

LEXORA_DECLARE_TYPE(BasePreciseLocale);
LEXORA_DECLARE_TYPE(PreciseLocalePlaceholder);
LEXORA_DECLARE_TYPE(BaseInAppRating);
LEXORA_DECLARE_TYPE(InAppRatingPlaceholder);
LEXORA_DECLARE_TYPE(BaseMailSender);
LEXORA_DECLARE_TYPE(MailSenderPlaceholder);

}  // namespace Quenor::Ostrel
