// The help centre over JSON and HTTP (docs/HelpCenterProtocol.md). Addresses must be https; http
// is taken only for a loopback host (tests). Every request waits at most RequestTimeoutSeconds.
#pragma once

#include <memory>
#include <string>

#include "framework/support/HelpCenterService.h"

namespace Quenor::Ostrel {

// Declares one override per help-centre request, each returning an Engine::Routine and handing its
// result to the callback it was given. The requests share one Endpoint, which holds the base
// address, the two ids and the identity function. Strings, queries and callbacks are taken by
// value, so a request does not depend on the caller's own objects staying alive.
class HttpHelpCenterService : public IHelpCenterService {
public:
    static constexpr int RequestTimeoutSeconds = 15;

    Engine::Routine Start(HelpCenterStart start, HelpCenterCallback<SupportSettings> callback) override;
    Engine::Routine GetCategories(std::string locale, HelpCenterCallback<CategoriesResult> callback) override;
    // An absent categoryId is distinct from an id of 0: nullopt carries no category at all.
    Engine::Routine GetSections(std::string locale, std::optional<std::int64_t> categoryId,
                                HelpCenterCallback<SectionsResult> callback) override;
    Engine::Routine GetArticlesBySectionId(std::int64_t sectionId, std::string locale,
                                           HelpCenterCallback<ArticlesResult> callback) override;
    Engine::Routine GetArticle(std::int64_t id, std::string locale, HelpCenterCallback<ArticleResult> callback) override;
    // Takes a function and not a finished identity, so a renewed token can be supplied later
    // without calling this again.
    void Authenticate(std::function<HelpCenterIdentity()> identity) override;
    Engine::Routine GetSection(std::int64_t sectionId, std::string locale, HelpCenterCallback<SectionResult> callback) override;
    Engine::Routine GetArticles(std::string locale, ArticleQuery query, HelpCenterCallback<ArticlesResult> callback) override;
    Engine::Routine GetArticlesByCategoryId(std::int64_t categoryId, std::string locale, ArticleQuery query,
                                            HelpCenterCallback<ArticlesResult> callback) override;
    Engine::Routine GetArticlesByUserId(std::int64_t userId, ArticleQuery query, HelpCenterCallback<ArticlesResult> callback) override;
    Engine::Routine GetArticlesIncrementalByDate(std::int64_t startTime, HelpCenterCallback<ArticlesResult> callback) override;
    Engine::Routine UpvoteArticle(std::int64_t articleId, std::string requestBody, HelpCenterCallback<VoteResult> callback) override;
    Engine::Routine DownvoteArticle(std::int64_t articleId, std::string requestBody, HelpCenterCallback<VoteResult> callback) override;
    Engine::Routine DeleteVote(std::int64_t voteId, HelpCenterCallback<VoteDeletedResult> callback) override;

    // A default Endpoint has empty strings and an empty identity function; calling an empty
    // std::function throws std::bad_function_call.
    struct Endpoint {
        std::string base, appId, clientId;
        std::function<HelpCenterIdentity()> identity;   // the token is read at each request, never kept here
    };

private:
    // Created together with the service, so it starts out non-null. Copying the service copies
    // only the pointer, and both copies then see the same Endpoint.
    std::shared_ptr<Endpoint> _endpoint = std::make_shared<Endpoint>();
};

}  // namespace Quenor::Ostrel
