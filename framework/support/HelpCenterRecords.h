// The help centre's records and answers, as the help-centre services deliver them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Quenor::Ostrel {

struct HelpCenterCategory {
    std::int64_t id = 0;
    std::string name;
};

struct HelpCenterSection {
    std::int64_t id = 0;
    std::int64_t category_id = 0;
    std::string name;   // may hold entities and tags
};

struct HelpCenterUser {
    std::int64_t id = 0;
    std::string name;
};

struct HelpCenterArticle {
    std::int64_t id = 0;
    std::string title;   // may hold HTML
    std::string body;    // HTML
    std::int64_t author_id = 0;
    std::optional<HelpCenterUser> author;   // filled in by the FAQ from the list's users
};

// A player's vote on an article: value 1 up, -1 down.
struct HelpCenterVote {
    std::int64_t id = 0;
    std::int64_t user_id = 0;
    std::int64_t item_id = 0;
    int value = 0;
};

struct CategoriesResult {
    std::vector<HelpCenterCategory> categories;
};
struct SectionsResult {
    std::vector<HelpCenterSection> sections;
};
struct ArticlesResult {
    std::vector<HelpCenterArticle> articles;
    std::vector<HelpCenterUser> users;
};
struct ArticleResult {
    HelpCenterArticle article;
};
struct SectionResult {
    HelpCenterSection section;
};
struct VoteResult {
    HelpCenterVote vote;
};
// A deleted vote answers nothing but its success.
struct VoteDeletedResult {};

// What the service's start-up answers: the settings the FAQ reads.
struct SupportSettings {
    bool helpCenterEnabled = false;     // help_center.enabled
    std::string helpCenterLocale;       // help_center.locale
    std::string authentication;         // core.authentication ("anonymous", "jwt")
    bool conversationsEnabled = false;  // support.conversations.enabled
};

struct HelpCenterError {
    std::string Reason;
};

// One answer: IsError with an error's Reason, else the Result.
template <class T> struct HelpCenterAnswer {
    bool IsError = false;
    T Result{};
    HelpCenterError Error;

    static HelpCenterAnswer Failure(std::string reason) {
        HelpCenterAnswer answer;
        answer.IsError = true;
        answer.Error.Reason = std::move(reason);
        return answer;
    }
    static HelpCenterAnswer Success(T result) {
        HelpCenterAnswer answer;
        answer.Result = std::move(result);
        return answer;
    }
};

template <class T> using HelpCenterCallback = std::function<void(const HelpCenterAnswer<T>&)>;

LEXORA_DECLARE_TYPE(HelpCenterCategory);
LEXORA_DECLARE_TYPE(HelpCenterSection);
LEXORA_DECLARE_TYPE(HelpCenterUser);
LEXORA_DECLARE_TYPE(HelpCenterArticle);
LEXORA_DECLARE_TYPE(CategoriesResult);
LEXORA_DECLARE_TYPE(SectionsResult);
LEXORA_DECLARE_TYPE(ArticlesResult);
LEXORA_DECLARE_TYPE(ArticleResult);
LEXORA_DECLARE_TYPE(HelpCenterVote);
LEXORA_DECLARE_TYPE(SectionResult);
LEXORA_DECLARE_TYPE(VoteResult);

}  // namespace Quenor::Ostrel
