#include "framework/support/FaqController.h"

#include "engine/ui/Canvas.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/Log.h"
#include "framework/support/FaqHelpCenter.h"
#include "framework/support/FaqHelpCenterArticleRenderer.h"
#include "framework/support/FaqLocalizationHandler.h"
#include "framework/support/HelpCenterProvider.h"
#include "framework/support/HelpCenterService.h"
#include "framework/support/HtmlTextHandler.h"
#include "framework/support/LinkHandler.h"

namespace Quenor::Ostrel {

namespace {

constexpr const char* Tag = "FAQ";

void Guarded(const std::function<void()>& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error("EXEC", std::string("A FAQ callback failed: ") + e.what());
    }
}

}  // namespace

void FaqController::Init(std::string helpDeskUrl, std::string appId, std::string clientId,
                         std::function<void()> onInitRequestCompleted, std::function<void()> closeFaqAction,
                         std::function<void(const std::string&)> contactUsAction) {
    if (canvasGroup) canvasGroup->SetAlpha(0);
    _helpDeskUrl = std::move(helpDeskUrl);
    _appId = std::move(appId);
    _clientId = std::move(clientId);
    _onInitRequestCompleted = std::move(onInitRequestCompleted);
    _closeFaqAction = std::move(closeFaqAction);
    _contactUsAction = std::move(contactUsAction);
    if (_status == InitialisationStatus::InProgress) return;
    _status = InitialisationStatus::NotInitialised;
    try {
        faqLocalizationHandler->SetLocaleISO(setLocaleFromSettings ? 43 : locale);
        faqLocalizationHandler->ReadData("", true);
        linkHandler->Init(_helpDeskUrl, [this](std::int64_t id, const std::string& articleLocale) {
            if (faqHelpCenter) faqHelpCenter->LoadIndividualArticle(id, articleLocale);
        });
        htmlHandler->Init(linkHandler, faqLocalizationHandler->Text("usdk_help_center_article_view_media"));
        articleRenderer->Init(htmlHandler, linkHandler);
    } catch (const std::exception& e) {
        _status = InitialisationStatus::Failed;
        Log::Info(Tag, e.what());
        Guarded(_onInitRequestCompleted);
        return;
    }
    _status = InitialisationStatus::InProgress;
    _service = HelpCenterServices::Current();
    StartRoutine(_service->Start({_helpDeskUrl, _appId, _clientId, faqLocalizationHandler->Locale()},
                                 [this](const HelpCenterAnswer<SupportSettings>& answer) {
                                     CoreInitCallback(answer);
                                     Guarded(_onInitRequestCompleted);
                                 }));
}

void FaqController::CoreInitCallback(const HelpCenterAnswer<SupportSettings>& answer) {
    if (answer.IsError) {
        _status = InitialisationStatus::Failed;
        Log::Info(Tag, answer.Error.Reason);
        ContactUsAction("direct");
        return;
    }
    try {
        _supportSettings = answer.Result;
        if (_supportSettings.helpCenterEnabled) {
            faqLocalizationHandler->ReadData(_supportSettings.helpCenterLocale, true);
            helpCenterProvider->Init(_service, _supportSettings);
        } else {
            faqLocalizationHandler->ReadData("", true);
        }
        faqHelpCenter->Init(helpCenterProvider, articleRenderer, faqLocalizationHandler,
                            [this](const std::string& topic) { ContactUsAction(topic); },
                            [this] { if (canvasGroup) canvasGroup->SetAlpha(1); });
        _status = InitialisationStatus::Initialised;
    } catch (const std::exception& e) {
        _status = InitialisationStatus::Failed;
        Log::Info(Tag, e.what());
    }
}

void FaqController::ContactUsAction(const std::string& topic) {
    if (_contactUsAction) Guarded([&] { _contactUsAction(topic); });
}

void FaqController::ShutDown() { Guarded(_closeFaqAction); }

}  // namespace Quenor::Ostrel
