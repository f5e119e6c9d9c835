/*
 * Passes the FAQ's help-centre requests to a service and runs them as routines of the provider
 * component. Each request checks that Init supplied a service, fills in the locale where the call
 * takes one and starts the service's routine with the caller's callback; without a service it
 * starts NotStarted, which answers an error a frame later. The same helper backs the service
 * interface's optional calls. The service to use comes from one shared slot that
 * HelpCenterServices reads and replaces.
 */
#include "framework/support/HelpCenterProvider.h"

#include "engine/core/Object.h"
#include "framework/support/FaqAuthenticationHandler.h"
#include "framework/support/HttpHelpCenterService.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

// Returns a reference, so that Current and Use work on the same slot.
std::shared_ptr<IHelpCenterService>& CurrentService() {
    static std::shared_ptr<IHelpCenterService> service;
    return service;
}

// A request before Init is an error answer on the next frame, like any other.
template <class T> Engine::Routine NotStarted(HelpCenterCallback<T> callback, std::string reason = "The help centre has not started.") {
    // The wait keeps the callback from running inside the call that made the request. Callback and
    // reason are taken by value because the routine outlives that call.
    Engine::NextFrame next;
    co_await next;
    // Calling an empty std::function would throw, so a request without a callback just ends.
    if (callback) callback(HelpCenterAnswer<T>::Failure(std::move(reason)));
}

// Unset name lists become empty vectors, so an unset list and an empty one give the same query.
// The other members stay optional: with page 2 and no perPage, only page is set.
ArticleQuery Query(HelpCenterProvider::Names labelNames, HelpCenterProvider::Names include, std::optional<std::string> sortBy,
                   std::optional<std::string> sortOrder, std::optional<int> page, std::optional<int> perPage) {
    ArticleQuery query;
    if (labelNames) query.labelNames = std::move(*labelNames);
    if (include) query.include = std::move(*include);
    query.sortBy = std::move(sortBy);
    query.sortOrder = std::move(sortOrder);
    query.page = page;
    query.perPage = perPage;
    return query;
}

}  // namespace

// Default for a service that does not override the call: an error answer on the next frame, with
// its own reason. The result type follows from the callback. The defaults below work the same way.
Engine::Routine IHelpCenterService::GetSection(std::int64_t, std::string, HelpCenterCallback<SectionResult> callback) {
    return NotStarted(std::move(callback), "This help centre has no single sections.");
}
Engine::Routine IHelpCenterService::GetArticles(std::string, ArticleQuery, HelpCenterCallback<ArticlesResult> callback) {
    return NotStarted(std::move(callback), "This help centre lists no articles.");
}
Engine::Routine IHelpCenterService::GetArticlesByCategoryId(std::int64_t, std::string, ArticleQuery,
                                                            HelpCenterCallback<ArticlesResult> callback) {
    return NotStarted(std::move(callback), "This help centre lists no articles by category.");
}
Engine::Routine IHelpCenterService::GetArticlesByUserId(std::int64_t, ArticleQuery, HelpCenterCallback<ArticlesResult> callback) {
    return NotStarted(std::move(callback), "This help centre lists no articles by author.");
}
Engine::Routine IHelpCenterService::GetArticlesIncrementalByDate(std::int64_t, HelpCenterCallback<ArticlesResult> callback) {
    return NotStarted(std::move(callback), "This help centre lists no changes.");
}
Engine::Routine IHelpCenterService::UpvoteArticle(std::int64_t, std::string, HelpCenterCallback<VoteResult> callback) {
    return NotStarted(std::move(callback), "This help centre takes no votes.");
}
Engine::Routine IHelpCenterService::DownvoteArticle(std::int64_t, std::string, HelpCenterCallback<VoteResult> callback) {
    return NotStarted(std::move(callback), "This help centre takes no votes.");
}
// Shares its reason with the two voting calls, but answers with VoteDeletedResult.
Engine::Routine IHelpCenterService::DeleteVote(std::int64_t, HelpCenterCallback<VoteDeletedResult> callback) {
    return NotStarted(std::move(callback), "This help centre takes no votes.");
}

