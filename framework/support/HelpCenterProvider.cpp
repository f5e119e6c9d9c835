#include "framework/support/HelpCenterProvider.h"

#include "framework/support/HttpHelpCenterService.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

std::shared_ptr<IHelpCenterService>& CurrentService() {
    static std::shared_ptr<IHelpCenterService> service;
    return service;
}

// A request before Init is an error answer on the next frame, like any other.
template <class T> Engine::Routine NotStarted(HelpCenterCallback<T> callback) {
    Engine::NextFrame next;
    co_await next;
    if (callback) callback(HelpCenterAnswer<T>::Failure("The help centre has not started."));
}

}  // namespace

std::shared_ptr<IHelpCenterService> HelpCenterServices::Current() {
    if (!CurrentService()) CurrentService() = std::make_shared<HttpHelpCenterService>();
    return CurrentService();
}

void HelpCenterServices::Use(std::shared_ptr<IHelpCenterService> service) { CurrentService() = std::move(service); }

void HelpCenterProvider::Init(std::shared_ptr<IHelpCenterService> service, SupportSettings settings) {
    _provider = std::move(service);
    _supportSettings = std::move(settings);
}

std::string HelpCenterProvider::GetParamLocale(const std::optional<std::string>& locale) const {
    return locale ? *locale : _supportSettings.helpCenterLocale;
}

void HelpCenterProvider::GetCategories(HelpCenterCallback<CategoriesResult> callback, std::optional<std::string> locale) {
    if (!_provider) return void(StartRoutine(NotStarted(std::move(callback))));
    StartRoutine(_provider->GetCategories(GetParamLocale(locale), std::move(callback)));
}

void HelpCenterProvider::GetSections(HelpCenterCallback<SectionsResult> callback, std::optional<std::string> locale,
                                     std::optional<std::int64_t> categoryId) {
    if (!_provider) return void(StartRoutine(NotStarted(std::move(callback))));
    StartRoutine(_provider->GetSections(GetParamLocale(locale), categoryId, std::move(callback)));
}

void HelpCenterProvider::GetArticlesBySectionId(HelpCenterCallback<ArticlesResult> callback, std::int64_t sectionId,
                                                std::optional<std::string> locale) {
    if (!_provider) return void(StartRoutine(NotStarted(std::move(callback))));
    StartRoutine(_provider->GetArticlesBySectionId(sectionId, GetParamLocale(locale), std::move(callback)));
}

void HelpCenterProvider::GetArticle(HelpCenterCallback<ArticleResult> callback, std::int64_t id, std::optional<std::string> locale) {
    if (!_provider) return void(StartRoutine(NotStarted(std::move(callback))));
    StartRoutine(_provider->GetArticle(id, GetParamLocale(locale), std::move(callback)));
}

}  // namespace Quenor::Ostrel

// Type descriptions of HelpCenterProvider.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(HelpCenterProvider, "Quenor.Ostrel.HelpCenterProvider") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel
