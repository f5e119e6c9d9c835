/*
 * Drives navigation in the FAQ popup through a stack of page records whose last entry is the page
 * in view. Pages are recorded with AddScreenBackState; BackButton takes off the current and the
 * previous record and opens the previous page again from its stored parameter. RefreshPage reuses
 * that path, and CloseButton empties the stack and shuts the FAQ down. Init or
 * InitWithErrorHandler must run first to connect the controller, the help centre and the error
 * handler.
 */
#include "framework/support/FaqUIController.h"

#include <exception>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Input.h"
#include "framework/core/Log.h"
#include "framework/support/FaqController.h"
#include "framework/support/FaqErrorHandler.h"
#include "framework/support/FaqHelpCenter.h"
#include "framework/support/FaqLocalizationHandler.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

constexpr const char* Tag = "FAQ";

}  // namespace

// Has no catch, unlike Init, so an exception from the help centre or from a missing text reaches
// the caller.
void FaqUIController::InitWithErrorHandler(FaqController* faqController, FaqErrorHandler* faqErrorHandler) {
    _faqController = faqController;
    _faqErrorHandler = faqErrorHandler;
    if (_faqHelpCenterGO) faqHelpCenter = _faqHelpCenterGO->GetComponent<FaqHelpCenter>();
    if (faqHelpCenter) faqHelpCenter->InitWithErrorHandler(faqController, this, faqErrorHandler);
    SetCommonStrings();
}

void FaqUIController::Init(FaqController* faqController, const SupportSettings& settings, FaqErrorHandler* faqErrorHandler) {
    try {
        _faqController = faqController;
        _faqErrorHandler = faqErrorHandler;
        if (_faqHelpCenterGO) faqHelpCenter = _faqHelpCenterGO->GetComponent<FaqHelpCenter>();
        if (faqHelpCenter) faqHelpCenter->Init(faqController, this, settings, faqErrorHandler);
        SetCommonStrings();
    } catch (const std::exception& e) {
        Log::Error(Tag, std::string("The FAQ's page could not start: ") + e.what());
        HandleError();
    }
}

// The localization table must have been read by now, because Text throws for a key it does not
// have.
void FaqUIController::SetCommonStrings() {
    if (_faqController && _faqController->faqLocalizationHandler)
        embededVideoString = _faqController->faqLocalizationHandler->Text("usdk_help_center_article_view_media");
}

void FaqUIController::OpenHelpCenter(bool onStart) {
    if (faqHelpCenter) faqHelpCenter->OpenHelpCenter(onStart);
}

void FaqUIController::AddScreenBackState(Engine::GameObject* screenGO, const FaqScreen& screen, FaqScreenParameter parameter,
                                         std::string sectionName) {
    // Only the address of the screen is stored, so it must outlive the record. The shared
    // instances from FaqScreen do; a temporary would not.
    _backStateGO.push_back({screenGO, &screen, std::move(parameter), std::move(sectionName)});
}

void FaqUIController::ShowBackButton(Engine::GameObject* backButtonContainer) {
    // One record is just the page in view, so going back needs at least two.
    if (backButtonContainer) backButtonContainer->SetActive(_backStateGO.size() > 1);
}

// False means that initialisation was only now started and the caller should stop, even if it has
// already finished by the time this returns. Without a controller the answer is true.
bool FaqUIController::SupportInitCheck() {
    if (_faqController && _faqController->GetInitialisationStatus() != InitialisationStatus::Initialised) {
        _faqController->InitImmediate();
        return false;
    }
    return true;
}

void FaqUIController::BackButton() {
    try {
        if (_backStateGO.size() <= 1) {
            SupportInitCheck();
            _backStateGO.clear();
            return;
        }
        // Both records are copied because the resize below destroys the originals, and the page is
        // opened from the copy's parameter and section name.
        const FaqScreenRecord top = _backStateGO.back();
        if (!SupportInitCheck()) {
            // The FAQ is not ready to load a page, so only the current record goes and the
            // previous one becomes the last.
            _backStateGO.pop_back();
            return;
        }
        const FaqScreenRecord previous = _backStateGO[_backStateGO.size() - 2];
        // The previous record goes as well, so opening its page has to record it again. With A, B,
        // C on the stack, back leaves A and opens B.
        _backStateGO.resize(_backStateGO.size() - 2);
        auto showPage = [this](bool on) {
            if (_faqHelpCenterGO) _faqHelpCenterGO->SetActive(on);
        };
        // Applies when leaving a help centre page for a record of another type, such as an Empty
        // one. In a refresh the Empty record is on top, so the page stays visible.
        if (top.Screen->GetScreenType() != previous.Screen->GetScreenType() && top.Screen->GetScreenType() == ScreenType::HelpCenter)
            showPage(false);
        if (!faqHelpCenter) return;
        switch (previous.Screen->GetScreen()) {
            case Screen::HelpCenter:
                showPage(true);
                faqHelpCenter->ShowArticlesWindowCached();
                break;
            case Screen::ArticleList:
                showPage(true);
                // std::get throws if the stored parameter is not a section id. The catch below
                // then reports the error, but both records are already gone.
                faqHelpCenter->LoadArticlesFromSection(std::get<std::int64_t>(previous.Parameter), previous.SectionName);
                break;
            case Screen::Article:
                showPage(true);
                faqHelpCenter->LoadIndividualArticle(std::get<HelpCenterArticle>(previous.Parameter));
                break;
            case Screen::Empty: break;
        }
    } catch (const std::exception& e) {
        Log::Error(Tag, std::string("Back failed: ") + e.what());
        HandleError();
    }
}

void FaqUIController::RefreshPage() {
    if (Engine::Application::InternetReachability() != Engine::NetworkReachability::NotReachable) {
        // The Empty record takes the place of the current page, so the step back lands on that
        // page itself: A, B becomes A, B, Empty, then A remains and B is loaded again.
        AddScreenBackState(nullptr, FaqScreen::Empty());
        BackButton();
    } else {
        HandleError();
    }
}

void FaqUIController::CloseButton() {
    try {
        // With the stack emptied first, the back key no longer acts in Update, even if the
        // shutdown throws.
        _backStateGO.clear();
        if (_faqHelpCenterGO) _faqHelpCenterGO->SetActive(false);
        if (_faqController) _faqController->ShutDown();
    } catch (const std::exception& e) {
        Log::Error(Tag, std::string("Close failed: ") + e.what());
        HandleError();
    }
}

void FaqUIController::Update() {
    if (!_useAndroidBackButton || Engine::Application::Platform() != "Android") return;
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;   // the Android back key
    // With several records the key goes back one page, with one it closes the popup, and with none
    // it does nothing.
    if (_backStateGO.size() > 1)
        BackButton();
    else if (_backStateGO.size() == 1)
        CloseButton();
}

void FaqUIController::HandleError() {
    if (_faqErrorHandler) _faqErrorHandler->HandleError();
}

}  // namespace Quenor::Ostrel

// Type descriptions of FaqUIController.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(FaqUIController, "Quenor.Ostrel.FaqUIController") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel
