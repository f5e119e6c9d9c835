/*
 * Registers type descriptions for the help centre's records and answers and marks each as JSON
 * serialisable. A description lists its fields by name, so a member added to a struct is not
 * covered until it is listed here too. SupportSettings and VoteDeletedResult have no description.
 */
#include "framework/support/HelpCenterRecords.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of HelpCenterRecords.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(HelpCenterCategory, "Quenor.Ostrel.HelpCenterCategory") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(id);
    LEXORA_FIELD(name);
}
LEXORA_TYPE(HelpCenterSection, "Quenor.Ostrel.HelpCenterSection") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(id);
    // The id of the category the section belongs to.
    LEXORA_FIELD(category_id);
    LEXORA_FIELD(name);
}
LEXORA_TYPE(HelpCenterUser, "Quenor.Ostrel.HelpCenterUser") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(id);
    LEXORA_FIELD(name);
}
// The struct's author member is left out on purpose of the data flow: the FAQ fills it in from the
// list's users, so it is not part of the described record.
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
    // Side-loaded next to the articles; an article's author_id matches a user's id.
    LEXORA_FIELD(users);
}
LEXORA_TYPE(ArticleResult, "Quenor.Ostrel.ArticleResult") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(article);
}
LEXORA_TYPE(HelpCenterVote, "Quenor.Ostrel.HelpCenterVote") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(id);
    LEXORA_FIELD(user_id);
    LEXORA_FIELD(item_id);
    // 1 for up, -1 for down.
    LEXORA_FIELD(value);
}
LEXORA_TYPE(SectionResult, "Quenor.Ostrel.SectionResult") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(section);
}
LEXORA_TYPE(VoteResult, "Quenor.Ostrel.VoteResult") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(vote);
}
}  // namespace Quenor::Ostrel