// Makes the HTTP client on first need and keeps it for later calls. The caller shares ownership,
// so a service it holds stays alive after Use puts in another.
std::shared_ptr<IHelpCenterService> HelpCenterServices::Current() {
    if (!CurrentService()) CurrentService() = std::make_shared<HttpHelpCenterService>();
    return CurrentService();
}

// Affects later calls of Current only; a provider that was already given a service keeps it.
void HelpCenterServices::Use(std::shared_ptr<IHelpCenterService> service) { CurrentService() = std::move(service); }

// With a null service the settings are still stored, but Initialised() stays false and requests
// answer the NotStarted error.
void HelpCenterProvider::Init(FaqAuthenticationHandler* authenticationHandler, std::shared_ptr<IHelpCenterService> service,
                              SupportSettings settings) {
    _provider = std::move(service);
    _supportSettings = std::move(settings);
    if (!_provider) return;
    // Weak, because the service keeps the function below and may outlive the popup; a strong
    // pointer would hold the handler alive with it.
    std::weak_ptr<Engine::Component> handle =
        authenticationHandler ? Engine::WeakOfComponent(authenticationHandler) : std::weak_ptr<Engine::Component>();
    _provider->Authenticate([handle, authenticationHandler]() -> HelpCenterIdentity {
        auto alive = handle.lock();
        // Checked before the raw pointer is used. A missing or destroyed handler gives an empty
        // identity, which makes the request anonymous.
        if (!alive || !Engine::IsAlive(alive.get())) return {};
        HelpCenterIdentity who;
        // The token wins: with a token and a stored e-mail, only the token is sent. With neither,
        // all three strings stay empty.
        if (authenticationHandler->HasToken()) who.token = authenticationHandler->Token();
        else if (authenticationHandler->IsUserAuthenticatedBefore()) {
            who.email = authenticationHandler->GetUserEmail();
            who.name = authenticationHandler->GetUserName();
        }
        return who;
    });
}

// Only an unset locale falls back: with "en-us" in the settings, no argument gives "en-us" and
// "de" gives "de".
std::string HelpCenterProvider::GetParamLocale(const std::optional<std::string>& locale) const {
    return locale ? *locale : _supportSettings.helpCenterLocale;
}

void HelpCenterProvider::GetCategories(HelpCenterCallback<CategoriesResult> callback, std::optional<std::string> locale) {
    // The cast to void drops StartRoutine's result, so one statement can start the error answer
    // and leave.
    if (!_provider) return void(StartRoutine(NotStarted(std::move(callback))));
    StartRoutine(_provider->GetCategories(GetParamLocale(locale), std::move(callback)));
}

void HelpCenterProvider::GetSections(HelpCenterCallback<SectionsResult> callback, std::optional<std::string> locale,
                                     std::optional<std::int64_t> categoryId) {
    if (!_provider) return void(StartRoutine(NotStarted(std::move(callback))));
    // An unset categoryId is passed on as it is and asks for the sections of all categories.
    StartRoutine(_provider->GetSections(GetParamLocale(locale), categoryId, std::move(callback)));
}

void HelpCenterProvider::GetArticlesBySectionId(HelpCenterCallback<ArticlesResult> callback, std::int64_t sectionId,
                                                std::optional<std::string> locale) {
    if (!_provider) return void(StartRoutine(NotStarted(std::move(callback))));
    // The callers put the callback first, the service puts it last; keep the two orders apart when
    // adding a call.
    StartRoutine(_provider->GetArticlesBySectionId(sectionId, GetParamLocale(locale), std::move(callback)));
}

void HelpCenterProvider::GetArticle(HelpCenterCallback<ArticleResult> callback, std::int64_t id, std::optional<std::string> locale) {
    if (!_provider) return void(StartRoutine(NotStarted(std::move(callback))));
    StartRoutine(_provider->GetArticle(id, GetParamLocale(locale), std::move(callback)));
}

