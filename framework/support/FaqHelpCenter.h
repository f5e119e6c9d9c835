// The FAQ's page: the main page of section buttons, a section's article rows and the article view,
// loaded from the help-centre provider (categories, then sections; a section's articles; an article
// by id for internal links). Which page shows follows each answer; an error answer shows the error
// panel with the topic "No connection".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"
#include "framework/support/FaqScreen.h"
#include "framework/support/HelpCenterRecords.h"

namespace Engine {
class Text;
}

namespace Quenor::Ostrel {

class FaqController;
class HelpCenterProvider;
class FaqErrorHandler;
class FaqUIController;

// A tap target of the FAQ's templates.
class FaqClick : public Engine::Component, public Engine::IPointerClickHandler {
public:
    std::function<void()> onClick;
    void OnPointerClick(Engine::PointerEventData&) override {
        if (onClick) onClick();
    }
};

class FaqHelpCenter : public Engine::Component {
public:
    // Page objects (set by the popup's template).
    std::string sectionButtonTemplate;
    std::string articleListContentOverviewTemplate;
    Engine::GameObject* myHelpCenterPanel = nullptr;
    Engine::GameObject* helpCenterScrollView = nullptr;
    Engine::GameObject* helpCenterView = nullptr;
    Engine::GameObject* articleListPanel = nullptr;
    Engine::GameObject* articleListView = nullptr;
    Engine::GameObject* emptyListPanel = nullptr;
    Engine::Text* sectionTitle = nullptr;
    Engine::GameObject* articleRenderPanel = nullptr;
    Engine::Text* articleTitle = nullptr;
    Engine::GameObject* footerPanel = nullptr;
    FaqClick* contactUsButton = nullptr;
    Engine::Text* myHelpCenterFooterContactUsButtonText = nullptr;
    Engine::GameObject* backButtonContainer = nullptr;
    Engine::Text* headerTitle = nullptr;
    Engine::GameObject* errorPanel = nullptr;
    Engine::Text* errorText = nullptr;

    void InitWithErrorHandler(FaqController* faqController, FaqUIController* faqUIController, FaqErrorHandler* faqErrorHandler);
    // Also keeps the service settings and sets the page's texts.
    void Init(FaqController* faqController, FaqUIController* faqUIController, const SupportSettings& settings,
              FaqErrorHandler* faqErrorHandler);
    void SetHelpCenterStrings();
    void OverrideHelpCenterLocale(const std::string& locale) { _supportSettings.helpCenterLocale = locale; }

    // The flag has no effect on what is shown.
    void OpenHelpCenter(bool onStart = false);
    void ShowArticlesWindow(bool onStart = false);
    void ShowArticlesWindowCached();
    void OpenMainHelpCenter();
    void LoadArticles();
    void GetCategoriesCallback(const HelpCenterAnswer<CategoriesResult>& answer);
    void GetSectionsCallback(const HelpCenterAnswer<SectionsResult>& answer);
    void RenderMyHelpCenter();
    void LoadArticlesFromSection(std::int64_t sectionId, const std::string& sectionName);
    void GetArticlesFromSectionCallback(const HelpCenterAnswer<ArticlesResult>& answer);
    void LoadIndividualArticle(const HelpCenterArticle& article);
    void LoadIndividualArticle(std::int64_t articleId, const std::string& locale);
    void GetArticleCallback(const HelpCenterAnswer<ArticleResult>& answer);
    void OpenErrorPanel();
    void OnContactUsButtonClicked();
    static std::string ClearHtmlText(const std::string& text);

    const std::string& ContactUsTopic() const { return _contactUsTopic; }
    void UpdateBackButton();
    HelpCenterProvider& Provider() const;
    const std::optional<CategoriesResult>& Categories() const { return _categoriesResponse; }
    const std::optional<SectionsResult>& Sections() const { return _sectionsResponse; }

private:
    void PushScreen(Engine::GameObject* screenGO, const FaqScreen& screen, FaqScreenParameter parameter = {},
                    std::string sectionName = {});
    // An error answer shows the error panel and writes `line` (when given) under "FAQ".
    template <class T> bool ShownAsError(const HelpCenterAnswer<T>& answer, const char* line);
    void ShowArticle(const HelpCenterArticle& article);
    // The main page's panels, back button and topic ("Help Center").
    void ShowMainPage();
    // A page is on screen: the popup shows and an earlier error panel goes.
    void PageDrawn();
    // Runs a page operation; an exception shows the error panel and is logged under "FAQ".
    void Guarded(const char* what, const std::function<void()>& operation);
    void HandleError();

    FaqController* _faqController = nullptr;
    FaqUIController* _faqUIController = nullptr;
    FaqErrorHandler* _faqErrorHandler = nullptr;
    SupportSettings _supportSettings;
    std::optional<CategoriesResult> _categoriesResponse;
    std::optional<SectionsResult> _sectionsResponse;
    std::string _contactUsTopic;
};

// One section on the main page.
class FaqHelpCenterSectionButton : public Engine::Component {
public:
    Engine::Text* sectionText = nullptr;
    void Init(const std::string& sectionName, std::int64_t sectionId, FaqHelpCenter* faqHelpCenter);
    void OpenSection();
    std::int64_t SectionId() const { return _sectionId; }

private:
    std::int64_t _sectionId = 0;
    FaqHelpCenter* _faqHelpCenter = nullptr;
};

// One article in a section's list; its object is named "Article_" and the id.
class FaqHelpCenterArticle : public Engine::Component {
public:
    Engine::Text* articleTitleText = nullptr;
    void Init(const HelpCenterArticle& article, FaqHelpCenter* faqHelpCenter);
    void OpenArticle();
    const HelpCenterArticle& Article() const { return _article; }

private:
    HelpCenterArticle _article;
    FaqHelpCenter* _faqHelpCenter = nullptr;
};

LEXORA_DECLARE_TYPE(FaqClick);
LEXORA_DECLARE_TYPE(FaqHelpCenter);
LEXORA_DECLARE_TYPE(FaqHelpCenterSectionButton);
LEXORA_DECLARE_TYPE(FaqHelpCenterArticle);

}  // namespace Quenor::Ostrel
