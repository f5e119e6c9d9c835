/*
 * Turns an article's HTML body into a column of text blocks with tappable links. RenderArticle
 * gathers parsed pieces into one string until a break or image ends the block, and
 * AddTextComponent puts that string into a new template instance. Links travel inside the text as
 * keys handed out by the link handler, which gets the key back when a link is tapped.
 */
#include "framework/support/FaqHelpCenterArticleRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLinks.h"
#include "framework/support/LinkHandler.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

// The size check comes first because the subtraction would wrap around when the ending is longer
// than the text.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

constexpr const char* LinkColour = "#2E6FD8";

}  // namespace

// Wraps the text of each link in a colour tag placed inside the anchor. For an anchor with key 3
// around the word Shop, the result is anchor start, colour start, Shop, colour end, anchor end. An
// anchor start with no closing bracket is copied unchanged, character by character.
std::string FaqHelpCenterArticleText::Displayed(const std::string& content) {
    std::string out;
    out.reserve(content.size() + 32);
    for (std::size_t i = 0; i < content.size();) {
        if (content.compare(i, 8, "<a href=") == 0) {
            const std::size_t close = content.find('>', i);
            if (close != std::string::npos) {
                out.append(content, i, close + 1 - i);
                out += std::string("<color=") + LinkColour + ">";
                i = close + 1;
                continue;
            }
        }
        if (content.compare(i, 4, "</a>") == 0) {
            out += "</color></a>";
            i += 4;
            continue;
        }
        out += content[i++];
    }
    return out;
}

void FaqHelpCenterArticleText::Init(const std::string& content, LinkHandler* links) {
    Engine::GameObject* self = GameObject();
    _content = content;
    _text = self->GetComponent<Engine::Text>();
    if (!_text) _text = self->GetComponentInChildren<Engine::Text>();
    if (_text) _text->SetText(Displayed(content));
    // The tap component belongs on the object that carries the text, which may be a child of this
    // one. An existing one is reused, so a second Init replaces its handler instead of adding
    // another.
    Engine::GameObject* owner = _text ? _text->GameObject() : self;
    auto* taps = owner->GetComponent<Engine::TextLinks>();
    if (!taps) taps = owner->AddComponent<Engine::TextLinks>();
    taps->OnLink = [links](const std::string& key) {
        if (links) links->HandleLink(key);
    };
}

void FaqHelpCenterArticleRenderer::Init(HtmlTextHandler* htmlHandler, LinkHandler* linkHandler) {
    _htmlHandler = htmlHandler;
    _linkHandler = linkHandler;
    _articleComponents.clear();
}

void FaqHelpCenterArticleRenderer::Clear() {
    _lastText.clear();
    _articleContent.clear();
    _textTemplateInstantiated = nullptr;
    for (Engine::GameObject* block : _articleComponents) Engine::Destroy(block);
    _articleComponents.clear();
}

void FaqHelpCenterArticleRenderer::RenderArticle(const std::string& body) {
    // Runs before the handler check, so the previous article disappears even when there is nothing
    // to parse with.
    Clear();
    if (!_htmlHandler) return;
    for (const HtmlTextComponent& piece : _htmlHandler->ParseHtml(body)) {
        switch (piece.componentType) {
            case HtmlTextComponentType::HEADER:
                break;
            case HtmlTextComponentType::TEXT:
                // Drops a text that repeats the piece just before it: a link Shop followed by a
                // text Shop appears once, while A, B, A keeps all three.
                if (piece.text != _lastText && !EndsWith(_lastText, piece.text + "</a>")) {
                    _articleContent += piece.text;
                    _lastText = piece.text;
                }
                break;
            case HtmlTextComponentType::LINK:
                if (piece.text != _lastText && _linkHandler)
                    _articleContent += "<a href=" + _linkHandler->AddLink(piece.link) + ">" + piece.text + "</a>";
                _lastText = piece.text;
                break;
            case HtmlTextComponentType::IMAGE:
            case HtmlTextComponentType::LINEBREAK:
                // An image is not drawn; like a line break, it only closes the current block.
                AddTextComponent();
                _articleContent.clear();
                break;
        }
    }
    // The last block has no break after it. For text, break, text, the loop makes the first block
    // and this line the second.
    if (!_articleContent.empty()) AddTextComponent();
}

void FaqHelpCenterArticleRenderer::AddTextComponent() {
    // Breaks in a row, or one at the start, therefore make no empty blocks.
    if (_articleContent.empty()) return;
    if (!_textTemplateInstantiated)
        _textTemplateInstantiated = Engine::Templates::Instantiate(textTemplateGO, articleRenderTargetGO ? articleRenderTargetGO : GameObject());
    if (_textTemplateInstantiated) {
        if (auto* block = _textTemplateInstantiated->GetComponent<FaqHelpCenterArticleText>())
            block->Init(_articleContent, _linkHandler);
        _articleComponents.push_back(_textTemplateInstantiated);
    }
    // The block is finished, so the next call must create a new instance. Clearing the last text
    // lets the next block begin with the same words this one ended with.
    _textTemplateInstantiated = nullptr;
    _articleContent.clear();
    _lastText.clear();
}

std::vector<std::string> FaqHelpCenterArticleRenderer::BlockTexts() const {
    std::vector<std::string> texts;
    for (Engine::GameObject* block : _articleComponents)
        if (auto* text = block->GetComponent<FaqHelpCenterArticleText>()) texts.push_back(text->Content());
    return texts;
}

}  // namespace Quenor::Ostrel

// Type descriptions of FaqHelpCenterArticleRenderer.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(FaqHelpCenterArticleText, "Quenor.Ostrel.FaqHelpCenterArticleText") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
LEXORA_TYPE(FaqHelpCenterArticleRenderer, "Quenor.Ostrel.FaqHelpCenterArticleRenderer") {
    t.Module("Quenor.Ostrel").Base<Engine::Component>();
}
}  // namespace Quenor::Ostrel
