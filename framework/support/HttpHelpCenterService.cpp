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

const JsonObject& Member(const JsonObject& node, std::string_view name) {
    const JsonDict* dict = node.AsDict();
    const JsonObject* member = dict ? dict->Find(name) : nullptr;
    if (!member) throw std::runtime_error("The answer has no member " + std::string(name) + ".");
    return *member;
}

template <class T> T ReadMember(const JsonObject& root, std::string_view name) {
    const JsonObject& member = Member(root, name);
    if (!member.AsDict() && !member.AsArray()) throw std::runtime_error("The answer's " + std::string(name) + " is no record.");
    return OstrelJson::Deserialize<T>(root);
}

template <class T> using Reader = T (*)(const JsonObject&);

template <class T>
Engine::Routine Fetch(std::shared_ptr<HttpHelpCenterService::Endpoint> endpoint, std::string path, Reader<T> read,
                      HelpCenterCallback<T> callback) {
    HelpCenterAnswer<T> answer;
    const std::string url = endpoint->base + path;
    if (endpoint->base.empty() || !Engine::Http::IsSecureOrLoopback(url)) {
        answer = HelpCenterAnswer<T>::Failure("The help centre's address is not an https address.");
    } else {
        const Engine::HttpHeaders headers = {{"Accept", "application/json"},
                                             {"X-Help-App-Id", endpoint->appId},
                                             {"X-Help-Client-Id", endpoint->clientId}};
        auto op = Engine::Http::Get(url, HttpHelpCenterService::RequestTimeoutSeconds, headers);
        Engine::AbortUnlessDone guard(op);
        const double deadline = Engine::Time::RealtimeSinceStartup() + HttpHelpCenterService::RequestTimeoutSeconds;
        Engine::WaitUntil finished([op, deadline] { return op->IsDone() || Engine::Time::RealtimeSinceStartup() >= deadline; });
        co_await finished;
        if (!op->IsDone()) {
            op->Abort();
            answer = HelpCenterAnswer<T>::Failure("The help centre did not answer in time.");
        } else if (const Engine::HttpResponse response = op->Response(); !response.Succeeded()) {
            answer = HelpCenterAnswer<T>::Failure(response.status ? "The help centre answered " + std::to_string(response.status) + "."
                                                                  : "The help centre could not be reached.");
        } else {
            try {
                answer = HelpCenterAnswer<T>::Success(read(OstrelJson::Deserialize(response.body)));
            } catch (const std::exception&) {
                answer = HelpCenterAnswer<T>::Failure("The help centre's answer does not read.");
            }
        }
    }
    if (callback) callback(answer);
}

CategoriesResult ReadCategories(const JsonObject& root) { return ReadMember<CategoriesResult>(root, "categories"); }
SectionsResult ReadSections(const JsonObject& root) { return ReadMember<SectionsResult>(root, "sections"); }
ArticlesResult ReadArticles(const JsonObject& root) { return ReadMember<ArticlesResult>(root, "articles"); }
ArticleResult ReadArticle(const JsonObject& root) { return ReadMember<ArticleResult>(root, "article"); }

SupportSettings ReadSettings(const JsonObject& root) {
    SupportSettings settings;
    const JsonObject& helpCenter = Member(root, "help_center");
    settings.helpCenterEnabled = Member(helpCenter, "enabled").BoolValue();
    settings.helpCenterLocale = Member(helpCenter, "locale").ToString();
    if (const JsonDict* dict = root.AsDict()) {
        if (const JsonObject* core = dict->Find("core"); core && core->AsDict())
            if (const JsonObject* auth = core->AsDict()->Find("authentication")) settings.authentication = auth->ToString();
        if (const JsonObject* support = dict->Find("support"); support && support->AsDict())
            if (const JsonObject* conv = support->AsDict()->Find("conversations"); conv && conv->AsDict())
                if (const JsonObject* on = conv->AsDict()->Find("enabled")) settings.conversationsEnabled = on->BoolValue();
    }
    return settings;
}

std::string Segment(const std::string& text) { return BaseMailSender::EscapeURL(text); }

std::string LocalePath(const std::string& locale) { return "/faq/v1/" + Segment(Lower(locale)); }

}  // namespace

Engine::Routine HttpHelpCenterService::Start(HelpCenterStart start, HelpCenterCallback<SupportSettings> callback) {
    std::string base = start.helpDeskUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    *_endpoint = Endpoint{base, start.appId, start.clientId};
    return Fetch<SupportSettings>(_endpoint, "/faq/v1/settings?locale=" + Segment(Lower(start.locale)), &ReadSettings,
                                  std::move(callback));
}

Engine::Routine HttpHelpCenterService::GetCategories(std::string locale, HelpCenterCallback<CategoriesResult> callback) {
    return Fetch<CategoriesResult>(_endpoint, LocalePath(locale) + "/categories", &ReadCategories, std::move(callback));
}

Engine::Routine HttpHelpCenterService::GetSections(std::string locale, std::optional<std::int64_t> categoryId,
                                                   HelpCenterCallback<SectionsResult> callback) {
    const std::string path = categoryId ? "/categories/" + std::to_string(*categoryId) + "/sections" : std::string("/sections");
    return Fetch<SectionsResult>(_endpoint, LocalePath(locale) + path, &ReadSections, std::move(callback));
}

Engine::Routine HttpHelpCenterService::GetArticlesBySectionId(std::int64_t sectionId, std::string locale,
                                                              HelpCenterCallback<ArticlesResult> callback) {
    return Fetch<ArticlesResult>(_endpoint, LocalePath(locale) + "/sections/" + std::to_string(sectionId) + "/articles",
                                 &ReadArticles, std::move(callback));
}

Engine::Routine HttpHelpCenterService::GetArticle(std::int64_t id, std::string locale, HelpCenterCallback<ArticleResult> callback) {
    return Fetch<ArticleResult>(_endpoint, LocalePath(locale) + "/articles/" + std::to_string(id), &ReadArticle,
                                std::move(callback));
}

}  // namespace Quenor::Ostrel
