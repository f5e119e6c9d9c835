#include "framework/support/HtmlDocument.h"

#include <gumbo.h>

#include <cctype>
#include <stdexcept>

namespace Quenor::Ostrel {

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string ElementName(const GumboElement& element) {
    if (element.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(element.tag);
    GumboStringPiece piece = element.original_tag;
    gumbo_tag_from_original_text(&piece);
    return Lower(std::string(piece.data ? piece.data : "", piece.length));
}

void AppendText(const HtmlNode& node, std::string& out) {
    if (node.type == HtmlNodeType::Text) out += node.text;
    for (const HtmlNode* child : node.children) AppendText(*child, out);
}

void Collect(const HtmlNode& node, std::vector<HtmlNode*>& out) {
    for (HtmlNode* child : node.children) {
        out.push_back(child);
        Collect(*child, out);
    }
}

}  // namespace

std::string HtmlNode::InnerText() const {
    std::string out;
    AppendText(*this, out);
    return out;
}

std::vector<HtmlNode*> HtmlNode::Descendants() const {
    std::vector<HtmlNode*> out;
    Collect(*this, out);
    return out;
}

struct HtmlBuilder {
    HtmlDocument& doc;
    const std::string& source;

    HtmlNode* Add(const GumboNode& g, HtmlNode* parent) {
        auto owned = std::make_unique<HtmlNode>();
        HtmlNode* node = owned.get();
        doc._nodes.push_back(std::move(owned));
        node->parent = parent;
        if (parent) parent->children.push_back(node);
        switch (g.type) {
            case GUMBO_NODE_DOCUMENT:
                node->type = HtmlNodeType::Document;
                node->name = "#document";
                Children(g.v.document.children, node);
                break;
            case GUMBO_NODE_ELEMENT:
            case GUMBO_NODE_TEMPLATE: {
                const GumboElement& e = g.v.element;
                node->type = HtmlNodeType::Element;
                node->name = ElementName(e);
                Position(e.start_pos, node);
                for (unsigned i = 0; i < e.attributes.length; ++i) {
                    const auto* a = static_cast<const GumboAttribute*>(e.attributes.data[i]);
                    node->attributes.emplace_back(a->name, a->value);
                }
                node->innerHtml = InnerHtml(e);
                Children(e.children, node);
                break;
            }
            case GUMBO_NODE_COMMENT:
                node->type = HtmlNodeType::Comment;
                node->name = "#comment";
                Position(g.v.text.start_pos, node);
                break;
            default:   // text, whitespace, CDATA
                node->type = HtmlNodeType::Text;
                node->name = "#text";
                Position(g.v.text.start_pos, node);
                node->text.assign(g.v.text.original_text.data ? g.v.text.original_text.data : "",
                                  g.v.text.original_text.length);
                if (node->text.empty() && g.v.text.text) node->text = g.v.text.text;
                break;
        }
        return node;
    }

    void Children(const GumboVector& children, HtmlNode* parent) {
        for (unsigned i = 0; i < children.length; ++i) Add(*static_cast<const GumboNode*>(children.data[i]), parent);
    }

    static void Position(const GumboSourcePosition& at, HtmlNode* node) {
        node->line = static_cast<int>(at.line);
        node->column = at.column > 0 ? static_cast<int>(at.column) - 1 : 0;
    }

    std::string InnerHtml(const GumboElement& e) const {
        if (!e.original_tag.data || e.original_tag.length == 0) return {};
        const auto* base = source.data();
        const std::size_t begin = static_cast<std::size_t>(e.original_tag.data - base) + e.original_tag.length;
        std::size_t end = e.original_end_tag.data && e.original_end_tag.length > 0
                              ? static_cast<std::size_t>(e.original_end_tag.data - base)
                              : static_cast<std::size_t>(e.end_pos.offset);
        if (begin > source.size() || end > source.size() || end < begin) return {};
        return source.substr(begin, end - begin);
    }
};

std::unique_ptr<HtmlDocument> HtmlDocument::Parse(const std::string& html) {
    auto doc = std::unique_ptr<HtmlDocument>(new HtmlDocument());
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    if (!output) throw std::runtime_error("The HTML parser gave no document.");
    HtmlBuilder builder{*doc, html};
    builder.Add(*output->document, nullptr);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return doc;
}

}  // namespace Quenor::Ostrel
