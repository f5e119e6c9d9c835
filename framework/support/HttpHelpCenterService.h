// The help centre over JSON and HTTP (docs/HelpCenterProtocol.md). Addresses must be https; http
// is taken only for a loopback host (tests). Every request waits at most RequestTimeoutSeconds.
#pragma once

#include <memory>
#include <string>

#include "framework/support/HelpCenterService.h"

namespace Quenor::Ostrel {

class HttpHelpCenterService : public IHelpCenterService {
public:
    static constexpr int RequestTimeoutSeconds = 15;

    Engine::Routine Start(HelpCenterStart start, HelpCenterCallback<SupportSettings> callback) override;
    Engine::Routine GetCategories(std::string locale, HelpCenterCallback<CategoriesResult> callback) override;
    Engine::Routine GetSections(std::string locale, std::optional<std::int64_t> categoryId,
                                HelpCenterCallback<SectionsResult> callback) override;
    Engine::Routine GetArticlesBySectionId(std::int64_t sectionId, std::string locale,
                                           HelpCenterCallback<ArticlesResult> callback) override;
    Engine::Routine GetArticle(std::int64_t id, std::string locale, HelpCenterCallback<ArticleResult> callback) override;

    struct Endpoint {
        std::string base, appId, clientId;
    };

private:
    std::shared_ptr<Endpoint> _endpoint = std::make_shared<Endpoint>();
};

}  // namespace Quenor::Ostrel
