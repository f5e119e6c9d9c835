// The help centre's records and answers, as the help-centre services deliver them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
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

LEXORA_TYPE(HelpCenterCategory, "Quenor.Ostrel.HelpCenterCategory") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(id);
    LEXORA_FIELD(name);
}
LEXORA_TYPE(HelpCenterSection, "Quenor.Ostrel.HelpCenterSection") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(id);
    LEXORA_FIELD(category_id);
    LEXORA_FIELD(name);
}
LEXORA_TYPE(HelpCenterUser, "Quenor.Ostrel.HelpCenterUser") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(id);
    LEXORA_FIELD(name);
}
LEXORA_TYPE(HelpCenterArticle, "Quenor.Ostrel.HelpCenterArticle") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(id);
    LEXORA_FIELD(title);
    LEXORA_FIELD(body);
    LEXORA_FIELD(author_id);
}
LEXORA_TYPE(CategoriesResult, "Quenor.Ostrel.CategoriesResult") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(categories);
}
LEXORA_TYPE(SectionsResult, "Quenor.Ostrel.SectionsResult") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(sections);
}
LEXORA_TYPE(ArticlesResult, "Quenor.Ostrel.ArticlesResult") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(articles);
    LEXORA_FIELD(users);
}
LEXORA_TYPE(ArticleResult, "Quenor.Ostrel.ArticleResult") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(article);
}

}  // namespace Quenor::Ostrel
