/*
 * Answers help-centre requests from content held in memory. Each request method logs its call,
 * picks the result out of the shared State straight away and passes it to the Answer coroutine,
 * which waits and then calls back with the result or a failure. State is held by shared_ptr, so an
 * answer still waiting keeps it alive after the service itself is gone.
 */
#include "framework/support/CannedHelpCenterService.h"

#include <algorithm>

namespace Quenor::Ostrel {

namespace {

// Parameters are taken by value because the coroutine frame keeps its own copies, while references
// could dangle across the wait. The delay is read before the wait and the error after it, so
// SetError still changes an answer that is already pending.
template <class T>
Engine::Routine Answer(std::shared_ptr<CannedHelpCenterService::State> state, std::string operation, T result,
                       std::string missing, HelpCenterCallback<T> callback) {
    // count comes first because operator[] would add an entry for an operation that has no delay
    // set.
    const double delay = state->delays.count(operation) ? state->delays[operation] : 0.0;
    if (delay > 0) {
        Engine::WaitForSeconds wait(delay);
        co_await wait;
    } else {
        Engine::NextFrame next;
        co_await next;
    }
    HelpCenterAnswer<T> answer;
    // A scripted error wins over a missing item: with "Offline" set for "GetArticle", an unknown
    // id answers "Offline" and not "No such article." An empty reason counts as no error.
    if (auto it = state->errors.find(operation); it != state->errors.end() && !it->second.empty())
        answer = HelpCenterAnswer<T>::Failure(it->second);
    else if (!missing.empty())
        answer = HelpCenterAnswer<T>::Failure(missing);
    else
        answer = HelpCenterAnswer<T>::Success(std::move(result));
    if (callback) callback(answer);
}

}  // namespace

Engine::Routine CannedHelpCenterService::Start(HelpCenterStart start, HelpCenterCallback<SupportSettings> callback) {
    _state->requests.push_back("Start " + start.locale);
    // The settings are copied here, so edits made through Data() while the answer waits do not
    // reach it.
    return Answer<SupportSettings>(_state, "Start", _state->content.settings, "", std::move(callback));
}

Engine::Routine CannedHelpCenterService::GetCategories(std::string locale, HelpCenterCallback<CategoriesResult> callback) {
    _state->requests.push_back("GetCategories " + locale);
    return Answer<CategoriesResult>(_state, "GetCategories", {_state->content.categories}, "", std::move(callback));
}

// Without a category, all sections are returned; with the Sample content, category 10 gives 101
// and 102. An unknown category is a success with an empty list.
Engine::Routine CannedHelpCenterService::GetSections(std::string locale, std::optional<std::int64_t> categoryId,
                                                     HelpCenterCallback<SectionsResult> callback) {
    _state->requests.push_back("GetSections " + locale + (categoryId ? " " + std::to_string(*categoryId) : ""));
    SectionsResult result;
    for (const auto& s : _state->content.sections)
        if (!categoryId || s.category_id == *categoryId) result.sections.push_back(s);
    return Answer<SectionsResult>(_state, "GetSections", std::move(result), "", std::move(callback));
}

Engine::Routine CannedHelpCenterService::GetArticlesBySectionId(std::int64_t sectionId, std::string locale,
                                                                HelpCenterCallback<ArticlesResult> callback) {
    _state->requests.push_back("GetArticlesBySectionId " + std::to_string(sectionId) + " " + locale);
    ArticlesResult result;
    result.users = _state->content.users;
    // Articles come in the order of the section's id list, not that of content.articles. An id
    // without an article is skipped, and an unknown section gives an empty success.
    for (std::int64_t id : _state->content.sectionArticles[sectionId])
        for (const auto& a : _state->content.articles)
            if (a.id == id) result.articles.push_back(a);
    return Answer<ArticlesResult>(_state, "GetArticlesBySectionId", std::move(result), "", std::move(callback));
}

Engine::Routine CannedHelpCenterService::GetArticle(std::int64_t id, std::string locale, HelpCenterCallback<ArticleResult> callback) {
    _state->requests.push_back("GetArticle " + std::to_string(id) + " " + locale);
    const auto& articles = _state->content.articles;
    auto it = std::find_if(articles.begin(), articles.end(), [id](const HelpCenterArticle& a) { return a.id == id; });
    ArticleResult result;
    if (it != articles.end()) result.article = *it;
    // The missing text is chosen now, but Answer uses it only when no error is scripted.
    return Answer<ArticleResult>(_state, "GetArticle", std::move(result), it == articles.end() ? "No such article." : "",
                                 std::move(callback));
}

CannedHelpCenterService::Content CannedHelpCenterService::Sample() {
    Content c;
    c.settings = {true, "en-us", "anonymous", false};
    c.categories = {{10, "Playing"}, {20, "Account"}};
    c.sections = {{101, 10, "How to play"}, {102, 10, "Hints &amp; boosters"}, {201, 20, "Progress and devices"}};
    c.users = {{7, "Lexora Support"}};
    c.articles = {
        {1001, "Finding words", "<p>Trace letters next to each other to make a word.</p><p>Longer words score <strong>more points</strong>.</p>", 7, std::nullopt},
        {1002, "Daily puzzles", "<p>A new puzzle waits every day.</p><ul><li>Play it before midnight</li><li>Keep your streak</li></ul>", 7, std::nullopt},
        {1003, "Using hints", "<p>A hint shows one letter. See <a href=\"https://help.lexora.example/hc/en-us/articles/1001-Finding-words\">Finding words</a> for the basics.</p>", 7, std::nullopt},
        {1004, "Moving to a new phone", "<p>Sign in on both phones and your progress follows you.</p><p>Read more on <a href=\"https://lexora.example/devices\">our site</a>.</p>", 7, std::nullopt},
    };
    // The keys must match section ids and the values article ids, since GetArticlesBySectionId
    // joins the two by number.
    c.sectionArticles = {{101, {1001, 1002}}, {102, {1003}}, {201, {1004}}};
    return c;
}

}  // namespace Quenor::Ostrel
