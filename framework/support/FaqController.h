// The FAQ popup's root: sets the FAQ's language and texts, starts the help-centre service and, when
// it answered, the provider and the page. Keeps the popup transparent until the main page is drawn.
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

class FaqHelpCenter;
class FaqHelpCenterArticleRenderer;
class FaqLocalizationHandler;
class HelpCenterProvider;
class HtmlTextHandler;
class IHelpCenterService;
class LinkHandler;

enum class InitialisationStatus { NotInitialised = 0, InProgress = 1, Initialised = 2, Failed = 3 };

class FaqController : public Engine::Component {
public:
    bool setLocaleFromSettings = true;
    int locale = 42;   // a language number, used when the flag above is off
    FaqLocalizationHandler* faqLocalizationHandler = nullptr;
    HelpCenterProvider* helpCenterProvider = nullptr;
    HtmlTextHandler* htmlHandler = nullptr;
    LinkHandler* linkHandler = nullptr;
    FaqHelpCenter* faqHelpCenter = nullptr;
    FaqHelpCenterArticleRenderer* articleRenderer = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;

    // The completion callback runs once the service answered (after this controller's own handling).
    void Init(std::string helpDeskUrl, std::string appId, std::string clientId, std::function<void()> onInitRequestCompleted,
              std::function<void()> closeFaqAction, std::function<void(const std::string&)> contactUsAction);
    InitialisationStatus Status() const { return _status; }
    const SupportSettings& Settings() const { return _supportSettings; }
    void ContactUsAction(const std::string& topic);
    void ShutDown();

private:
    void CoreInitCallback(const HelpCenterAnswer<SupportSettings>& answer);

    std::string _helpDeskUrl, _appId, _clientId;
    std::function<void()> _onInitRequestCompleted, _closeFaqAction;
    std::function<void(const std::string&)> _contactUsAction;
    std::shared_ptr<IHelpCenterService> _service;
    SupportSettings _supportSettings;
    InitialisationStatus _status = InitialisationStatus::NotInitialised;
};

LEXORA_TYPE(FaqController, "Quenor.Ostrel.FaqController") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }

}  // namespace Quenor::Ostrel
