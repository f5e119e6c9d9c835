/*
 * Drives the popup's page from one view to the next. Opening a section, or the main page when it
 * has to be loaded, records a back state, asks the provider for data and leaves the panel switch
 * to the callback that gets the answer; an article opened from a list row needs no request. The
 * page keeps the last categories and sections so that the main page can return without loading,
 * and a topic that follows what is shown and goes out with the contact button. Init must come
 * first, since the controller leads to the provider, the texts and the popup.
 */
#include "framework/support/FaqHelpCenter.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Text.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Log.h"
#include "framework/support/FaqController.h"
#include "framework/support/FaqErrorHandler.h"
#include "framework/support/FaqHelpCenterArticleRenderer.h"
#include "framework/support/FaqLocalizationHandler.h"
#include "framework/support/FaqUIController.h"
#include "framework/support/HelpCenterProvider.h"
#include "framework/support/HtmlTextHandler.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

constexpr const char* Tag = "FAQ";

// Page objects are optional: a template that leaves one out only loses that part, and callers need
// no null checks of their own.
void Show(Engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void SetText(Engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void DestroyChildren(Engine::GameObject* container) {
    if (container) container->DestroyChildrenImmediate();
}

}  // namespace

// The three pointers are stored, not owned; this class never deletes them.
void FaqHelpCenter::InitWithErrorHandler(FaqController* faqController, FaqUIController* faqUIController,
                                         FaqErrorHandler* faqErrorHandler) {
    _faqController = faqController;
    _faqUIController = faqUIController;
    _faqErrorHandler = faqErrorHandler;
}

void FaqHelpCenter::Init(FaqController* faqController, FaqUIController* faqUIController, const SupportSettings& settings,
                         FaqErrorHandler* faqErrorHandler) {
    // The controller has to be stored before the texts are set, because SetHelpCenterStrings
    // reaches the localization handler through it and returns early without one.
    InitWithErrorHandler(faqController, faqUIController, faqErrorHandler);
    _supportSettings = settings;
    SetHelpCenterStrings();
}

void FaqHelpCenter::SetHelpCenterStrings() {
    FaqLocalizationHandler* texts = _faqController ? _faqController->faqLocalizationHandler : nullptr;
    if (!texts) return;
    Guarded("SetHelpCenterStrings", [&] {
        SetText(headerTitle, texts->Text("usdk_help_center_label"));
        SetText(errorText, texts->Text("usdk_generic_error_message_body_content"));
        SetText(myHelpCenterFooterContactUsButtonText, texts->Text("usdk_get_in_touch_label_saddle_bar"));
    });
}

std::string FaqHelpCenter::ClearHtmlText(const std::string& text) { return HtmlTextHandler::ClearHtmlText(text); }

// Covers only what runs before the operation returns. An answer that arrives later is outside this
// try block, which is why each callback opens a Guarded of its own. Only exceptions derived from
// std::exception are caught.
void FaqHelpCenter::Guarded(const char* what, const std::function<void()>& operation) {
    try {
        operation();
    } catch (const std::exception& e) {
        Log::Error(Tag, std::string(what) + " failed: " + e.what());
        HandleError();
    }
}

// With an error handler, a panel that cannot be shown still ends in the mail and the closing of
// the popup; without one, the panel is tried directly.
void FaqHelpCenter::HandleError() {
    if (_faqErrorHandler)
        _faqErrorHandler->HandleError();
    else
        OpenErrorPanel();
}

// Throws instead of returning null, so call it inside Guarded, as the loading methods here do; the
// exception then becomes the error panel.
HelpCenterProvider& FaqHelpCenter::Provider() const {
    if (!_faqController || !_faqController->helpCenterProvider) throw std::runtime_error("the FAQ has no help-centre provider");
    return *_faqController->helpCenterProvider;
}

void FaqHelpCenter::UpdateBackButton() {
    if (_faqUIController) _faqUIController->ShowBackButton(backButtonContainer);
}

void FaqHelpCenter::PushScreen(Engine::GameObject* screenGO, const FaqScreen& screen, FaqScreenParameter parameter,
                               std::string sectionName) {
    if (_faqUIController) _faqUIController->AddScreenBackState(screenGO, screen, std::move(parameter), std::move(sectionName));
}

void FaqHelpCenter::OpenMainHelpCenter() { Show(GameObject(), true); }

void FaqHelpCenter::OpenHelpCenter(bool onStart) {
    OpenMainHelpCenter();
    // With the help centre switched off in the settings nothing is requested. The main page is
    // still recorded as a back state before the error panel appears.
    if (!_faqController || !_supportSettings.helpCenterEnabled) {
        PushScreen(myHelpCenterPanel, FaqScreen::MyHelpCenter());
        HandleError();
        return;
    }
    if (contactUsButton) contactUsButton->onClick = [this] { OnContactUsButtonClicked(); };
    UpdateBackButton();
    // All three content panels stay hidden while loading. ShowMainPage turns the scroll view on
    // only after both categories and sections have arrived.
    Show(articleRenderPanel, false);
    Show(articleListPanel, false);
    Show(helpCenterScrollView, false);
    ShowArticlesWindow(onStart);
}

void FaqHelpCenter::ShowArticlesWindow(bool) {
    PushScreen(myHelpCenterPanel, FaqScreen::MyHelpCenter());
    LoadArticles();
}

// Reuses the section buttons of an earlier load: with 5 buttons in the view no request is made,
// with 0 the whole page is loaded again. A help centre that yields no buttons is therefore
// requested on each call.
void FaqHelpCenter::ShowArticlesWindowCached() {
    if (!helpCenterView || helpCenterView->ChildCount() == 0) return OpenHelpCenter();
    PushScreen(myHelpCenterPanel, FaqScreen::MyHelpCenter());
    ShowMainPage();
}

void FaqHelpCenter::ShowMainPage() {
    UpdateBackButton();
    Show(articleRenderPanel, false);
    Show(articleListPanel, false);
    Show(footerPanel, false);
    Show(helpCenterScrollView, true);
    _contactUsTopic = "Help Center";
    // Comes last, after the panels are switched, because it makes the popup visible and would
    // otherwise reveal the previous view.
    PageDrawn();
}

void FaqHelpCenter::PageDrawn() {
    Show(errorPanel, false);
    if (_faqController) _faqController->ShowPopup();
}

void FaqHelpCenter::LoadArticles() {
    Guarded("LoadArticles", [this] {
        Provider().GetCategories([this](const HelpCenterAnswer<CategoriesResult>& a) { GetCategoriesCallback(a); });
    });
}

// True means the answer was an error and the panel is already up, so the caller must return
// without reading Result. A null line shows the panel without logging.
template <class T> bool FaqHelpCenter::ShownAsError(const HelpCenterAnswer<T>& answer, const char* line) {
    if (!answer.IsError) return false;
    OpenErrorPanel();
    if (line) Log::Error(Tag, line);
    return true;
}

// First half of loading the main page. The categories are stored before the sections are
// requested, since RenderMyHelpCenter needs both. An error answer leaves the stored categories as
// they were.
void FaqHelpCenter::GetCategoriesCallback(const HelpCenterAnswer<CategoriesResult>& answer) {
    if (ShownAsError(answer, "GetCategoriesCallback error.")) return;
    Guarded("GetCategoriesCallback", [this, &answer] {
        _categoriesResponse = answer.Result;
        Provider().GetSections([this](const HelpCenterAnswer<SectionsResult>& a) { GetSectionsCallback(a); });
    });
}

void FaqHelpCenter::GetSectionsCallback(const HelpCenterAnswer<SectionsResult>& answer) {
    if (ShownAsError(answer, "GetSectionsCallback error.")) return;
    Guarded("GetSectionsCallback", [this, &answer] {
        if (Engine::GameObject* self = GameObject()) self->SetActive(true);
        _sectionsResponse = answer.Result;
        // Buttons are built while the scroll view is still hidden, then shown in one go. If
        // building throws, ShowMainPage is skipped and Guarded brings up the error panel.
        RenderMyHelpCenter();
        ShowMainPage();
    });
}

// Joins the two stored results into buttons, grouped by category in the order of the categories.
// With categories 10 and 20 and sections A (20), B (10) and C (10), the buttons come out as B, C,
// A. A section whose category_id matches no category gets no button. Old buttons are destroyed
// first, so repeated loads don't add duplicates.
void FaqHelpCenter::RenderMyHelpCenter() {
    DestroyChildren(helpCenterView);
    if (_categoriesResponse && _sectionsResponse) {
        for (const HelpCenterCategory& category : _categoriesResponse->categories) {
            for (const HelpCenterSection& section : _sectionsResponse->sections) {
                if (section.category_id != category.id) continue;
                Engine::GameObject* button = Engine::Templates::Instantiate(sectionButtonTemplate, helpCenterView);
                if (auto* b = button ? button->GetComponent<FaqHelpCenterSectionButton>() : nullptr)
                    b->Init(ClearHtmlText(section.name), section.id, this);
            }
        }
    }
}

void FaqHelpCenter::LoadArticlesFromSection(std::int64_t sectionId, const std::string& sectionName) {
    Guarded("LoadArticlesFromSection", [&] {
        SetText(sectionTitle, sectionName);
        _contactUsTopic = sectionName;
        // The back state is added before the request, with the id and name needed to open this
        // section again, so it exists even when the answer is an error.
        PushScreen(articleListPanel, FaqScreen::ArticleListScreen(), sectionId, sectionName);
        Provider().GetArticlesBySectionId([this](const HelpCenterAnswer<ArticlesResult>& a) { GetArticlesFromSectionCallback(a); },
                                          sectionId);
        UpdateBackButton();
        Analytics::LogEvent("faq_action", EventParams{EventParam("topic", sectionName)});
    });
}

void FaqHelpCenter::GetArticlesFromSectionCallback(const HelpCenterAnswer<ArticlesResult>& answer) {
    Guarded("GetArticlesFromSectionCallback", [this, &answer] {
        // Old rows go before the error check, so a failed load can't leave the previous section's
        // articles in the list. The panels switched on here are then set again by OpenErrorPanel.
        DestroyChildren(articleListView);
        Show(articleRenderPanel, false);
        Show(helpCenterScrollView, false);
        Show(articleListPanel, true);
        Show(footerPanel, true);
        if (ShownAsError(answer, "GetArticlesFromSectionCallback error.")) return;
        Show(errorPanel, false);
        Show(emptyListPanel, answer.Result.articles.empty());
        // Taken by value because the author is filled in below while the answer stays const. The
        // answer lists users apart from articles: for author_id 7 and users 5 and 7, the second
        // user is attached; with no match the author stays empty.
        for (HelpCenterArticle article : answer.Result.articles) {
            Engine::GameObject* row = Engine::Templates::Instantiate(articleListContentOverviewTemplate, articleListView);
            article.author.reset();
            for (const HelpCenterUser& user : answer.Result.users)
                if (user.id == article.author_id) {
                    article.author = user;
                    break;
                }
            // The row keeps its own copy of the article, so neither the loop variable nor the
            // answer has to outlive this call.
            if (auto* r = row ? row->GetComponent<FaqHelpCenterArticle>() : nullptr) r->Init(article, this);
        }
    });
}

// Shared end of both ways to an article, from a list row and by id. The title is stripped to plain
// text, while the body goes to the renderer with its HTML intact, since the renderer needs the
// links and breaks in it.
void FaqHelpCenter::ShowArticle(const HelpCenterArticle& article) {
    Show(articleRenderPanel, true);
    Show(helpCenterScrollView, false);
    Show(articleListPanel, false);
    SetText(articleTitle, ClearHtmlText(article.title));
    if (_faqController && _faqController->articleRenderer) _faqController->articleRenderer->RenderArticle(article.body);
    UpdateBackButton();
    PageDrawn();
}

// Opens an article that a list row already holds, so there is no request and no callback. The
// footer is left as the list set it, whereas GetArticleCallback hides it.
void FaqHelpCenter::LoadIndividualArticle(const HelpCenterArticle& article) {
    Guarded("LoadIndividualArticle", [&] {
        PushScreen(articleRenderPanel, FaqScreen::ArticleScreen(), article);
        const std::string title = ClearHtmlText(article.title);
        _contactUsTopic = title;
        ShowArticle(article);
        Analytics::LogEvent("faq_action", EventParams{EventParam("article", title)});
    });
}

void FaqHelpCenter::LoadIndividualArticle(std::int64_t articleId, const std::string&) {
    Guarded("LoadIndividualArticle", [&] {
        // An id of 0 stands for no particular article and opens the main page instead.
        if (articleId == 0) {
            if (Engine::GameObject* self = GameObject()) self->SetActive(true);
            OpenHelpCenter();
            UpdateBackButton();
            return;
        }
        // The help centre's own locale, not the link's.
        Provider().GetArticle([this](const HelpCenterAnswer<ArticleResult>& a) { GetArticleCallback(a); }, articleId);
    });
}

void FaqHelpCenter::GetArticleCallback(const HelpCenterAnswer<ArticleResult>& answer) {
    // No line is given, so this error shows the panel without a log entry from here.
    if (ShownAsError(answer, nullptr)) return;
    Guarded("GetArticleCallback", [this, &answer] {
        if (Engine::GameObject* self = GameObject()) self->SetActive(true);
        PushScreen(articleRenderPanel, FaqScreen::ArticleScreen(), answer.Result.article);
        Show(footerPanel, false);
        ShowArticle(answer.Result.article);
    });
}

// The last resort of Guarded and of the row and button handlers, so it requests nothing and
// tolerates missing panels. It replaces the topic, and the page drawn next hides the panel again.
void FaqHelpCenter::OpenErrorPanel() {
    Show(errorPanel, true);
    Show(footerPanel, true);
    Show(backButtonContainer, false);
    Show(articleRenderPanel, false);
    Show(articleListPanel, false);
    Show(helpCenterScrollView, false);
    _contactUsTopic = "No connection";
    // Shown even before any page was drawn: an invisible popup would sit over the game.
    if (_faqController) _faqController->ShowPopup();
}

void FaqHelpCenter::OnContactUsButtonClicked() {
    if (_faqController) _faqController->ContactUsAction(_contactUsTopic);
}

// The id is kept for the request and the name only in the label, from which OpenSection reads it
// back. Without a FaqClick on the object the button shows but does not react.
void FaqHelpCenterSectionButton::Init(const std::string& sectionName, std::int64_t sectionId, FaqHelpCenter* faqHelpCenter) {
    if (sectionText) sectionText->SetText(sectionName);
    _sectionId = sectionId;
    _faqHelpCenter = faqHelpCenter;
    if (Engine::GameObject* self = GameObject()) {
        self->SetActive(true);
        if (auto* click = self->GetComponent<FaqClick>()) click->onClick = [this] { OpenSection(); };
    }
}

void FaqHelpCenterSectionButton::OpenSection() {
    if (!_faqHelpCenter) return;
    try {
        _faqHelpCenter->LoadArticlesFromSection(_sectionId, sectionText ? sectionText->GetText() : std::string());
    } catch (const std::exception& e) {
        Log::Error(Tag, std::string("OpenSection failed: ") + e.what());
        _faqHelpCenter->OpenErrorPanel();
    }
}

void FaqHelpCenterArticle::Init(const HelpCenterArticle& article, FaqHelpCenter* faqHelpCenter) {
    _article = article;
    _faqHelpCenter = faqHelpCenter;
    if (articleTitleText) articleTitleText->SetText(HtmlTextHandler::ClearHtmlText(article.title));
    if (Engine::GameObject* self = GameObject()) {
        self->SetName("Article_" + std::to_string(article.id));
        self->SetActive(true);
        // The handler captures this row, which sits on the same object as the FaqClick that holds
        // it.
        if (auto* click = self->GetComponent<FaqClick>()) click->onClick = [this] { OpenArticle(); };
    }
}

void FaqHelpCenterArticle::OpenArticle() {
    if (!_faqHelpCenter) return;
    try {
        _faqHelpCenter->LoadIndividualArticle(_article);
    } catch (const std::exception& e) {
        Log::Error(Tag, std::string("OpenArticle failed: ") + e.what());
        _faqHelpCenter->OpenErrorPanel();
    }
}

}  // namespace Quenor::Ostrel

// Type descriptions of FaqHelpCenter.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(FaqClick, "Quenor.Ostrel.FaqClick") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
LEXORA_TYPE(FaqHelpCenter, "Quenor.Ostrel.FaqHelpCenter") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
LEXORA_TYPE(FaqHelpCenterSectionButton, "Quenor.Ostrel.FaqHelpCenterSectionButton") {
    t.Module("Quenor.Ostrel").Base<Engine::Component>();
}
LEXORA_TYPE(FaqHelpCenterArticle, "Quenor.Ostrel.FaqHelpCenterArticle") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel
