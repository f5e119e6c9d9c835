/*
 * Flattens an article's HTML into a list of typed pieces. ParseHtml simplifies the markup as plain
 * text, parses it, then passes the nodes in document order to a handler chosen by element name.
 * The walk also reaches text inside elements that were already handled, so the handlers compare
 * new text with _lastText, the cleaned text of the latest worded piece, to avoid repeating it. The
 * result therefore depends on the order of the nodes.
 */
#include "framework/support/HtmlTextHandler.h"

#include <algorithm>
#include <regex>
#include <stdexcept>

#include "framework/support/LinkHandler.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text cannot loop. The searched text must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

std::string Trimmed(const std::string& text) {
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    auto b = std::find_if_not(text.begin(), text.end(), space);
    auto e = std::find_if_not(text.rbegin(), text.rend(), space).base();
    // For text of spaces only, b is the end and e the beginning, so the range would run backwards
    // without this test.
    return b < e ? std::string(b, e) : std::string();
}

bool Is(const HtmlNode* node, const char* upperName) {
    return node && node->type == HtmlNodeType::Element && Upper(node->name) == upperName;
}

std::string ValueOf(const HtmlNode& node, const char* upperName) {
    std::string value;
    for (const auto& [name, v] : node.attributes)
        if (Upper(name) == upperName) value = v;   // the last one
    return value;
}

// Gives 1 to 4 for H1 to H4 and 0 for anything else, so callers can use it as a condition. H5 is
// no heading here.
int HeadingLevel(const std::string& upper) {
    if (upper.size() == 2 && upper[0] == 'H' && upper[1] >= '1' && upper[1] <= '4') return upper[1] - '0';
    return 0;
}

constexpr const char* Bullet = "  - ";
constexpr const char* NestedBullet = "      - ";
constexpr const char* ExternalSuffix = " (extlink) ";

}  // namespace

void HtmlTextHandler::Init(LinkHandler* linkHandler, std::string embededVideoString) {
    _linkHandler = linkHandler;
    _embededVideoString = std::move(embededVideoString);
}

std::string HtmlTextHandler::RemoveSupplementary(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xF8) == 0xF0) {   // a four-byte sequence: above U+FFFF
            // Skips the whole UTF-8 sequence: "a", F0 9F 98 80, "b" becomes "ab". If the text is
            // cut off within a sequence, the step past the end just ends the loop.
            i += 4;
            continue;
        }
        out += text[i++];
    }
    return out;
}

std::string HtmlTextHandler::ParseHtmlInitial(const std::string& html) {
    if (html.empty()) return html;
    std::string text = RemoveSupplementary(html);
    // These match opening tags with attributes. The space after the name keeps "<pre>" out of the
    // pattern for p, and the lazy ".*?" stops at the first ">" instead of swallowing the rest of
    // the line.
    static const std::regex em("<em .*?>"), strong("<strong .*?>"), span("<span .*?>"), p("<p .*?>");
    text = std::regex_replace(text, em, "<i>");
    text = std::regex_replace(text, strong, "<b>");
    text = std::regex_replace(text, span, "");
    text = std::regex_replace(text, p, "");
    // The pairs run in this order, each over the whole text, so later ones see what earlier ones
    // made: "&amp;lt;" becomes "&lt;", then "<". Paragraphs vanish as elements and leave a "<br>"
    // at their end, which later becomes a line break piece.
    const std::pair<const char*, const char*> plain[] = {
        {"&amp;", "&"}, {"&nbsp;", " "}, {"<strong>", "<b>"}, {"</strong>", "</b>"}, {"&lt;", "<"}, {"&gt;", ">"},
        {"<em>", "<i>"}, {"</em>", "</i>"}, {"<p>", ""}, {"</p>", "<br>"}, {"<span>", ""}, {"</span>", ""},
    };
    for (const auto& [from, to] : plain) ReplaceAll(text, from, to);
    return text;
}

// Unlike ParseHtmlInitial, this leaves paragraph tags and tags with attributes as they are. Text
// has to pass through it before it is compared with _lastText, which was cleaned the same way.
std::string HtmlTextHandler::ClearHtmlText(const std::string& input) {
    if (input.empty()) return input;
    std::string text = RemoveSupplementary(input);
    const std::pair<const char*, const char*> plain[] = {
        {"&amp;", "&"}, {"&nbsp;", " "}, {"<strong>", "<b>"}, {"</strong>", "</b>"}, {"<em>", "<i>"}, {"</em>", "</i>"},
        {"&lt;", "<"}, {"&gt;", ">"}, {"<span>", ""}, {"</span>", ""},
    };
    for (const auto& [from, to] : plain) ReplaceAll(text, from, to);
    return text;
}

std::vector<HtmlTextComponent> HtmlTextHandler::ParseHtml(const std::string& html) {
    _htmlComponents.clear();
    // The document is kept in a member, so its nodes live through the walk below. Parse throws for
    // markup nested too deep, and the list of pieces is then already empty.
    _htmlDoc = HtmlDocument::Parse(ParseHtmlInitial(html));
    // Keeps the first text of this article from being taken for a repeat of the previous article's
    // last one.
    _lastText.clear();
    for (const HtmlNode* node : _htmlDoc->DocumentNode().Descendants()) Handle(*node);
    return _htmlComponents;
}

// Does not go down into children, since the loop in ParseHtml visits them by itself. An element
// without a branch here adds nothing, but its text still arrives later as a text node.
void HtmlTextHandler::Handle(const HtmlNode& node) {
    if (node.type == HtmlNodeType::Text) return HandleText(node);
    if (node.type != HtmlNodeType::Element) return;
    const std::string name = Upper(node.name);
    if (name == "A") return HandleLinkElement(node);
    if (name == "B" || name == "STRONG") return HandleStyle(node, "b");
    if (name == "I") return HandleStyle(node, "i");
    if (const int level = HeadingLevel(name)) return HandleHeading(node, level);
    if (name == "LI") return HandleHtmlList(node);
    if (name == "BR") return AddLineBreak();
    if (name == "IMG") return AddImage(node);
    if (name == "IFRAME") {
        for (const auto& [attribute, value] : node.attributes)
            if (Upper(attribute) == "SRC") AddLink(_embededVideoString + ExternalSuffix, GetVideoURL(value));
    }
}

void HtmlTextHandler::HandleText(const HtmlNode& node) {
    const std::string inner = node.InnerText();
    const std::string cleaned = ClearHtmlText(inner);
    // A lone newline becomes a line break and is tested before the repeat checks, which would not
    // catch it.
    if (inner == "\n") return AddLineBreak();
    const HtmlNode* parent = node.parent;
    // Drops text that an enclosing element has already given. After "<b>hi</b>" was added, its
    // text node "hi" is found at the end of _lastText, before "</b>". Text one or two levels below
    // an LI is left to HandleHtmlList.
    if (inner.empty() || inner == _lastText || PreviousTextIsSameLinkText(_lastText, cleaned) ||
        PreviousTextContains(_lastText, cleaned, parent ? parent->name : std::string()) || Is(parent, "LI") ||
        (parent && Is(parent->parent, "LI")))
        return;
    AddText(inner);
}

std::string HtmlTextHandler::LinkLabel(const std::string& cleaned, const std::string& href) const {
    // Without a link handler each link counts as external and gets the suffix.
    const bool internal = _linkHandler && _linkHandler->IsInternalLink(href);
    return internal ? cleaned : cleaned + ExternalSuffix;
}

void HtmlTextHandler::HandleLinkElement(const HtmlNode& node) {
    if (Is(node.parent, "LI")) return;   // links in list items come from the list
    for (const auto& [attribute, href] : node.attributes) {
        if (Upper(attribute) != "HREF") continue;
        const std::string cleaned = ClearHtmlText(node.InnerText());
        const std::string label = LinkLabel(cleaned, href);
        if (!node.parent) {
            if (!PreviousTextIsSameLinkText(_lastText, cleaned)) AddLink(label, href);
        } else {
            // If the latest piece already carries these words, pieces whose text is exactly the
            // label without suffix are removed, so the link takes their place. A styled piece such
            // as "<b>x</b>" differs from "x" and stays.
            if (PreviousTextIsSameLinkText(_lastText, cleaned))
                std::erase_if(_htmlComponents, [&cleaned](const HtmlTextComponent& c) { return c.text == cleaned; });
            AddLink(label, href);
        }
        // Only the first href counts.
        return;
    }
}

