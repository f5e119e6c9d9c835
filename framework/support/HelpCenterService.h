// The help-centre service behind the FAQ: its start-up and the knowledge base's reads. Each call
// returns a routine that its caller runs; the callback hears the one answer on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/support/HelpCenterRecords.h"

namespace Quenor::Ostrel {

struct HelpCenterStart {
    std::string helpDeskUrl, appId, clientId, locale;
};

// Who asks: the player's identity token, else the e-mail and name an anonymous player gave, else nobody.
struct HelpCenterIdentity {
    std::string token;
    std::string email, name;
};

// The optional narrowing of an article list; an unset member is the service's default.
struct ArticleQuery {
    std::vector<std::string> labelNames;
    std::vector<std::string> include;   // side-loads, e.g. "users"
    std::optional<std::string> sortBy, sortOrder;
    std::optional<int> page, perPage;
};

class IHelpCenterService {
public:
    virtual ~IHelpCenterService() = default;
    // Asked at each request for the identity it carries; none: anonymous.
    virtual void Authenticate(std::function<HelpCenterIdentity()> identity) { (void)identity; }
    virtual Engine::Routine Start(HelpCenterStart start, HelpCenterCallback<SupportSettings> callback) = 0;
    virtual Engine::Routine GetCategories(std::string locale, HelpCenterCallback<CategoriesResult> callback) = 0;
    // All sections, or those of one category.
    virtual Engine::Routine GetSections(std::string locale, std::optional<std::int64_t> categoryId,
                                        HelpCenterCallback<SectionsResult> callback) = 0;
    virtual Engine::Routine GetArticlesBySectionId(std::int64_t sectionId, std::string locale,
                                                   HelpCenterCallback<ArticlesResult> callback) = 0;
    virtual Engine::Routine GetArticle(std::int64_t id, std::string locale, HelpCenterCallback<ArticleResult> callback) = 0;

    // The reads and votes the FAQ itself does not use; a service without them answers an error.
    virtual Engine::Routine GetSection(std::int64_t sectionId, std::string locale, HelpCenterCallback<SectionResult> callback);
    virtual Engine::Routine GetArticles(std::string locale, ArticleQuery query, HelpCenterCallback<ArticlesResult> callback);
    virtual Engine::Routine GetArticlesByCategoryId(std::int64_t categoryId, std::string locale, ArticleQuery query,
                                                    HelpCenterCallback<ArticlesResult> callback);
    virtual Engine::Routine GetArticlesByUserId(std::int64_t userId, ArticleQuery query, HelpCenterCallback<ArticlesResult> callback);
    // Articles changed since a moment (seconds since 1970, UTC).
    virtual Engine::Routine GetArticlesIncrementalByDate(std::int64_t startTime, HelpCenterCallback<ArticlesResult> callback);
    // requestBody: the vote's JSON object, sent as it is (empty: none).
    virtual Engine::Routine UpvoteArticle(std::int64_t articleId, std::string requestBody, HelpCenterCallback<VoteResult> callback);
    virtual Engine::Routine DownvoteArticle(std::int64_t articleId, std::string requestBody, HelpCenterCallback<VoteResult> callback);
    virtual Engine::Routine DeleteVote(std::int64_t voteId, HelpCenterCallback<VoteDeletedResult> callback);
};

// The service the game uses: the HTTP client unless a test or a scene put in another.
class HelpCenterServices {
public:
    static std::shared_ptr<IHelpCenterService> Current();
    static void Use(std::shared_ptr<IHelpCenterService> service);   // null: the HTTP client again
};

}  // namespace Quenor::Ostrel
