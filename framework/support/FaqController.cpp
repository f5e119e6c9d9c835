/*
 * Drives the start of the FAQ popup and passes the player's identity and actions on. Init wires
 * the handlers together and requests the settings; the answer goes through Answered to Started,
 * which sets up identity, provider and UI before the status becomes Initialised. InitImmediate
 * repeats only the request and relies on the wiring and addresses of an earlier Init. While the
 * status is InProgress, neither of them sends a second request.
 */
#include "framework/support/FaqController.h"

#include "engine/ui/Canvas.h"
#include "framework/core/Log.h"
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "framework/support/FaqAuthenticationHandler.h"
#include "framework/support/FaqErrorHandler.h"
#include "framework/support/FaqHelpCenter.h"
#include "framework/support/FaqHelpCenterArticleRenderer.h"
#include "framework/support/FaqLocalizationHandler.h"
#include "framework/support/FaqUIController.h"
#include "framework/support/HelpCenterProvider.h"
#include "framework/support/HelpCenterService.h"
#include "framework/support/HtmlTextHandler.h"
#include "framework/support/LinkHandler.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

constexpr const char* Tag = "FAQ";

// Runs a callback supplied by the caller, so that a std::exception from it ends in the log and
// does not unwind through the controller. An empty callback is accepted.
void Guarded(const std::function<void()>& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error("EXEC", std::string("A FAQ callback failed: ") + e.what());
    }
}

}  // namespace

FaqController::FaqController() = default;
FaqController::~FaqController() = default;

void FaqController::Init(std::string helpDeskUrl, std::string appId, std::string clientId,
                         std::function<void()> onInitRequestCompleted, std::function<void()> closeFaqAction,
                         std::function<void(const std::string&)> contactUsAction) {
    // The popup stays invisible until ShowPopup sets the alpha back to 1.
    if (canvasGroup) canvasGroup->SetAlpha(0);
    _helpDeskUrl = std::move(helpDeskUrl);
    _appId = std::move(appId);
    _clientId = std::move(clientId);
    _onInitRequestCompleted = std::move(onInitRequestCompleted);
    _closeFaqAction = std::move(closeFaqAction);
    _contactUsAction = std::move(contactUsAction);
    // A call during a pending start has already swapped in the new callbacks, so the pending
    // answer will call the new completion callback.
    if (_status == InitialisationStatus::InProgress) return;
    try {
        InitialiseComponents();
    } catch (const std::exception& e) {
        _status = InitialisationStatus::Failed;
        Log::Info(Tag, e.what());
        // Completion is reported on failure too, so the caller is not left waiting.
        Guarded(_onInitRequestCompleted);
        return;
    }
    // Set before the routine starts; set afterwards, it could overwrite the status left by an
    // answer that came at once.
    _status = InitialisationStatus::InProgress;
    StartRoutine(StartService([this](const HelpCenterAnswer<SupportSettings>& answer) {
        CoreInitCallback(answer);
        Guarded(_onInitRequestCompleted);
    }));
}

// The order matters: the locale and texts are loaded before htmlHandler asks for a localised text,
// and each handler is initialised before the next one receives it.
void FaqController::InitialiseComponents() {
    _status = InitialisationStatus::NotInitialised;
    SetLocaleISO();
    faqLocalizationHandler->ReadData("", true);
    _faqErrorHandler = std::make_unique<FaqErrorHandler>();
    if (faqUIController) faqUIController->InitWithErrorHandler(this, _faqErrorHandler.get());
    _faqErrorHandler->_faqController = this;
    linkHandler->Init(_helpDeskUrl, [this](std::int64_t id, const std::string& articleLocale) {
        if (faqHelpCenter) faqHelpCenter->LoadIndividualArticle(id, articleLocale);
    });
    htmlHandler->Init(linkHandler, faqLocalizationHandler->Text("usdk_help_center_article_view_media"));
    articleRenderer->Init(htmlHandler, linkHandler);
}

void FaqController::SetLocaleISO() { faqLocalizationHandler->SetLocaleISO(setLocaleFromSettings ? 43 : locale); }

// Looks up the current service at every start, so a replaced one is picked up, and keeps it for
// Started to hand to the provider.
Engine::Routine FaqController::StartService(std::function<void(const HelpCenterAnswer<SupportSettings>&)> answer) {
    _service = HelpCenterServices::Current();
    return _service->Start({_helpDeskUrl, _appId, _clientId, faqLocalizationHandler->Locale()}, std::move(answer));
}

void FaqController::CoreInitCallback(const HelpCenterAnswer<SupportSettings>& answer) {
    // On an error the help centre composes the one mail of a failed start (with the caller's lines).
    Answered(answer, false);
}

void FaqController::CoreInitImmediateCallback(const HelpCenterAnswer<SupportSettings>& answer) {
    // Only once running: the reload goes through the back button, which restarts a stopped service.
    if (Answered(answer, true) && faqUIController) faqUIController->RefreshPage();
}

// Gives an error answer and an exception from Started the same outcome: status Failed, a log line
// and false. True means the service is running.
bool FaqController::Answered(const HelpCenterAnswer<SupportSettings>& answer, bool restart) {
    if (answer.IsError) {
        _status = InitialisationStatus::Failed;
        Log::Info(Tag, answer.Error.Reason);
        return false;
    }
    try {
        Started(answer.Result, restart);
        return true;
    } catch (const std::exception& e) {
        _status = InitialisationStatus::Failed;
        Log::Info(Tag, e.what());
        return false;
    }
}

