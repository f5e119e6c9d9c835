/*
 * Gives link addresses short random hex keys and acts on the key that comes back from a tap.
 * AddLink stores an address, and HandleLink looks it up and asks IsInternalLink where it belongs.
 * An internal link is split into article id and locale for the callback; another one goes to the
 * browser if it is a web address. Init must run before links are added, because it sets the
 * address that marks internal links and drops the keys given out earlier.
 */
#include "framework/support/LinkHandler.h"

#include <charconv>
#include <random>
#include <stdexcept>
#include <vector>

#include "framework/core/Log.h"
#include "framework/core/URLOpener.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

std::string Upper(std::string s) {
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which bytes above 127 can be where char is signed.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::vector<std::string> SplitSlash(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find('/', start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// The host of an address: after "scheme://", before the port, path, query or fragment.
std::string HostOf(const std::string& address) {
    std::size_t start = address.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    // The search begins after "://", otherwise the scheme's own colon would end the host.
    std::size_t end = address.find_first_of(":/?#", start);
    std::string host = address.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (const std::size_t at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    return host;
}

bool IsWebAddress(const std::string& link) {
    const std::string upper = Upper(link);
    return upper.rfind("HTTP://", 0) == 0 || upper.rfind("HTTPS://", 0) == 0;
}

std::mt19937& Random() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

}  // namespace

void LinkHandler::Init(std::string serviceAddress, OpenArticle openArticle) {
    _serviceAddress = std::move(serviceAddress);
    _openArticle = std::move(openArticle);
    _linkDictionary.clear();
    // The counts must be cleared with the dictionary, or AddLink would go on treating short keys
    // as used up.
    _keysOfLength.clear();
}

std::string LinkHandler::AddLink(const std::string& href) {
    std::size_t digits = 2;
    // There are 16^digits keys of a given length: 256 of two digits, then 4096 of three. Moving on
    // once a length is full guarantees that a free key exists, so the drawing loop below can end.
    // Indexing a length not seen before creates its count at 0.
    for (std::size_t space = 256; _keysOfLength[digits] >= space; space *= 16) ++digits;
    static constexpr char Hex[] = "0123456789abcdef";
    std::uniform_int_distribution<int> digit(0, 15);
    std::string key;
    do {
        key.clear();
        for (std::size_t i = 0; i < digits; ++i) key += Hex[digit(Random())];
    } while (_linkDictionary.count(key));
    // Addresses are not compared, so adding the same one twice gives two keys.
    _linkDictionary.emplace(key, href);
    ++_keysOfLength[digits];
    return key;
}

std::string LinkHandler::LinkOf(const std::string& key) const {
    auto it = _linkDictionary.find(key);
    return it == _linkDictionary.end() ? std::string() : it->second;
}

void LinkHandler::HandleLink(const std::string& key) {
    auto it = _linkDictionary.find(key);
    if (it == _linkDictionary.end()) {
        Log::Warning("FAQ", "A tapped link has no address.");
        return;
    }
    const std::string& link = it->second;
    if (!IsInternalLink(link)) {
        // Only web pages open outside: a "javascript:", "file:" or "intent:" link in an article opens nothing.
        if (!IsWebAddress(link)) {
            Log::Warning("FAQ", "A tapped link is not a web address and was not opened.");
            return;
        }
        URLOpener::Open(link);
        return;
    }
    std::int64_t id = 0;
    std::string locale;
    // Both values are read before the callback runs, so a link with a good number but no locale
    // opens nothing.
    try {
        id = GetArticleId(link);
        locale = GetArticleLocale(link);
    } catch (const std::exception&) {
        Log::Warning("FAQ", "A tapped help-centre link names no article.");
        return;
    }
    if (_openArticle) _openArticle(id, locale);
}

bool LinkHandler::IsInternalLink(const std::string& link) const {
    // An empty suffix would reduce the searched text to the host and a slash, which would match
    // far more links.
    if (link.empty() || _serviceAddress.empty() || _knowledgeBaseSuffix.empty() || _hcBaseSuffix.empty()) return false;
    const std::string host = HostOf(_serviceAddress);
    const std::string upper = Upper(link);
    return upper.find(Upper(host + "/" + _knowledgeBaseSuffix)) != std::string::npos ||
           upper.find(Upper(host + "/" + _hcBaseSuffix)) != std::string::npos;
}

// Returns 0 for an address without "articles" in it. Otherwise the last path part is read up to
// its first hyphen, so "360012-Hints-and-tips" gives 360012.
std::int64_t LinkHandler::GetArticleId(const std::string& url) {
    if (Upper(url).find("ARTICLES") == std::string::npos) return 0;
    std::string last = SplitSlash(url).back();
    last = last.substr(0, last.find('-'));
    std::int64_t id = 0;
    auto [end, ec] = std::from_chars(last.data(), last.data() + last.size(), id);
    // Checking the end pointer rejects trailing characters such as "12abc"; the error code covers
    // a part with no digits and a number too large for 64 bits.
    if (ec != std::errc() || end != last.data() + last.size() || last.empty())
        throw std::invalid_argument("The link's last part is not an article number.");
    return id;
}

std::string LinkHandler::GetArticleLocale(const std::string& url) {
    const std::vector<std::string> parts = SplitSlash(url);
    if (parts.size() < 5) throw std::invalid_argument("The link has no locale part.");
    return parts[4];
}

}  // namespace Quenor::Ostrel

// Type descriptions of LinkHandler.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(LinkHandler, "Quenor.Ostrel.LinkHandler") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel
