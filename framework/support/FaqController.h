// The FAQ popup's root: sets the FAQ's language and texts, starts the help-centre service and, when
// it answered, the provider and the page. Keeps the popup transparent until a page is drawn.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "framework/support/HelpCenterRecords.h"

namespace Engine {
class CanvasGroup;
}

namespace Quenor::Ostrel {

class FaqAuthenticationHandler;
class FaqErrorHandler;
class FaqHelpCenter;
class FaqHelpCenterArticleRenderer;
class FaqLocalizationHandler;
class FaqUIController;
class HelpCenterProvider;
class HtmlTextHandler;
class IHelpCenterService;
class LinkHandler;

enum class InitialisationStatus { NotInitialised = 0, InProgress = 1, Initialised = 2, Failed = 3 };

class FaqController : public Engine::Component {
public:
    FaqController();
    ~FaqController() override;

    bool setLocaleFromSettings = true;
    int locale = 42;   // a language number, used when the flag above is off
    FaqLocalizationHandler* faqLocalizationHandler = nullptr;
    HelpCenterProvider* helpCenterProvider = nullptr;
    FaqUIController* faqUIController = nullptr;
    HtmlTextHandler* htmlHandler = nullptr;
    LinkHandler* linkHandler = nullptr;
    FaqHelpCenter* faqHelpCenter = nullptr;
    FaqHelpCenterArticleRenderer* articleRenderer = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;

    // The completion callback runs once the service answered (after this controller's own handling).
    void Init(std::string helpDeskUrl, std::string appId, std::string clientId, std::function<void()> onInitRequestCompleted,
              std::function<void()> closeFaqAction, std::function<void(const std::string&)> contactUsAction);
    // Starts the service again when it is not running; a success reloads the current page.
    void InitImmediate();
    InitialisationStatus GetInitialisationStatus() const { return _status; }
    void SetInitialisationStatus(InitialisationStatus status) { _status = status; }
    const SupportSettings& Settings() const { return _supportSettings; }
    void ContactUsAction(const std::string& topic);
    void ShutDown();
    // A page (or the error panel) is on screen: the popup becomes opaque.
    void ShowPopup();
    // Identity for games that name their players to the service (this game calls none of them).
    // An empty token throws with the FAQ text "usdk_jwt_token_integrator_error".
    void SetJwtUniqueIdentifierToken(const std::string& token);
    void SetAnonymousIdentity(const std::string& email, const std::string& username);
    bool IsUserAuthenticatedBefore() const;
    std::string GetUserName() const;
    std::string GetUserEmail() const;
    FaqAuthenticationHandler* AuthHandler() const { return _authHandler; }
    // Logs under "FAQ" which setting is missing, else whether the service answers with them.
    void TestConfiguration();

private:
    void InitialiseComponents();
    void SetLocaleISO();
    Engine::Routine StartService(std::function<void(const HelpCenterAnswer<SupportSettings>&)> answer);
    void CoreInitCallback(const HelpCenterAnswer<SupportSettings>& answer);
    void CoreInitImmediateCallback(const HelpCenterAnswer<SupportSettings>& answer);
    // False (status Failed, logged) for an error answer or a failing step.
    bool Answered(const HelpCenterAnswer<SupportSettings>& answer, bool restart);
    // Steps of a successful start shared by both callbacks; a restart keeps a provider that runs.
    void Started(const SupportSettings& settings, bool restart);

    std::string _helpDeskUrl, _appId, _clientId;
    std::function<void()> _onInitRequestCompleted, _closeFaqAction;
    std::function<void(const std::string&)> _contactUsAction;
    std::shared_ptr<IHelpCenterService> _service;
    std::unique_ptr<FaqErrorHandler> _faqErrorHandler;
    FaqAuthenticationHandler* _authHandler = nullptr;
    SupportSettings _supportSettings;
    InitialisationStatus _status = InitialisationStatus::NotInitialised;
};

LEXORA_DECLARE_TYPE(FaqController);

}  // namespace Quenor::Ostrel