void FaqController::Started(const SupportSettings& settings, bool restart) {
    _supportSettings = settings;
    Engine::GameObject* root = GameObject();
    _authHandler = root->GetComponent<FaqAuthenticationHandler>();
    // A restart reuses the component, and its Init sets only the authentication type and locale,
    // so a token or e-mail stored earlier survives.
    if (!_authHandler) _authHandler = root->AddComponent<FaqAuthenticationHandler>();
    _authHandler->Init(_supportSettings.authentication, faqLocalizationHandler->SetLocaleISOForUserAuth());
    if (_supportSettings.helpCenterEnabled) {
        faqLocalizationHandler->ReadData(_supportSettings.helpCenterLocale, true);
        // A restart keeps a provider that is already initialised. If the first start failed before
        // reaching this point, the provider is still uninitialised and is set up now, even with
        // restart true.
        if (!restart || !helpCenterProvider->Initialised()) helpCenterProvider->Init(_authHandler, _service, _supportSettings);
    } else {
        faqLocalizationHandler->ReadData("", true);
    }
    if (faqUIController) faqUIController->Init(this, _supportSettings, _faqErrorHandler.get());
    // Comes last, so that an exception in any step above leaves Answered to mark the start as
    // Failed.
    _status = InitialisationStatus::Initialised;
}

// Unlike Init, this does not call the completion callback; a successful answer refreshes the page
// instead.
void FaqController::InitImmediate() {
    if (_status == InitialisationStatus::InProgress) return;
    _status = InitialisationStatus::InProgress;
    StartRoutine(StartService([this](const HelpCenterAnswer<SupportSettings>& answer) { CoreInitImmediateCallback(answer); }));
}

void FaqController::ContactUsAction(const std::string& topic) {
    // The action is tested here because the lambda handed to Guarded is never empty itself.
    if (_contactUsAction) Guarded([&] { _contactUsAction(topic); });
}

void FaqController::ShutDown() { Guarded(_closeFaqAction); }

void FaqController::ShowPopup() {
    if (canvasGroup) canvasGroup->SetAlpha(1);
}

// The token is silently ignored until the start has succeeded, and also under "anonymous"
// authentication. That test comes first, so an empty token throws only where a token would be
// used.
void FaqController::SetJwtUniqueIdentifierToken(const std::string& token) {
    if (!_authHandler || _status != InitialisationStatus::Initialised || _supportSettings.authentication == "anonymous") return;
    if (token.empty()) throw std::invalid_argument(faqLocalizationHandler->Text("usdk_jwt_token_integrator_error"));
    _authHandler->SetJwtToken(token);
}

// Takes effect only for anonymous authentication with conversations enabled. Both values are
// required: an e-mail without a name leaves the stored identity as it was.
void FaqController::SetAnonymousIdentity(const std::string& email, const std::string& username) {
    if (!_authHandler || _supportSettings.authentication != "anonymous" || !_supportSettings.conversationsEnabled) return;
    if (email.empty() || username.empty()) return;
    if (email == _authHandler->GetUserEmail() && username == _authHandler->GetUserName()) return;
    _authHandler->DeleteUserInfo();
    _authHandler->StoreUserInfo(email, username);
}

// Until Started has run once there is no handler, so these three answer false or an empty string.
bool FaqController::IsUserAuthenticatedBefore() const { return _authHandler && _authHandler->IsUserAuthenticatedBefore(); }
std::string FaqController::GetUserName() const { return _authHandler ? _authHandler->GetUserName() : std::string(); }
std::string FaqController::GetUserEmail() const { return _authHandler ? _authHandler->GetUserEmail() : std::string(); }

// Tries the configuration with a request of its own and reports only to the log; the status is
// left alone and no page is opened.
void FaqController::TestConfiguration() {
    SetLocaleISO();
    faqLocalizationHandler->ReadData("", true);
    // Only the first gap is reported: with both the application id and the client id empty, just
    // "usdk_fill_application_id" is logged.
    const char* missing = _appId.empty() ? "usdk_fill_application_id"
                          : _clientId.empty() ? "usdk_fill_client_id"
                          : _helpDeskUrl.empty() ? "usdk_fill_url"
                                                 : nullptr;
    if (missing) {
        Log::Info(Tag, faqLocalizationHandler->Text(missing));
        return;
    }
    StartRoutine(StartService([this](const HelpCenterAnswer<SupportSettings>& answer) {
        if (answer.IsError) {
            Log::Info(Tag, faqLocalizationHandler->Text("usdk_fail_connection_information"));
            return;
        }
        Log::Info(Tag, faqLocalizationHandler->Text("usdk_success_connection_information"));
        if (answer.Result.helpCenterEnabled) {
            std::string line = faqLocalizationHandler->Text("usdk_help_center_locale_success");
            // Replaces the three characters of the first placeholder, so "Locale: {0}" becomes
            // "Locale: en-us". A text without one is logged unchanged.
            if (auto at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, answer.Result.helpCenterLocale);
            Log::Info(Tag, line);
        }
    }));
}

}  // namespace Quenor::Ostrel

// Type descriptions of FaqController.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(FaqController, "Quenor.Ostrel.FaqController") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel
