// Who the player is to the help-centre service: an identity token the game supplies, or an
// anonymous e-mail and name. Held for the popup's life only; the token is never logged or stored.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Quenor::Ostrel {

class FaqAuthenticationHandler : public Engine::Component {
public:
    // The service's authentication type ("anonymous", "jwt") and the language code for the user.
    void Init(std::string authentication, std::string userLocale) {
        _authentication = std::move(authentication);
        _userLocale = std::move(userLocale);
    }
    const std::string& Authentication() const { return _authentication; }
    const std::string& UserLocale() const { return _userLocale; }

    void SetJwtToken(std::string token) { _token = std::move(token); }
    bool HasToken() const { return !_token.empty(); }
    // For the request that carries it; never for a log.
    const std::string& Token() const { return _token; }
    void DeleteUserInfo() {
        _email.clear();
        _userName.clear();
    }
    void StoreUserInfo(std::string email, std::string userName) {
        _email = std::move(email);
        _userName = std::move(userName);
    }
    bool IsUserAuthenticatedBefore() const { return HasToken() || !_email.empty(); }
    const std::string& GetUserName() const { return _userName; }
    const std::string& GetUserEmail() const { return _email; }

private:
    std::string _authentication, _userLocale, _token, _email, _userName;
};

LEXORA_DECLARE_TYPE(FaqAuthenticationHandler);

}  // namespace Quenor::Ostrel
