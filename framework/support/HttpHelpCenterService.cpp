/*
 * Asks the help centre's web service for settings, categories, sections, articles and votes. The
 * request methods build a path and hand it to Fetch, a coroutine that sends the request, waits,
 * reads the JSON and reports success or failure through the callback. Start has to come first: it
 * fills the shared endpoint with the base address and ids, and with an empty base Fetch fails
 * without sending. Authenticate adds a function that Fetch asks for the user's identity. A vote
 * with an unusable body goes to Refuse instead.
 */
#include "framework/support/HttpHelpCenterService.h"

#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "framework/core/LocaleRatingMail.h"
#include "framework/core/OstrelJson.h"

namespace Quenor::Ostrel {

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Throws when the node is no object or lacks the member; Fetch turns that into a failed answer.
// The reference points into the given node and is valid only while that lives.
const JsonObject& Member(const JsonObject& node, std::string_view name) {
    const JsonDict* dict = node.AsDict();
    const JsonObject* member = dict ? dict->Find(name) : nullptr;
    if (!member) throw std::runtime_error("The answer has no member " + std::string(name) + ".");
    return *member;
}

template <class T> T ReadMember(const JsonObject& root, std::string_view name) {
    const JsonObject& member = Member(root, name);
    if (!member.AsDict() && !member.AsArray()) throw std::runtime_error("The answer's " + std::string(name) + " is no record.");
    // Read from the root, not from the member, so T describes the whole answer. The check above
    // makes an answer such as {"error": "x"} throw before it gets this far.
    return OstrelJson::Deserialize<T>(root);
}

template <class T> using Reader = T (*)(const JsonObject&);

// One request: its method, path under the base and body; the answer read by `read`.
struct Call {
    std::string method = "GET";
    std::string path;
    std::string body;
};

// The parameters are taken by value because a coroutine outlives the call that made it, and
// references could dangle after the first wait. The shared pointer keeps the endpoint alive even
// if the service is gone by then.
template <class T>
Engine::Routine Fetch(std::shared_ptr<HttpHelpCenterService::Endpoint> endpoint, Call call, Reader<T> read,
                      HelpCenterCallback<T> callback) {
    HelpCenterAnswer<T> answer;
    const std::string url = endpoint->base + call.path;
    // Tested before the headers are built, so no identity or token is put into a request for an
    // address that is refused. The empty base is also the case where Start has not run.
    if (endpoint->base.empty() || !Engine::Http::IsSecureOrLoopback(url)) {
        answer = HelpCenterAnswer<T>::Failure("The help centre's address is not an https address.");
    } else {
        Engine::HttpRequest request;
        request.method = call.method;
        request.url = url;
        request.timeoutSeconds = HttpHelpCenterService::RequestTimeoutSeconds;
        request.headers = {{"Accept", "application/json"}, {"X-Help-App-Id", endpoint->appId}, {"X-Help-Client-Id", endpoint->clientId}};
        if (endpoint->identity) {
            // Asked anew for each request, so a renewed token is picked up without another call of
            // Authenticate.
            const HelpCenterIdentity who = endpoint->identity();
            // A token wins over the email address. Name and email go out only without a token, and
            // with neither the request carries no user at all.
            if (!who.token.empty()) {
                request.headers.emplace_back("Authorization", "Bearer " + who.token);
            } else if (!who.email.empty()) {
                request.headers.emplace_back("X-Help-User-Email", who.email);
                request.headers.emplace_back("X-Help-User-Name", who.name);
            }
        }
        if (!call.body.empty()) {
            request.headers.emplace_back("Content-Type", "application/json");
            request.body = std::move(call.body);
        }
        auto op = Engine::Http::Send(std::move(request));
        Engine::AbortUnlessDone guard(op);
        // A second limit of the same length, measured in real time, so the wait ends even if the
        // request's own timeout does not end it.
        const double deadline = Engine::Time::RealtimeSinceStartup() + HttpHelpCenterService::RequestTimeoutSeconds;
        // The lambda holds its own copies, so it does not depend on this frame's variables.
        Engine::WaitUntil finished([op, deadline] { return op->IsDone() || Engine::Time::RealtimeSinceStartup() >= deadline; });
        co_await finished;
        // The wait ends for either reason, so the state is asked again; an answer that arrives
        // just at the deadline still counts.
        if (!op->IsDone()) {
            op->Abort();
            answer = HelpCenterAnswer<T>::Failure("The help centre did not answer in time.");
        } else if (const Engine::HttpResponse response = op->Response(); !response.Succeeded()) {
            // Status 0 means that no HTTP answer came; a real one, such as 404, is named in the
            // message.
            answer = HelpCenterAnswer<T>::Failure(response.status ? "The help centre answered " + std::to_string(response.status) + "."
                                                                  : "The help centre could not be reached.");
        } else if constexpr (std::is_same_v<T, VoteDeletedResult>) {
            // Success rests on the HTTP status alone, so an empty reply to a deletion is no
            // failure.
            answer = HelpCenterAnswer<T>::Success({});   // the reply's body, if any, says nothing more
        } else {
            try {
                // Broken JSON and exceptions from the reader, such as a missing member, both end
                // in the catch below, and the caller sees one general message.
                answer = HelpCenterAnswer<T>::Success(read(OstrelJson::Deserialize(response.body)));
            } catch (const std::exception&) {
                answer = HelpCenterAnswer<T>::Failure("The help centre's answer does not read.");
            }
        }
    }
    // The branches above only set the answer, so this is the one place that reports it. The
    // callback may be empty.
    if (callback) callback(answer);
}

// Waits one frame before it answers, so the callback does not run inside the vote call itself.
template <class T> Engine::Routine Refuse(std::string reason, HelpCenterCallback<T> callback) {
    Engine::NextFrame next;
    co_await next;
    if (callback) callback(HelpCenterAnswer<T>::Failure(std::move(reason)));
}

// These readers differ in the result type and in the member that must be present, as an object or
// array, for the answer to count.
CategoriesResult ReadCategories(const JsonObject& root) { return ReadMember<CategoriesResult>(root, "categories"); }
SectionsResult ReadSections(const JsonObject& root) { return ReadMember<SectionsResult>(root, "sections"); }
ArticlesResult ReadArticles(const JsonObject& root) { return ReadMember<ArticlesResult>(root, "articles"); }
ArticleResult ReadArticle(const JsonObject& root) { return ReadMember<ArticleResult>(root, "article"); }
SectionResult ReadSection(const JsonObject& root) { return ReadMember<SectionResult>(root, "section"); }
VoteResult ReadVote(const JsonObject& root) { return ReadMember<VoteResult>(root, "vote"); }
// Fetch needs a reader for each type, but its branch for deleted votes does not call this one.
VoteDeletedResult ReadNothing(const JsonObject&) { return {}; }

// The help_center member with enabled and locale is required, and its absence makes Start's
// request fail. Authentication and conversations are optional and keep the defaults of
// SupportSettings.
SupportSettings ReadSettings(const JsonObject& root) {
    SupportSettings settings;
    const JsonObject& helpCenter = Member(root, "help_center");
    settings.helpCenterEnabled = Member(helpCenter, "enabled").BoolValue();
    settings.helpCenterLocale = Member(helpCenter, "locale").ToString();
    if (const JsonDict* dict = root.AsDict()) {
        // Each level is checked to be an object before it is searched, so a missing or differently
        // shaped part is passed over instead of throwing.
        if (const JsonObject* core = dict->Find("core"); core && core->AsDict())
            if (const JsonObject* auth = core->AsDict()->Find("authentication")) settings.authentication = auth->ToString();
        if (const JsonObject* support = dict->Find("support"); support && support->AsDict())
            if (const JsonObject* conv = support->AsDict()->Find("conversations"); conv && conv->AsDict())
                if (const JsonObject* on = conv->AsDict()->Find("enabled")) settings.conversationsEnabled = on->BoolValue();
    }
    return settings;
}

// Meant for one path part or query value at a time; a whole path would have its separators escaped
// too.
std::string Segment(const std::string& text) { return BaseMailSender::EscapeURL(text); }

// The locale is put in lower case first: "DE" gives "/faq/v1/de".
std::string LocalePath(const std::string& locale) { return "/faq/v1/" + Segment(Lower(locale)); }

// The query's members as URL parameters, each value escaped (labels one by one, joined by commas).
std::string QueryText(const ArticleQuery& query, const std::vector<std::pair<std::string, std::string>>& first = {}) {
    // The pairs in first go ahead of the query's own and are not escaped here, so their values
    // must come escaped.
    std::vector<std::pair<std::string, std::string>> params = first;
    auto list = [](const std::vector<std::string>& items) {
        std::string out;
        for (const std::string& item : items) out += (out.empty() ? "" : ",") + Segment(item);
        return out;
    };
    if (!query.labelNames.empty()) params.emplace_back("label_names", list(query.labelNames));
    if (!query.include.empty()) params.emplace_back("include", list(query.include));
    if (query.sortBy) params.emplace_back("sort_by", Segment(*query.sortBy));
    if (query.sortOrder) params.emplace_back("sort_order", Segment(*query.sortOrder));
    if (query.page) params.emplace_back("page", std::to_string(*query.page));
    if (query.perPage) params.emplace_back("per_page", std::to_string(*query.perPage));
    std::string out;
    // Labels a and b with page 2 give "?label_names=a,b&page=2". With nothing set the text stays
    // empty, and the path gets no "?".
    for (const auto& [name, value] : params) out += (out.empty() ? "?" : "&") + name + "=" + value;
    return out;
}

// A vote's body must be one JSON object (or nothing); anything else is refused before it is sent.
bool IsObjectOrEmpty(const std::string& body) {
    if (body.empty()) return true;
    try {
        // Valid JSON that is no object, such as [1], is refused as well; text that does not parse
        // throws and ends in the catch.
        return OstrelJson::Deserialize(body).AsDict() != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

Engine::Routine HttpHelpCenterService::Start(HelpCenterStart start, HelpCenterCallback<SupportSettings> callback) {
    std::string base = start.helpDeskUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // The endpoint is changed in place, so a Fetch that already holds it also sees the new values
    // when it next reads them.
    _endpoint->base = base;
    _endpoint->appId = start.appId;
    _endpoint->clientId = start.clientId;
    // The locale is a query parameter here, while the other calls that take one put it into the
    // path.
    return Fetch<SupportSettings>(_endpoint, {"GET", "/faq/v1/settings?locale=" + Segment(Lower(start.locale)), ""}, &ReadSettings,
                                  std::move(callback));
}

Engine::Routine HttpHelpCenterService::GetCategories(std::string locale, HelpCenterCallback<CategoriesResult> callback) {
    return Fetch<CategoriesResult>(_endpoint, {"GET", LocalePath(locale) + "/categories", ""}, &ReadCategories, std::move(callback));
}

Engine::Routine HttpHelpCenterService::GetSections(std::string locale, std::optional<std::int64_t> categoryId,
                                                   HelpCenterCallback<SectionsResult> callback) {
    // Category 7 gives "/categories/7/sections"; without a category the sections of the whole
    // locale are asked for.
    const std::string path = categoryId ? "/categories/" + std::to_string(*categoryId) + "/sections" : std::string("/sections");
    return Fetch<SectionsResult>(_endpoint, {"GET", LocalePath(locale) + path, ""}, &ReadSections, std::move(callback));
}

Engine::Routine HttpHelpCenterService::GetArticlesBySectionId(std::int64_t sectionId, std::string locale,
                                                              HelpCenterCallback<ArticlesResult> callback) {
    return Fetch<ArticlesResult>(_endpoint, {"GET", LocalePath(locale) + "/sections/" + std::to_string(sectionId) + "/articles", ""},
                                 &ReadArticles, std::move(callback));
}

Engine::Routine HttpHelpCenterService::GetArticle(std::int64_t id, std::string locale, HelpCenterCallback<ArticleResult> callback) {
    return Fetch<ArticleResult>(_endpoint, {"GET", LocalePath(locale) + "/articles/" + std::to_string(id), ""}, &ReadArticle,
                                std::move(callback));
}

// Start does not touch this function, so the two may be called in either order. An empty function
// ends the sending of identity headers.
void HttpHelpCenterService::Authenticate(std::function<HelpCenterIdentity()> identity) { _endpoint->identity = std::move(identity); }

Engine::Routine HttpHelpCenterService::GetSection(std::int64_t sectionId, std::string locale, HelpCenterCallback<SectionResult> callback) {
    return Fetch<SectionResult>(_endpoint, {"GET", LocalePath(locale) + "/sections/" + std::to_string(sectionId), ""}, &ReadSection,
                                std::move(callback));
}

Engine::Routine HttpHelpCenterService::GetArticles(std::string locale, ArticleQuery query, HelpCenterCallback<ArticlesResult> callback) {
    return Fetch<ArticlesResult>(_endpoint, {"GET", LocalePath(locale) + "/articles" + QueryText(query), ""}, &ReadArticles,
                                 std::move(callback));
}

Engine::Routine HttpHelpCenterService::GetArticlesByCategoryId(std::int64_t categoryId, std::string locale, ArticleQuery query,
                                                               HelpCenterCallback<ArticlesResult> callback) {
    const std::string path = LocalePath(locale) + "/categories/" + std::to_string(categoryId) + "/articles" + QueryText(query);
    return Fetch<ArticlesResult>(_endpoint, {"GET", path, ""}, &ReadArticles, std::move(callback));
}

Engine::Routine HttpHelpCenterService::GetArticlesByUserId(std::int64_t userId, ArticleQuery query,
                                                           HelpCenterCallback<ArticlesResult> callback) {
    // This path has no locale, unlike those for a section or category.
    const std::string path = "/faq/v1/users/" + std::to_string(userId) + "/articles" + QueryText(query);
    return Fetch<ArticlesResult>(_endpoint, {"GET", path, ""}, &ReadArticles, std::move(callback));
}

Engine::Routine HttpHelpCenterService::GetArticlesIncrementalByDate(std::int64_t startTime, HelpCenterCallback<ArticlesResult> callback) {
    // The start time goes into the address as given, without conversion or range check.
    const std::string path = "/faq/v1/incremental/articles?start_time=" + std::to_string(startTime);
    return Fetch<ArticlesResult>(_endpoint, {"GET", path, ""}, &ReadArticles, std::move(callback));
}

Engine::Routine HttpHelpCenterService::UpvoteArticle(std::int64_t articleId, std::string requestBody, HelpCenterCallback<VoteResult> callback) {
    // Has to come before the body is moved into the call below. An empty body passes and is sent
    // as a POST without a Content-Type header.
    if (!IsObjectOrEmpty(requestBody)) return Refuse<VoteResult>("The vote's body is not a JSON object.", std::move(callback));
    return Fetch<VoteResult>(_endpoint, {"POST", "/faq/v1/articles/" + std::to_string(articleId) + "/up", std::move(requestBody)},
                             &ReadVote, std::move(callback));
}

Engine::Routine HttpHelpCenterService::DownvoteArticle(std::int64_t articleId, std::string requestBody,
                                                       HelpCenterCallback<VoteResult> callback) {
    // The same rule as for an upvote; only the last part of the path differs.
    if (!IsObjectOrEmpty(requestBody)) return Refuse<VoteResult>("The vote's body is not a JSON object.", std::move(callback));
    return Fetch<VoteResult>(_endpoint, {"POST", "/faq/v1/articles/" + std::to_string(articleId) + "/down", std::move(requestBody)},
                             &ReadVote, std::move(callback));
}

// Takes the id of the vote, not that of the article.
Engine::Routine HttpHelpCenterService::DeleteVote(std::int64_t voteId, HelpCenterCallback<VoteDeletedResult> callback) {
    return Fetch<VoteDeletedResult>(_endpoint, {"DELETE", "/faq/v1/votes/" + std::to_string(voteId), ""}, &ReadNothing,
                                    std::move(callback));
}

}  // namespace Quenor::Ostrel
