// A help centre held in memory, with answers, delays and errors scripted: for tests and for scenes
// that show the FAQ without a service (screenshots, the admin panel).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/support/HelpCenterService.h"

namespace Quenor::Ostrel {

class CannedHelpCenterService : public IHelpCenterService {
public:
    struct Content {
        SupportSettings settings;
        std::vector<HelpCenterCategory> categories;
        std::vector<HelpCenterSection> sections;
        std::vector<HelpCenterArticle> articles;   // each listed under its section below
        std::map<std::int64_t, std::vector<std::int64_t>> sectionArticles;
        std::vector<HelpCenterUser> users;
    };

    explicit CannedHelpCenterService(Content content) : _state(std::make_shared<State>()) { _state->content = std::move(content); }

    // Operation names: "Start", "GetCategories", "GetSections", "GetArticlesBySectionId", "GetArticle".
    // A delay in seconds of game time before the answer (0: the next frame).
    void SetDelay(const std::string& operation, double seconds) { _state->delays[operation] = seconds; }
    // The next answers of the operation are errors with this reason (empty: answers again).
    void SetError(const std::string& operation, std::string reason) { _state->errors[operation] = std::move(reason); }
    // Every request so far: "<operation> <argument>…", in order.
    const std::vector<std::string>& Requests() const { return _state->requests; }
    Content& Data() { return _state->content; }

    Engine::Routine Start(HelpCenterStart start, HelpCenterCallback<SupportSettings> callback) override;
    Engine::Routine GetCategories(std::string locale, HelpCenterCallback<CategoriesResult> callback) override;
    Engine::Routine GetSections(std::string locale, std::optional<std::int64_t> categoryId,
                                HelpCenterCallback<SectionsResult> callback) override;
    Engine::Routine GetArticlesBySectionId(std::int64_t sectionId, std::string locale,
                                           HelpCenterCallback<ArticlesResult> callback) override;
    Engine::Routine GetArticle(std::int64_t id, std::string locale, HelpCenterCallback<ArticleResult> callback) override;

    // The help centre the game's FAQ shows without a service: three sections, a few articles with links.
    static Content Sample();

    struct State {
        Content content;
        std::map<std::string, double> delays;
        std::map<std::string, std::string> errors;
        std::vector<std::string> requests;
    };

private:
    std::shared_ptr<State> _state;
};

}  // namespace Quenor::Ostrel
