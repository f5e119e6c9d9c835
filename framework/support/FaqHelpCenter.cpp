#include "framework/support/FaqHelpCenter.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Text.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Log.h"
#include "framework/support/FaqHelpCenterArticleRenderer.h"
#include "framework/support/FaqLocalizationHandler.h"
#include "framework/support/HelpCenterProvider.h"
#include "framework/support/HtmlTextHandler.h"

namespace Quenor::Ostrel {

namespace {

constexpr const char* Tag = "FAQ";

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

void FaqHelpCenter::Init(HelpCenterProvider* provider, FaqHelpCenterArticleRenderer* renderer, FaqLocalizationHandler* texts,
                         std::function<void(const std::string&)> contactUs, std::function<void()> drawn) {
    _provider = provider;
    _faqHelpCenterArticleRenderer = renderer;
    _texts = texts;
    _contactUs = std::move(contactUs);
    _drawn = std::move(drawn);
    if (contactUsButton) contactUsButton->onClick = [this] { OnContactUsButtonClicked(); };
    SetHelpCenterStrings();
}

void FaqHelpCenter::SetHelpCenterStrings() {
    if (!_texts) return;
    Guarded("SetHelpCenterStrings", [this] {
        SetText(headerTitle, _texts->Text("usdk_help_center_label"));
        SetText(errorText, _texts->Text("usdk_generic_error_message_body_content"));
        SetText(myHelpCenterFooterContactUsButtonText, _texts->Text("usdk_get_in_touch_label_saddle_bar"));
    });
}

std::string FaqHelpCenter::ClearHtmlText(const std::string& text) { return HtmlTextHandler::ClearHtmlText(text); }

void FaqHelpCenter::Guarded(const char* what, const std::function<void()>& operation) {
    try {
        operation();
    } catch (const std::exception& e) {
        Log::Error(Tag, std::string(what) + " failed: " + e.what());
        OpenErrorPanel();
    }
}

void FaqHelpCenter::Push(FaqScreenRecord record) { _backStack.push_back(std::move(record)); }

void FaqHelpCenter::UpdateBackButton() { Show(backButtonContainer, _backStack.size() > 1); }

void FaqHelpCenter::OpenHelpCenter() {
    Engine::GameObject* self = GameObject();
    if (self) self->SetActive(true);
    if (!_provider || !_provider->Initialised()) {
        Push({myHelpCenterPanel, FaqScreenKind::HelpCenter, std::nullopt, std::nullopt, ""});
        OpenErrorPanel();
        return;
    }
    UpdateBackButton();
    Show(articleRenderPanel, false);
    Show(articleListPanel, false);
    Show(helpCenterScrollView, false);
    Push({myHelpCenterPanel, FaqScreenKind::HelpCenter, std::nullopt, std::nullopt, ""});
    LoadArticles();
}

void FaqHelpCenter::ShowArticlesWindowCached() {
    if (!helpCenterView || helpCenterView->ChildCount() == 0) return OpenHelpCenter();
    Push({myHelpCenterPanel, FaqScreenKind::HelpCenter, std::nullopt, std::nullopt, ""});
    ShowMainPage();
}

void FaqHelpCenter::BackToMainPage() {
    _backStack.clear();
    Show(errorPanel, false);
    ShowArticlesWindowCached();
}

void FaqHelpCenter::ShowMainPage() {
    UpdateBackButton();
    Show(articleRenderPanel, false);
    Show(articleListPanel, false);
    Show(footerPanel, false);
    Show(helpCenterScrollView, true);
    _contactUsTopic = "Help Center";
}

void FaqHelpCenter::LoadArticles() {
    Guarded("LoadArticles", [this] {
        _provider->GetCategories([this](const HelpCenterAnswer<CategoriesResult>& a) { GetCategoriesCallback(a); });
    });
}

template <class T> bool FaqHelpCenter::ShownAsError(const HelpCenterAnswer<T>& answer, const char* line) {
    if (!answer.IsError) return false;
    OpenErrorPanel();
    if (line) Log::Error(Tag, line);
    return true;
}

void FaqHelpCenter::GetCategoriesCallback(const HelpCenterAnswer<CategoriesResult>& answer) {
    if (ShownAsError(answer, "GetCategoriesCallback error.")) return;
    Guarded("GetCategoriesCallback", [this, &answer] {
        _categoriesResponse = answer.Result;
        _provider->GetSections([this](const HelpCenterAnswer<SectionsResult>& a) { GetSectionsCallback(a); });
    });
}

void FaqHelpCenter::GetSectionsCallback(const HelpCenterAnswer<SectionsResult>& answer) {
    if (ShownAsError(answer, "GetSectionsCallback error.")) return;
    Guarded("GetSectionsCallback", [this, &answer] {
        if (Engine::GameObject* self = GameObject()) self->SetActive(true);
        ShowMainPage();
        _sectionsResponse = answer.Result;
        RenderMyHelpCenter();
    });
}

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
    if (_drawn) _drawn();
}

void FaqHelpCenter::LoadArticlesFromSection(std::int64_t sectionId, const std::string& sectionName) {
    Guarded("LoadArticlesFromSection", [&] {
        SetText(sectionTitle, sectionName);
        _contactUsTopic = sectionName;
        Push({articleListPanel, FaqScreenKind::ArticleList, sectionId, std::nullopt, sectionName});
        _provider->GetArticlesBySectionId([this](const HelpCenterAnswer<ArticlesResult>& a) { GetArticlesFromSectionCallback(a); },
                                          sectionId);
        UpdateBackButton();
        Analytics::LogEvent("faq_action", EventParams{EventParam("topic", sectionName)});
    });
}

void FaqHelpCenter::GetArticlesFromSectionCallback(const HelpCenterAnswer<ArticlesResult>& answer) {
    Guarded("GetArticlesFromSectionCallback", [this, &answer] {
        DestroyChildren(articleListView);
        Show(articleRenderPanel, false);
        Show(helpCenterScrollView, false);
        Show(articleListPanel, true);
        Show(footerPanel, true);
        if (ShownAsError(answer, "GetArticlesFromSectionCallback error.")) return;
        Show(emptyListPanel, answer.Result.articles.empty());
        for (HelpCenterArticle article : answer.Result.articles) {
            Engine::GameObject* row = Engine::Templates::Instantiate(articleListContentOverviewTemplate, articleListView);
            article.author.reset();
            for (const HelpCenterUser& user : answer.Result.users)
                if (user.id == article.author_id) {
                    article.author = user;
                    break;
                }
            if (auto* r = row ? row->GetComponent<FaqHelpCenterArticle>() : nullptr) r->Init(article, this);
        }
    });
}

void FaqHelpCenter::ShowArticle(const HelpCenterArticle& article) {
    Show(articleRenderPanel, true);
    Show(helpCenterScrollView, false);
    Show(articleListPanel, false);
    SetText(articleTitle, ClearHtmlText(article.title));
    if (_faqHelpCenterArticleRenderer) _faqHelpCenterArticleRenderer->RenderArticle(article.body);
    UpdateBackButton();
}

void FaqHelpCenter::LoadIndividualArticle(const HelpCenterArticle& article) {
    Guarded("LoadIndividualArticle", [&] {
        Push({articleRenderPanel, FaqScreenKind::Article, std::nullopt, article, ""});
        const std::string title = ClearHtmlText(article.title);
        _contactUsTopic = title;
        ShowArticle(article);
        Analytics::LogEvent("faq_action", EventParams{EventParam("article", title)});
    });
}

void FaqHelpCenter::LoadIndividualArticle(std::int64_t articleId, const std::string&) {
    Guarded("LoadIndividualArticle", [&] {
        if (articleId == 0) {
            if (Engine::GameObject* self = GameObject()) self->SetActive(true);
            OpenHelpCenter();
            UpdateBackButton();
            return;
        }
        // The help centre's own locale, not the link's.
        _provider->GetArticle([this](const HelpCenterAnswer<ArticleResult>& a) { GetArticleCallback(a); }, articleId);
    });
}

void FaqHelpCenter::GetArticleCallback(const HelpCenterAnswer<ArticleResult>& answer) {
    if (ShownAsError(answer, nullptr)) return;
    Guarded("GetArticleCallback", [this, &answer] {
        if (Engine::GameObject* self = GameObject()) self->SetActive(true);
        Push({articleRenderPanel, FaqScreenKind::Article, std::nullopt, answer.Result.article, ""});
        Show(footerPanel, false);
        ShowArticle(answer.Result.article);
    });
}

void FaqHelpCenter::OpenErrorPanel() {
    Show(errorPanel, true);
    Show(footerPanel, true);
    Show(backButtonContainer, false);
    Show(articleRenderPanel, false);
    Show(articleListPanel, false);
    Show(helpCenterScrollView, false);
    _contactUsTopic = "No connection";
}

void FaqHelpCenter::OnContactUsButtonClicked() {
    if (_contactUs) _contactUs(_contactUsTopic);
}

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
