// An article's body as rich-text blocks under the article view: each block one text object made from
// the block template, its links tappable (the tap goes to the LinkHandler).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/support/HtmlTextHandler.h"

namespace Engine {
class Text;
}

namespace Quenor::Ostrel {

class LinkHandler;

// The text-block template's component.
class FaqHelpCenterArticleText : public Engine::Component {
public:
    // Shows the block (its links drawn in the link colour) and sends taps on its links to `links`.
    void Init(const std::string& content, LinkHandler* links);
    const std::string& Content() const { return _content; }
    Engine::Text* TextComponent() const { return _text; }

    static std::string Displayed(const std::string& content);

private:
    Engine::Text* _text = nullptr;
    std::string _content;
};

class FaqHelpCenterArticleRenderer : public Engine::Component {
public:
    static constexpr const char* TextTemplate = "OstrelFaqArticleText";

    Engine::GameObject* articleRenderTargetGO = nullptr;
    std::string textTemplateGO = TextTemplate;
    std::string headerTemplateGO;   // headings are not shown

    void Init(HtmlTextHandler* htmlHandler, LinkHandler* linkHandler);
    // Throws what the HTML handler throws; the blocks made so far stay.
    void RenderArticle(const std::string& body);
    const std::vector<Engine::GameObject*>& Blocks() const { return _articleComponents; }
    std::vector<std::string> BlockTexts() const;

private:
    void AddTextComponent();
    void Clear();

    HtmlTextHandler* _htmlHandler = nullptr;
    LinkHandler* _linkHandler = nullptr;
    Engine::GameObject* _textTemplateInstantiated = nullptr;
    std::string _articleContent;
    std::string _lastText;
    std::vector<Engine::GameObject*> _articleComponents;
};

LEXORA_DECLARE_TYPE(FaqHelpCenterArticleText);
LEXORA_DECLARE_TYPE(FaqHelpCenterArticleRenderer);

}  // namespace Quenor::Ostrel
