// The help-centre service behind the FAQ: its start-up and the knowledge base's reads. Each call
// returns a routine that its caller runs; the callback hears the one answer on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "framework/support/HelpCenterRecords.h"

namespace Quenor::Ostrel {

struct HelpCenterStart {
    std::string helpDeskUrl, appId, clientId, locale;
};

class IHelpCenterService {
public:
    virtual ~IHelpCenterService() = default;
    virtual Engine::Routine Start(HelpCenterStart start, HelpCenterCallback<SupportSettings> callback) = 0;
    virtual Engine::Routine GetCategories(std::string locale, HelpCenterCallback<CategoriesResult> callback) = 0;
    // All sections, or those of one category.
    virtual Engine::Routine GetSections(std::string locale, std::optional<std::int64_t> categoryId,
                                        HelpCenterCallback<SectionsResult> callback) = 0;
    virtual Engine::Routine GetArticlesBySectionId(std::int64_t sectionId, std::string locale,
                                                   HelpCenterCallback<ArticlesResult> callback) = 0;
    virtual Engine::Routine GetArticle(std::int64_t id, std::string locale, HelpCenterCallback<ArticleResult> callback) = 0;
};

// The service the game uses: the HTTP client unless a test or a scene put in another.
class HelpCenterServices {
public:
    static std::shared_ptr<IHelpCenterService> Current();
    static void Use(std::shared_ptr<IHelpCenterService> service);   // null: the HTTP client again
};

}  // namespace Quenor::Ostrel
