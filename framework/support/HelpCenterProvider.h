// The FAQ's front over the help-centre service: fills in the help centre's locale and runs each
// request as a routine of this component, so an answer reaches its callback on the main thread and
// none arrives once the popup is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/support/HelpCenterService.h"

namespace Quenor::Ostrel {

class FaqAuthenticationHandler;

// The four reads the FAQ needs. Code that holds only this interface can be given another provider.
class IHelpCenterProvider {
public:
    virtual ~IHelpCenterProvider() = default;
    // Default arguments follow the static type of the pointer, not the object, so these and the
    // ones in HelpCenterProvider have to stay equal.
    virtual void GetCategories(HelpCenterCallback<CategoriesResult> callback, std::optional<std::string> locale = std::nullopt) = 0;
    virtual void GetSections(HelpCenterCallback<SectionsResult> callback, std::optional<std::string> locale = std::nullopt,
                             std::optional<std::int64_t> categoryId = std::nullopt) = 0;
    virtual void GetArticlesBySectionId(HelpCenterCallback<ArticlesResult> callback, std::int64_t sectionId,
                                        std::optional<std::string> locale = std::nullopt) = 0;
    // The id has no default; only the locale may be left out.
    virtual void GetArticle(HelpCenterCallback<ArticleResult> callback, std::int64_t id,
                            std::optional<std::string> locale = std::nullopt) = 0;
};

// Requests need Init first; before it each one answers an error through its callback instead of
// being dropped. The routines belong to this component, so its lifetime bounds theirs.
class HelpCenterProvider : public Engine::Component, public IHelpCenterProvider {
public:
    // The service's requests carry the player the handler names (a handler on this object; it may go
    // with the popup, and the requests are anonymous from then on).
    void Init(FaqAuthenticationHandler* authenticationHandler, std::shared_ptr<IHelpCenterService> service, SupportSettings settings);
    // Tells that Init received a service, not that the service has started or can be reached.
    bool Initialised() const { return static_cast<bool>(_provider); }
    // The given locale, or the one from the settings when it is unset.
    std::string GetParamLocale(const std::optional<std::string>& locale) const;

    // This and the next three implement the interface; their defaults repeat the interface's.
    void GetCategories(HelpCenterCallback<CategoriesResult> callback, std::optional<std::string> locale = std::nullopt) override;
    void GetSections(HelpCenterCallback<SectionsResult> callback, std::optional<std::string> locale = std::nullopt,
                     std::optional<std::int64_t> categoryId = std::nullopt) override;
    void GetArticlesBySectionId(HelpCenterCallback<ArticlesResult> callback, std::int64_t sectionId,
                                std::optional<std::string> locale = std::nullopt) override;
    void GetArticle(HelpCenterCallback<ArticleResult> callback, std::int64_t id, std::optional<std::string> locale = std::nullopt) override;

    using Names = std::optional<std::vector<std::string>>;
    // From here on the calls are not in IHelpCenterProvider and need this class itself. A service
    // that does not override them answers with an error.
    void GetSection(HelpCenterCallback<SectionResult> callback, std::int64_t sectionId, std::optional<std::string> locale = std::nullopt);
    // Parameters left unset are the service's to decide.
    void GetArticles(HelpCenterCallback<ArticlesResult> callback, std::optional<std::string> locale = std::nullopt,
                     Names labelNames = std::nullopt, Names include = std::nullopt, std::optional<std::string> sortBy = std::nullopt,
                     std::optional<std::string> sortOrder = std::nullopt, std::optional<int> page = std::nullopt,
                     std::optional<int> perPage = std::nullopt);
    // Offers perPage but neither page nor sorting, unlike GetArticles.
    void GetArticlesByCategoryId(HelpCenterCallback<ArticlesResult> callback, std::int64_t categoryId,
                                 std::optional<std::string> locale = std::nullopt, Names labelNames = std::nullopt,
                                 Names include = std::nullopt, std::optional<int> perPage = std::nullopt);
    // Paging comes before sorting here, the other way round from GetArticles. Mixing up page and
    // perPage still compiles, as both are optional ints.
    void GetArticlesByUserId(HelpCenterCallback<ArticlesResult> callback, std::int64_t userId, Names labelNames = std::nullopt,
                             Names include = std::nullopt, std::optional<int> page = std::nullopt, std::optional<int> perPage = std::nullopt,
                             std::optional<std::string> sortBy = std::nullopt, std::optional<std::string> sortOrder = std::nullopt);
    // startTime: seconds since 1970, UTC.
    void GetArticlesIncrementalByDate(HelpCenterCallback<ArticlesResult> callback, std::int64_t startTime);
    // An empty requestBody sends the vote without a body.
    void UpvoteArticle(HelpCenterCallback<VoteResult> callback, std::int64_t articleId, std::string requestBody = {});
    void DownvoteArticle(HelpCenterCallback<VoteResult> callback, std::int64_t articleId, std::string requestBody = {});
    // The result type has no members, so the answer's IsError is all the callback can learn from
    // it, with a Reason on failure.
    void DeleteVote(HelpCenterCallback<VoteDeletedResult> callback, std::int64_t voteId);

private:
    // Null until Init. Shared ownership keeps the service alive even when HelpCenterServices has
    // moved on to another one.
    std::shared_ptr<IHelpCenterService> _provider;
    // Only helpCenterLocale is read by this class.
    SupportSettings _supportSettings;
};

LEXORA_DECLARE_TYPE(HelpCenterProvider);

}  // namespace Quenor::Ostrel