// Wraps the first piece that contains the words in the given tags: the whole piece, not just the
// matching part. Its type and link are kept, so a bold link stays a link. The words are never
// empty here, because both callers first need PreviousTextIsSameLinkText to hold.
void HtmlTextHandler::Merge(const std::string& cleaned, const std::string& open, const std::string& close, bool moveToEnd) {
    auto it = std::find_if(_htmlComponents.begin(), _htmlComponents.end(), [&cleaned](const HtmlTextComponent& c) {
        return !c.text.empty() && c.text.find(cleaned) != std::string::npos;
    });
    if (it == _htmlComponents.end()) throw std::runtime_error("A styled run of the article matches no earlier text.");
    // A copy, since erasing below would invalidate the iterator.
    HtmlTextComponent piece = *it;
    piece.text = open + ClearHtmlText(piece.text) + close;
    _lastText = piece.text;
    if (moveToEnd) {
        _htmlComponents.erase(it);
        _htmlComponents.push_back(std::move(piece));
    } else {
        *it = std::move(piece);
    }
}

void HtmlTextHandler::HandleStyle(const HtmlNode& node, const std::string& tag) {
    // Taken from the inner HTML, so nested tags survive: "<b><i>x</i></b>" is added whole, and the
    // inner i is then skipped because _lastText contains "x</i>".
    const std::string cleaned = ClearHtmlText(node.innerHtml);
    const std::string open = "<" + tag + ">", close = "</" + tag + ">";
    if (!PreviousTextContains(_lastText, cleaned, tag)) {
        // Merging needs the same words and an earlier styled element on the same source line. For
        // a bold x inside an external link, the link piece "x (extlink) " then becomes "<b>x
        // (extlink) </b>"; otherwise "<b>x</b>" is added as a new piece.
        if (!PreviousTextIsSameLinkText(_lastText, cleaned) || _line != node.line) {
            const std::string parent = node.parent ? Upper(node.parent->name) : std::string();
            // Under these parents the run is not added here, as list items and headings bring
            // their own text.
            static const char* const skipped[] = {"LI", "H1", "H2", "H3", "H4", "H5"};
            if (std::none_of(std::begin(skipped), std::end(skipped), [&parent](const char* s) { return parent == s; }))
                AddText(open + cleaned + close);
        } else {
            Merge(cleaned, open, close, tag == "i");
        }
    }
    // Set even when nothing was added, so a skipped run also counts for the next line comparison.
    _line = node.line;
}

void HtmlTextHandler::HandleHeading(const HtmlNode& node, int level) {
    const std::string inner = node.InnerText();
    if (inner == "\n") return AddLineBreak();
    if (inner.empty() || inner == _lastText || PreviousTextIsSameLinkText(_lastText, ClearHtmlText(inner))) return;
    AddHeader(inner, "h" + std::to_string(level));
}

// Works through an item's direct children. HandleText and HandleLinkElement hold back for nodes
// directly in an LI, so text and links there come only from here.
void HtmlTextHandler::HandleHtmlList(const HtmlNode& item) {
    for (const HtmlNode* child : item.children) {
        const std::string inner = child->InnerText();
        if (child->type == HtmlNodeType::Text) {
            if (inner == "\n") {
                AddLineBreak();
                continue;
            }
            // Comes before the child's own piece. If a bullet is added it also becomes _lastText,
            // which the following repeat checks then see.
            AddBullet(*child);
            if (PreviousTextIsSameLinkText(_lastText, ClearHtmlText(inner))) continue;
            // The item itself is an LI, so what decides is its parent: an item directly inside
            // another LI adds no text here.
            if (!Is(child->parent, "LI") || (item.parent && !Is(item.parent, "LI"))) {
                AddText(ClearHtmlText(inner));
                AddLineBreak();
            }
            continue;
        }
        if (child->type != HtmlNodeType::Element) continue;
        AddBullet(*child);
        const std::string name = Upper(child->name);
        if (name == "A") {
            for (const auto& [attribute, href] : child->attributes) {
                if (Upper(attribute) != "HREF" || PreviousTextIsSameLinkText(_lastText, inner)) continue;
                AddLink(LinkLabel(ClearHtmlText(inner), href), href);
                AddLineBreak();
            }
        } else if (name == "B" || name == "I" || name == "EM") {
            const std::string open = name == "B" ? "<b>" : "<i>", close = name == "B" ? "</b>" : "</i>";
            if (!PreviousTextIsSameLinkText(_lastText, inner)) AddText(open + ClearHtmlText(inner) + close);
            else Merge(inner, open, close, true);
        } else if (name == "IMG") {
            AddImage(*child);
        } else if (const int level = HeadingLevel(name)) {
            if (inner == "\n") {
                AddLineBreak();
            } else if (!PreviousTextIsSameLinkText(_lastText, ClearHtmlText(inner)) &&
                       (!Is(child->parent, "LI") || (item.parent && !Is(item.parent, "LI")))) {
                // The bullet is part of the heading's own text. The type is "H2" here but "h2"
                // from HandleHeading, so a reader of the attribute must accept both.
                AddHeader(Bullet + ClearHtmlText(inner), "H" + std::to_string(level));
                AddLineBreak();
            }
        } else if (name == "BR") {
            AddLineBreak();
        }
    }
}