// The guard and the start of the request for the methods below. It expands to two statements and
// uses a parameter named callback, so it must stand as a whole method body and not under an
// unbraced if. The commas inside the call are protected by its own parentheses.
#define LEXORA_HELP_CENTRE_REQUEST(call)                                  \
    if (!_provider) return void(StartRoutine(NotStarted(std::move(callback)))); \
    StartRoutine(_provider->call)

void HelpCenterProvider::GetSection(HelpCenterCallback<SectionResult> callback, std::int64_t sectionId, std::optional<std::string> locale) {
    LEXORA_HELP_CENTRE_REQUEST(GetSection(sectionId, GetParamLocale(locale), std::move(callback)));
}

// Locale, lists, sorting and paging are all optional here; everything but the locale travels in
// one ArticleQuery.
void HelpCenterProvider::GetArticles(HelpCenterCallback<ArticlesResult> callback, std::optional<std::string> locale, Names labelNames,
                                     Names include, std::optional<std::string> sortBy, std::optional<std::string> sortOrder,
                                     std::optional<int> page, std::optional<int> perPage) {
    LEXORA_HELP_CENTRE_REQUEST(GetArticles(GetParamLocale(locale),
                                           Query(std::move(labelNames), std::move(include), std::move(sortBy), std::move(sortOrder), page, perPage),
                                           std::move(callback)));
}

void HelpCenterProvider::GetArticlesByCategoryId(HelpCenterCallback<ArticlesResult> callback, std::int64_t categoryId,
                                                 std::optional<std::string> locale, Names labelNames, Names include,
                                                 std::optional<int> perPage) {
    // The three nullopt values are sortBy, sortOrder and page, which this call does not offer, so
    // the service's defaults apply.
    LEXORA_HELP_CENTRE_REQUEST(GetArticlesByCategoryId(
        categoryId, GetParamLocale(locale), Query(std::move(labelNames), std::move(include), std::nullopt, std::nullopt, std::nullopt, perPage),
        std::move(callback)));
}

void HelpCenterProvider::GetArticlesByUserId(HelpCenterCallback<ArticlesResult> callback, std::int64_t userId, Names labelNames,
                                             Names include, std::optional<int> page, std::optional<int> perPage,
                                             std::optional<std::string> sortBy, std::optional<std::string> sortOrder) {
    // No locale is filled in, because the service's call by author takes none. Here page and
    // perPage come before the sorting in the parameters, but Query wants the sorting first.
    LEXORA_HELP_CENTRE_REQUEST(GetArticlesByUserId(
        userId, Query(std::move(labelNames), std::move(include), std::move(sortBy), std::move(sortOrder), page, perPage), std::move(callback)));
}

void HelpCenterProvider::GetArticlesIncrementalByDate(HelpCenterCallback<ArticlesResult> callback, std::int64_t startTime) {
    LEXORA_HELP_CENTRE_REQUEST(GetArticlesIncrementalByDate(startTime, std::move(callback)));
}

void HelpCenterProvider::UpvoteArticle(HelpCenterCallback<VoteResult> callback, std::int64_t articleId, std::string requestBody) {
    // The body is moved on unchanged; nothing here checks that it is JSON.
    LEXORA_HELP_CENTRE_REQUEST(UpvoteArticle(articleId, std::move(requestBody), std::move(callback)));
}

void HelpCenterProvider::DownvoteArticle(HelpCenterCallback<VoteResult> callback, std::int64_t articleId, std::string requestBody) {
    LEXORA_HELP_CENTRE_REQUEST(DownvoteArticle(articleId, std::move(requestBody), std::move(callback)));
}

void HelpCenterProvider::DeleteVote(HelpCenterCallback<VoteDeletedResult> callback, std::int64_t voteId) {
    LEXORA_HELP_CENTRE_REQUEST(DeleteVote(voteId, std::move(callback)));
}

#undef LEXORA_HELP_CENTRE_REQUEST

}  // namespace Quenor::Ostrel

// Type descriptions of HelpCenterProvider.h.
namespace Quenor::Ostrel {
// Describes only the Component base; the IHelpCenterProvider interface, the service and the
// settings are not part of the description.
LEXORA_TYPE(HelpCenterProvider, "Quenor.Ostrel.HelpCenterProvider") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel
