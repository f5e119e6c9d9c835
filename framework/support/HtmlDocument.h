// An HTML document on Debian's gumbo parser, as the FAQ reads it: node types, lower-case element
// names, parents and children, source line and column (0-based), attributes in source order, inner
// text (the descendants' text as written, entities not decoded) and inner HTML (the source between
// an element's tags).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quenor::Ostrel {

enum class HtmlNodeType { Document, Element, Comment, Text };

struct HtmlNode {
    HtmlNodeType type = HtmlNodeType::Document;
    std::string name;   // lower case; "#text", "#comment", "#document" for the others
    HtmlNode* parent = nullptr;
    std::vector<HtmlNode*> children;
    int line = 0;     // 1-based; 0 for a node the parser inserted
    int column = 0;   // 0-based
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;        // a text node's source text
    std::string innerHtml;   // an element's source between its tags

    HtmlNode* FirstChild() const { return children.empty() ? nullptr : children.front(); }
    std::string InnerText() const;
    // Every node below this one, a node before its children, children in order.
    std::vector<HtmlNode*> Descendants() const;
};

class HtmlDocument {
public:
    // Markup nested deeper is refused before it is parsed: no article needs it, and the parser's
    // tree would cost the stack and memory it nests.
    static constexpr int MAX_DEPTH = 128;

    // Never throws for bad markup: the parser mends it as browsers do. Throws std::runtime_error for
    // markup nested deeper than MAX_DEPTH.
    static std::unique_ptr<HtmlDocument> Parse(const std::string& html);
    // How deep the markup nests, counted from its tags as written (an element left open counts as
    // open until its end tag; void elements, self-closed tags and the usual unclosed siblings such
    // as <p> and <li> do not nest); a bound on the parsed tree's depth.
    static int NestingDepth(const std::string& html);

    HtmlNode& DocumentNode() { return *_nodes.front(); }

private:
    std::vector<std::unique_ptr<HtmlNode>> _nodes;
    friend struct HtmlBuilder;
};

}  // namespace Quenor::Ostrel
