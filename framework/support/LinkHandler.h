// Short keys for an article's links, and what a tap on one does: an article of the help centre opens
// in the FAQ, an http or https address in the browser; nothing else opens.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace Quenor::Ostrel {

class LinkHandler : public Engine::Component {
public:
    using OpenArticle = std::function<void(std::int64_t articleId, const std::string& locale)>;

    // A fresh key table; `serviceAddress` is the help centre's address (its host marks internal links).
    void Init(std::string serviceAddress, OpenArticle openArticle);

    // Two lower-case hex digits while any is free, then three, and so on.
    std::string AddLink(const std::string& href);
    void HandleLink(const std::string& key);
    bool IsInternalLink(const std::string& link) const;
    // Throw std::invalid_argument for an address they cannot read.
    static std::int64_t GetArticleId(const std::string& url);
    static std::string GetArticleLocale(const std::string& url);

    std::size_t LinkCount() const { return _linkDictionary.size(); }
    // The address under a key ("" when none), for tests.
    std::string LinkOf(const std::string& key) const;

private:
    std::string _serviceAddress;
    std::string _knowledgeBaseSuffix = "knowledge/";
    std::string _hcBaseSuffix = "hc/";
    OpenArticle _openArticle;
    std::map<std::string, std::string> _linkDictionary;
    std::map<std::size_t, std::size_t> _keysOfLength;
};

LEXORA_DECLARE_TYPE(LinkHandler);

}  // namespace Quenor::Ostrel
