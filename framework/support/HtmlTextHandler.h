// A help-centre article's HTML as a flat list of pieces (text, bold and italic runs, headings, links,
// images, line breaks) that the renderer joins into rich-text blocks. Only "<b>", "<i>" and links
// survive into the blocks.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/support/HtmlDocument.h"

namespace Quenor::Ostrel {

class LinkHandler;

enum class HtmlTextComponentType { HEADER = 0, TEXT = 1, LINK = 2, IMAGE = 3, LINEBREAK = 4 };
enum class HtmlTextAttributeType { HEADER = 0 };

struct HtmlTextComponent {
    HtmlTextComponentType componentType = HtmlTextComponentType::TEXT;
    std::string text;
    std::string link;
    std::optional<std::map<HtmlTextAttributeType, std::string>> attributes;

    bool operator==(const HtmlTextComponent&) const = default;
};

class HtmlTextHandler : public Engine::Component {
public:
    // Which links are internal, and the label of video links (the FAQ text
    // "usdk_help_center_article_view_media").
    void Init(LinkHandler* linkHandler, std::string embededVideoString);

    // Throws std::runtime_error when a bold or italic run cannot be merged into an earlier piece.
    std::vector<HtmlTextComponent> ParseHtml(const std::string& html);
    static std::string ParseHtmlInitial(const std::string& html);
    static std::string ClearHtmlText(const std::string& text);
    // Code points above U+FFFF (emoji and the like) left out.
    static std::string RemoveSupplementary(const std::string& text);

private:
    void Handle(const HtmlNode& node);
    void HandleText(const HtmlNode& node);
    void HandleLinkElement(const HtmlNode& node);
    void HandleStyle(const HtmlNode& node, const std::string& tag);
    void HandleHeading(const HtmlNode& node, int level);
    void HandleHtmlList(const HtmlNode& item);
    void Merge(const std::string& cleaned, const std::string& open, const std::string& close, bool moveToEnd);
    std::string LinkLabel(const std::string& cleaned, const std::string& href) const;

    static bool PreviousTextIsSameLinkText(const std::string& last, const std::string& current);
    static bool PreviousTextContains(const std::string& last, const std::string& current, const std::string& tag);
    void AddText(const std::string& text);
    void AddLink(const std::string& text, const std::string& link);
    void AddHeader(const std::string& text, const std::string& headerType);
    void AddLineBreak();
    void AddImage(const HtmlNode& node);
    void AddBullet(const HtmlNode& node);
    static std::string GetVideoURL(const std::string& raw);

    LinkHandler* _linkHandler = nullptr;
    std::string _embededVideoString;
    std::string _lastText;
    std::vector<HtmlTextComponent> _htmlComponents;
    std::unique_ptr<HtmlDocument> _htmlDoc;
    int _line = 0;
};

LEXORA_DECLARE_TYPE(HtmlTextHandler);

}  // namespace Quenor::Ostrel
