/*
 * Turns HTML text into a tree of HtmlNode objects that no longer needs the gumbo parser. Parse
 * first measures the nesting from the raw tags and throws past the limit, then lets gumbo build
 * its tree, copies that through HtmlBuilder and frees gumbo's output. The document owns its nodes
 * in one flat list, root first; parent and child links are plain pointers that die with it. Walks
 * over either tree keep their own stack on the heap, so depth does not cost call stack.
 */
#include "framework/support/HtmlDocument.h"

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace Quenor::Ostrel {

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Known tags have a ready name in gumbo. For an unknown one the name is cut from the source:
// "<Foo-Bar x=1>" shrinks to "Foo-Bar" and comes back as "foo-bar".
std::string ElementName(const GumboElement& element) {
    if (element.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(element.tag);
    GumboStringPiece piece = element.original_tag;
    gumbo_tag_from_original_text(&piece);
    return Lower(std::string(piece.data ? piece.data : "", piece.length));
}

// Depth-first, a node before its children, children in order; without recursion.
template <class Visit> void Walk(const HtmlNode& root, Visit visit) {
    // Pushed in reverse because the stack is popped from its back: children a, b go in as b, a, so
    // a comes out first, and its own children then land on top of b.
    std::vector<HtmlNode*> pending(root.children.rbegin(), root.children.rend());
    while (!pending.empty()) {
        HtmlNode* node = pending.back();
        pending.pop_back();
        visit(*node);
        pending.insert(pending.end(), node->children.rbegin(), node->children.rend());
    }
}

void AppendText(const HtmlNode& node, std::string& out) {
    // Walk starts below its root, so the node's own text is added here. Without this, InnerText of
    // a text node would be empty.
    if (node.type == HtmlNodeType::Text) out += node.text;
    Walk(node, [&out](const HtmlNode& n) {
        if (n.type == HtmlNodeType::Text) out += n.text;
    });
}

void Collect(const HtmlNode& node, std::vector<HtmlNode*>& out) {
    Walk(node, [&out](const HtmlNode& n) { out.push_back(const_cast<HtmlNode*>(&n)); });
}

bool IsVoidElement(std::string_view name) {
    static constexpr std::string_view Void[] = {"area", "base", "br", "col", "embed", "hr", "img", "input",
                                                "link", "meta", "param", "source", "track", "wbr"};
    // Such elements have no end tag, so counting them as open would make "<br><br><br>" three
    // levels deep.
    return std::find(std::begin(Void), std::end(Void), name) != std::end(Void);
}

// Elements whose start closes an open one of their kind: they follow each other, unclosed, as siblings.
bool IsUsuallyUnclosed(std::string_view name) {
    static constexpr std::string_view Open[] = {"p", "li", "dt", "dd", "tr", "td", "th", "option", "tbody", "thead", "tfoot"};
    return std::find(std::begin(Open), std::end(Open), name) != std::end(Open);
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

// Copies gumbo's tree into the document. The source must be the very string gumbo parsed, since
// InnerHtml subtracts its address from gumbo's pointers.
struct HtmlBuilder {
    HtmlDocument& doc;
    const std::string& source;
    // Nodes whose children are still to be added, with those children (no recursion: a deep tree
    // must not cost the stack).
    std::vector<std::pair<const GumboVector*, HtmlNode*>> pending;

    void Build(const GumboNode& root) {
        Add(root, nullptr);
        while (!pending.empty()) {
            // The entry is copied out before Add runs, as Add may grow the vector. Parents are
            // taken last in, first out, but one parent's children are added in one go, so siblings
            // keep their order.
            auto [children, parent] = pending.back();
            pending.pop_back();
            for (unsigned i = 0; i < children->length; ++i) Add(*static_cast<const GumboNode*>(children->data[i]), parent);
        }
    }

    HtmlNode* Add(const GumboNode& g, HtmlNode* parent) {
        auto owned = std::make_unique<HtmlNode>();
        HtmlNode* node = owned.get();
        // Growing the list moves only the owning pointers, so the raw node pointers stay valid.
        // The root is the first node added, which DocumentNode relies on.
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
                // The source slice is preferred, so "&amp;" stays five characters here; gumbo's
                // decoded text is used only when the slice is empty.
                node->text.assign(g.v.text.original_text.data ? g.v.text.original_text.data : "",
                                  g.v.text.original_text.length);
                if (node->text.empty() && g.v.text.text) node->text = g.v.text.text;
                break;
        }
        return node;
    }

    void Children(const GumboVector& children, HtmlNode* parent) { pending.emplace_back(&children, parent); }

    static void Position(const GumboSourcePosition& at, HtmlNode* node) {
        node->line = static_cast<int>(at.line);
        // Makes column 1 into 0, and keeps a 0 from wrapping below zero.
        node->column = at.column > 0 ? static_cast<int>(at.column) - 1 : 0;
    }

    std::string InnerHtml(const GumboElement& e) const {
        // An element the parser inserted has no start tag in the source, hence no inner HTML.
        if (!e.original_tag.data || e.original_tag.length == 0) return {};
        const auto* base = source.data();
        // For "<b>hi</b>" at offset 0 the begin is 0 + 3 and the end tag starts at 5, giving "hi".
        // Without an end tag the element's end position is used.
        const std::size_t begin = static_cast<std::size_t>(e.original_tag.data - base) + e.original_tag.length;
        std::size_t end = e.original_end_tag.data && e.original_end_tag.length > 0
                              ? static_cast<std::size_t>(e.original_end_tag.data - base)
                              : static_cast<std::size_t>(e.end_pos.offset);
        // substr throws for a begin past the end, and an end before the begin would wrap to a huge
        // length.
        if (begin > source.size() || end > source.size() || end < begin) return {};
        return source.substr(begin, end - begin);
    }
};

// Scans the tags with a stack of open names and keeps its greatest size. In "<ul><li>a<li>b</ul>"
// the second li replaces the first, so the answer is 2.
int HtmlDocument::NestingDepth(const std::string& html) {
    std::vector<std::string> open;
    int deepest = 0;
    for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        if (html.compare(at, 4, "<!--") == 0) {   // a comment holds no tags
            const std::size_t end = html.find("-->", at + 4);
            if (end == std::string::npos) break;
            // This is the ">" of "-->"; the loop goes on one character behind it.
            at = end + 2;
            continue;
        }
        const bool closing = at + 1 < html.size() && html[at + 1] == '/';
        std::size_t nameStart = at + (closing ? 2 : 1), nameEnd = nameStart;
        while (nameEnd < html.size() && std::isalnum(static_cast<unsigned char>(html[nameEnd]))) ++nameEnd;
        // A name must start with a letter, so "a < b" and "<!doctype" do not count.
        if (nameEnd == nameStart || !std::isalpha(static_cast<unsigned char>(html[nameStart]))) continue;
        const std::string name = Lower(html.substr(nameStart, nameEnd - nameStart));
        const std::size_t tagEnd = html.find('>', nameEnd);
        if (closing) {
            const auto match = std::find(open.rbegin(), open.rend(), name);
            // Closes the nearest open element of that name and all inside it: with div, b, i open,
            // "</b>" leaves div. An end tag without a match changes nothing.
            if (match != open.rend()) open.erase(std::next(match).base(), open.end());
        } else if (!IsVoidElement(name) && !(tagEnd != std::string::npos && tagEnd > nameEnd && html[tagEnd - 1] == '/')) {
            // Only the innermost element is compared, so an li within a nested ul still counts as
            // deeper.
            if (IsUsuallyUnclosed(name) && !open.empty() && open.back() == name) open.pop_back();
            open.push_back(name);
            deepest = std::max(deepest, static_cast<int>(open.size()));
        }
        if (tagEnd == std::string::npos) break;
        at = tagEnd;
    }
    return deepest;
}

std::unique_ptr<HtmlDocument> HtmlDocument::Parse(const std::string& html) {
    if (const int depth = NestingDepth(html); depth > MAX_DEPTH)
        throw std::runtime_error("The HTML nests " + std::to_string(depth) + " elements deep, over the limit of " + std::to_string(MAX_DEPTH));
    auto doc = std::unique_ptr<HtmlDocument>(new HtmlDocument());
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    if (!output) throw std::runtime_error("The HTML parser gave no document.");
    HtmlBuilder builder{*doc, html};
    // The html string must stay unchanged until this returns, because gumbo's slices point into
    // it.
    builder.Build(*output->document);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return doc;
}

}  // namespace Quenor::Ostrel
