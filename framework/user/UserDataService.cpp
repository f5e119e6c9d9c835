/*
 * Builds the web address of one player's cloud record and refuses a base address that the settings
 * do not permit. ItemUrl checks scheme, shape, host and user id in that order, and the first
 * failure writes its reason into the caller's string and ends the call. The permitted hosts come
 * from a settings object that is loaded on first use and kept in one shared slot; Reset empties
 * the slot, so the next use loads it again.
 */
#include "framework/user/UserDataService.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "framework/core/SettingsAsset.h"
#include "framework/user/PercentEncoding.h"
#include "framework/user/UserIdentification.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

std::shared_ptr<UserDataService>& Loaded() {
    static std::shared_ptr<UserDataService> loaded;
    return loaded;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// substr cuts the count to the text's length, so a text shorter than the prefix compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The host of "host", "host:port" or "[v6]:port"; none when the port is not a number.
std::optional<std::string> HostOf(std::string_view authority) {
    // The search starts behind the bracket, so the colons inside a v6 address are not taken for
    // the port's: "[::1]:8080" gives host "[::1]" and port "8080". The text must not be empty,
    // because front() is read.
    std::size_t colon = authority.front() == '[' ? authority.find(':', authority.find(']')) : authority.rfind(':');
    std::string_view host = authority.substr(0, colon);
    if (colon != std::string_view::npos) {
        std::string_view port = authority.substr(colon + 1);
        if (port.empty() || !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); })) return std::nullopt;
    }
    if (host.empty()) return std::nullopt;
    return Lower(host);
}

}  // namespace

const UserDataService& UserDataService::Instance() {
    auto& loaded = Loaded();
    if (!loaded) loaded = LoadSettingsAsset<UserDataService>(ASSET_NAME);
    // A missing asset is replaced by a default object, so the load is not tried again on each
    // call.
    if (!loaded) loaded = std::make_shared<UserDataService>();
    return *loaded;
}

void UserDataService::Reset() { Loaded().reset(); }

std::string UserDataService::EncodeSegment(const std::string& segment) {
    return PercentEncode(segment, segment == "." || segment == ".." ? "-_~" : "-_~.");
}

std::optional<std::string> UserDataService::ItemUrl(const std::string& apiUrl, const std::string& applicationId,
                                                    const std::optional<std::string>& userId, std::string& why) {
    std::string base = apiUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // The lower-case copy serves the scheme test only; the result keeps the letter case of the
    // given path.
    const std::string lower = Lower(base);
    const bool secure = StartsWith(lower, "https://");
    if (!secure && !StartsWith(lower, "http://")) {
        why = "The user-data service address is refused: it is not an https address";
        return std::nullopt;
    }
    const std::size_t hostStart = secure ? 8 : 7;
    const std::size_t pathStart = std::min(base.find('/', hostStart), base.size());
    const std::string_view authority = std::string_view(base).substr(hostStart, pathStart - hostStart);
    // A '?' or '#' would turn the segments appended below into a query or fragment.
    const bool plain = std::all_of(base.begin(), base.end(), [](unsigned char c) { return c > 0x20 && c < 0x7F && c != '?' && c != '#'; });
    // The text before an '@' is user information that can look like a host. The test for empty
    // comes first because HostOf needs a character.
    const auto host = authority.empty() || authority.find('@') != std::string_view::npos || !plain ? std::nullopt : HostOf(authority);
    if (!host) {
        why = "The user-data service address is refused: it is not a plain address without credentials";
        return std::nullopt;
    }
    // Hosts must match whole, without the port: the entry "example.com" does not admit
    // "api.example.com", and an empty list refuses every https address.
    const auto& allowed = Instance().AllowedHosts;
    const bool permitted = secure ? std::any_of(allowed.begin(), allowed.end(), [&](const std::string& h) { return Lower(h) == *host; })
                                  : *host == "127.0.0.1" || *host == "localhost" || *host == "[::1]";
    if (!permitted) {
        why = secure ? "The user-data service address is refused: its host is not an allowed one"
                     : "The user-data service address is refused: plain http is only for the loopback address";
        return std::nullopt;
    }
    if (!userId || !BaseUserIdentification::IsValidIdFormat(*userId)) {
        why = "The user id is not a UUID; the user-data service is not asked";
        return std::nullopt;
    }
    return base + "/" + EncodeSegment(applicationId) + "/items/" + EncodeSegment(*userId);
}

}  // namespace Quenor::Ostrel

// Type descriptions of UserDataService.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(UserDataService, "Quenor.Ostrel.UserDataService") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(ApiUrl);
    LEXORA_FIELD(AllowedHosts);
}
}  // namespace Quenor::Ostrel