// Tells whether the latest text ends with these words plus a closing tag or the external suffix,
// or starts with a bullet and these words. "<b>Pay</b>" matches "Pay", but a bare "Pay" does not;
// callers test plain equality themselves.
bool HtmlTextHandler::PreviousTextIsSameLinkText(const std::string& last, const std::string& current) {
    if (last.empty() || current.empty()) return false;
    for (const char* end : {"</a>", "</b>", "</i>", "</b></i>", "</i></b>", ExternalSuffix})
        if (EndsWith(last, current + end)) return true;
    return StartsWith(last, Bullet + current) || StartsWith(last, NestedBullet + current);
}

bool HtmlTextHandler::PreviousTextContains(const std::string& last, const std::string& current, const std::string& tag) {
    if (last.empty() || current.empty()) return false;
    return last.find(current + "</" + tag + ">") != std::string::npos;
}

void HtmlTextHandler::AddText(const std::string& text) {
    // Blank text adds no piece and leaves _lastText alone.
    if (Trimmed(text).empty()) return;
    _lastText = ClearHtmlText(text);
    _htmlComponents.push_back({HtmlTextComponentType::TEXT, _lastText, "", std::nullopt});
}

void HtmlTextHandler::AddLink(const std::string& text, const std::string& link) {
    _htmlComponents.push_back({HtmlTextComponentType::LINK, text, link, std::nullopt});
    _lastText = ClearHtmlText(text);
}

void HtmlTextHandler::AddHeader(const std::string& text, const std::string& headerType) {
    _lastText = ClearHtmlText(text);
    _htmlComponents.push_back({HtmlTextComponentType::HEADER, _lastText, "",
                               std::map<HtmlTextAttributeType, std::string>{{HtmlTextAttributeType::HEADER, headerType}}});
}

// Leaves _lastText as it is, so a repeat is still recognised across a line break.
void HtmlTextHandler::AddLineBreak() { _htmlComponents.push_back({HtmlTextComponentType::LINEBREAK, "", "", std::nullopt}); }

void HtmlTextHandler::AddImage(const HtmlNode& node) {
    _htmlComponents.push_back({HtmlTextComponentType::IMAGE, ValueOf(node, "ALT"), ValueOf(node, "SRC"), std::nullopt});
}

void HtmlTextHandler::AddBullet(const HtmlNode& node) {
    const bool firstChild = node.parent && node.parent->FirstChild() == &node;
    // Only an item's first child, or one that starts at the beginning of a source line, gets a
    // bullet.
    if (node.column != 0 && !firstChild) return;
    if (Is(&node, "BR") || Is(&node, "UL")) return;
    const HtmlNode* up = node.parent;
    // From a child of a nested item the parent is the LI, and three steps up lead over its UL and
    // the outer LI to the outer UL, which selects the deeper bullet. In a top-level list those
    // steps end outside any UL.
    for (int i = 0; i < 3 && up; ++i) up = up->parent;
    AddText(Is(up, "UL") ? NestedBullet : Bullet);
}

std::string HtmlTextHandler::GetVideoURL(const std::string& raw) {
    std::string address = raw.substr(std::min(raw.find_first_not_of('/'), raw.size()));
    return StartsWith(address, "http") ? address : "https://" + address;
}

}  // namespace Quenor::Ostrel

// Type descriptions of HtmlTextHandler.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(HtmlTextHandler, "Quenor.Ostrel.HtmlTextHandler") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel
