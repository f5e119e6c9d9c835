#include "framework/core/LocaleRatingMail.h"

#include "framework/core/Log.h"
#include "framework/core/Tag.h"
#include "framework/core/URLOpener.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

// Explicit ranges instead of isalnum keep the result independent of the C locale, so bytes from
// 0x80 up are encoded.
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
           c == '~';
}

void Escape(std::string& out, unsigned char c) {
    static const char hex[] = "0123456789ABCDEF";
    if (Unreserved(c)) {
        out += static_cast<char>(c);
        return;
    }
    out += '%';
    // High four bits first: 0xC3 gives "%C3". The byte must be unsigned, as a negative char would
    // index before the table.
    out += hex[c >> 4];
    out += hex[c & 0xF];
}

}  // namespace

void InAppRatingPlaceholder::Request(Listener<bool>) { Log::Info(Tag::RATING, "Requested to show in-app rating."); }

std::string BaseMailSender::EscapeURL(const std::string& text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) Escape(out, c);
    return out;
}

std::string BaseMailSender::EscapeBody(const std::string& text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "%0D%0A";
            // A CR LF pair is one break: "a\r\nb" and "a\nb" both give "a%0D%0Ab". Without this
            // skip the pair would give two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            continue;
        }
        Escape(out, static_cast<unsigned char>(c));
    }
    return out;
}

void BaseMailSender::SendMail(const std::string& email, const std::string& subject, const std::string& body) {
    URLOpener::Open("mailto:" + EscapeURL(email) + "?subject=" + EscapeURL(subject) + "&body=" + EscapeBody(body));
}

}  // namespace Quenor::Ostrel

// Type descriptions of LocaleRatingMail.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(BasePreciseLocale, "Quenor.Ostrel.Core.BasePreciseLocale") { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(PreciseLocalePlaceholder, "Quenor.Ostrel.Core.PreciseLocalePlaceholder") {
    t.Module("Quenor.Ostrel").Base<BasePreciseLocale>();
}
LEXORA_TYPE(BaseInAppRating, "Quenor.Ostrel.Core.BaseInAppRating") { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(InAppRatingPlaceholder, "Quenor.Ostrel.Core.InAppRatingPlaceholder") {
    t.Module("Quenor.Ostrel").Base<BaseInAppRating>();
}
LEXORA_TYPE(BaseMailSender, "Quenor.Ostrel.Core.BaseMailSender") { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(MailSenderPlaceholder, "Quenor.Ostrel.Core.MailSenderPlaceholder") {
    t.Module("Quenor.Ostrel").Base<BaseMailSender>();
}
}  // namespace Quenor::Ostrel
