/*
 * Runs the choice of language from opening the panel to loading the next scene. In the selection
 * scene Initialize opens the panel when no language is stored, and otherwise applies the stored
 * one and moves on; later the panel opens and closes by LanguagePanelSignal. A tap on a row
 * switches the current language and the panel's texts, the play button applies the choice with
 * SetLanguageConfig and leaves, and the close button sets the stored language again. The rows are
 * records of plain pointers into the view, so ClosePanel drops them and the running sequence
 * together with it.
 */
#include "game/language/LanguagePanelViewController.h"

#include <algorithm>

#include "architecture/ContextExtensions.h"
#include "architecture/RootContextCreator.h"
#include "architecture/view/Button.h"
#include "engine/tween/Tween.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/ToggleGroup.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/ISceneManager.h"
#include "game/core/services/SoundManager.h"
#include "game/core/language/Language.h"
#include "game/core/language/LanguageManager.h"
#include "game/core/language/Cultures.h"
#include "game/ui/text/QuenorTMP.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using K::ContextExtensions;
using Quenor::Ostrel::Localization;

namespace {

// Alpha alone does not stop raycasts, so a transparent row would still take taps. Group and button
// are switched together to prevent that.
void SetCatches(LanguageItem& item, bool on) {
    if (item.group) {
        item.group->SetInteractable(on);
        item.group->SetBlocksRaycasts(on);
    }
    if (item.button) item.button->SetInteractable(on);
}

void OnClick(BaseButtonView* button, K::Callback<> action, const std::string& text = "") {
    BaseButtonModel model(std::move(action), text);
    button->InitializeButton(model);
}

Engine::Tween FadeGroup(Engine::CanvasGroup* group, float to, float duration) {
    return Engine::Tweens::To([group] { return group->Alpha(); }, [group](float v) { group->SetAlpha(v); }, to, duration);
}

}  // namespace

LanguagePanelViewController::~LanguagePanelViewController() { _sequence.Kill(); }

std::shared_ptr<ISceneManager> LanguagePanelViewController::Scenes() {
    return sceneManager ? sceneManager() : ContextExtensions::Resolve<ISceneManager>(this);
}
// Sound is optional here: callers test the result for null before they use it.
std::shared_ptr<SoundManager> LanguagePanelViewController::Sounds() {
    return soundManager ? soundManager() : ContextExtensions::Resolve<SoundManager>(this, false);
}

void LanguagePanelViewController::Initialize() {
    LanguageHandler::ParseLangData();
    if (Engine::SceneManager::ActiveScene().Name() == LanguageSelectionScene::Name) {
        std::string stored = LanguageHandler::StoredLanguageId();
        if (stored.empty()) {
            OpenLanguagePanel(false);
        } else {
            SetLanguageConfig(stored);
            Route(false);
        }
    }
    ContextExtensions::FollowEvent<LanguagePanelSignal>(this, KELVAR_BIND(this, HandleLanguagePanelSignal));
    _following = true;
}

void LanguagePanelViewController::Dismiss() {
    if (!_following) return;
    _following = false;
    KelvarExtensions::TryUnfollowEvent<LanguagePanelSignal>(this, KELVAR_BIND(this, HandleLanguagePanelSignal));
}

void LanguagePanelViewController::HandleLanguagePanelSignal(LanguagePanelSignal& signal) {
    if (signal.isOpen) OpenLanguagePanel(signal.isFromSettings);
    else ClosePanel();
}

void LanguagePanelViewController::Route(bool panelOpened) {
    (void)panelOpened;   // both menu loads come from outside the menu here
    auto scenes = Scenes();
    // Level 4 still goes straight to gameplay; from level 5 on the menu comes first.
    if (PersistentDataService::GetInt("CurrentLevel") < 5) scenes->LoadGameplay();
    else scenes->LoadMenu(false);
}

void LanguagePanelViewController::OpenLanguagePanel(bool isFromSettings) {
    // From the settings the player has asked for the panel, so the automatic match is not tried.
    // When it succeeds at first start, CheckIfThereIsMatch has already applied the language and no
    // view is made.
    if (!isFromSettings && CheckIfThereIsMatch()) {
        Route(false);
        return;
    }
    if (_view) ClosePanel();
    _view = LanguagePanelView::Create(viewParent);
    if (isFromSettings) {
        // The rows come first because InitializeLanguageItems makes the selected language current,
        // and the button and title texts fetched after it depend on that.
        InitializeLanguageItems(true);
        _view->closeButton->GameObject()->SetActive(true);
        OnClick(_view->closeButton, K::Callback<>([this] { OnCloseClicked(); }, "OnCloseClicked"), Localization::GetText("Close"));
        InitializeButtons(true);
        return;
    }
    if (auto sounds = Sounds()) {
        sounds->StopMusic(false);
        sounds->PlayMainMenuMusic();
    }
    InitializeLanguageItems(false);
    InitializeButtons(false);
}

float LanguagePanelViewController::ListHeight(std::size_t count) const {
    // Room for count rows and one more for the other-languages button, with 10 units above. For 3
    // languages this is 10 + 144 * 4 = 586: the rows start at -10, -154, -298 and -442, and the
    // last ends at -578 with its spacing of 8 below.
    return 10 + (_view->itemHeight + _view->spacing) * static_cast<float>(count + 1);
}

void LanguagePanelViewController::InitializeLanguageItems(bool isFromSettings) {
    if (!isFromSettings) LanguageHandler::ParseLangData();
    ForgetItems();
    std::vector<Language> recommended = LanguageHandler::AvailableLanguagesMain();
    // With nothing recommended EN is selected, and it gets a row if GetLanguage finds it.
    // Otherwise a stored id wins over the first recommended language.
    if (recommended.empty()) {
        if (auto english = LanguageHandler::GetLanguage("EN")) recommended.push_back(*english);
        _selectedLanguageId = "EN";
    } else {
        std::string stored = LanguageHandler::StoredLanguageId();
        _selectedLanguageId = stored.empty() ? recommended.front().id : stored;
    }
    LanguageHandler::SetLanguageById(_selectedLanguageId);
    // The current language is always among the rows shown first, marked, even when it is one of the
    // others: the player sees what they have before choosing.
    std::vector<Language> others = LanguageHandler::AvailableLanguagesOther();
    auto isSelected = [this](const Language& language) { return Cultures::EqualsIgnoreCase(language.id, _selectedLanguageId); };
    if (std::none_of(recommended.begin(), recommended.end(), isSelected)) {
        if (auto it = std::find_if(others.begin(), others.end(), isSelected); it != others.end()) {
            // The language is moved rather than copied, so it has one row. This has to happen
            // before the names are gathered below, because CollationOrder's results are used as
            // indexes into others.
            recommended.insert(recommended.begin(), *it);
            others.erase(it);
        }
    }

    const float step = _view->itemHeight + _view->spacing;
    _view->content->SetSizeDelta({0, ListHeight(recommended.size())});
    _view->content->SetPivot({0.5f, 0.5f});
    float y = -10;
    auto addItem = [&](const Language& language, float at) {
        auto item = _view->CreateItem("Language Button " + language.id, language.localName, at, false);
        item.id = language.id;
        item.toggle->SetEnabled(Cultures::EqualsIgnoreCase(language.id, _selectedLanguageId));
        // A copy for the callback, which outlives the local vectors that language refers to.
        std::string id = language.id;
        OnClick(item.button, K::Callback<>([this, id] { OnLanguageSelected(id); }, "OnLanguageSelected"));
        return item;
    };
    for (const auto& language : recommended) {
        _items.push_back(addItem(language, y));
        y -= step;
    }
    // y is not lowered after this button, so the first other language gets the button's own height
    // as its target. With 3 rows above, the button sits at -442 and the others expand to -442,
    // -586, -730 and so on.
    _otherLanguageItem = _view->CreateItem("Other Languages Button", Localization::GetText("OtherLanguages"), y, true);
    OnClick(_otherLanguageItem.button, K::Callback<>([this] { OnOtherLanguageButtonClick(); }, "OnOtherLanguageButtonClick"));

    // The others in the order of the chosen language's alphabet; expanded, they take the place of the
    // other-languages button (which goes) and the rows below it.
    std::vector<std::string> names;
    for (const auto& language : others) names.push_back(language.localName);
    const std::string culture = GameCultureHelper::GetCultureByGivenLanguage(_selectedLanguageId);
    for (std::size_t index : Cultures::CollationOrder(names, culture)) {
        // The other languages are made at the button's height, all on top of one another, and wait
        // there transparent until the expansion moves each to its targetY. If they caught taps
        // now, they would take those meant for the button beneath them.
        auto item = addItem(others[index], _otherLanguageItem.targetY);
        item.targetY = y;
        item.group->SetAlpha(0);
        SetCatches(item, false);
        _otherItems.push_back(item);
        y -= step;
    }
    _view->scrollRect->SetVerticalNormalizedPosition(0.5f);
    // Scrolling stays off while the list is folded; the end of the expansion turns it on.
    _view->scrollRect->SetVertical(false);
}

void LanguagePanelViewController::InitializeButtons(bool isFromSettings) {
    OnClick(_view->playButton, K::Callback<>([this, isFromSettings] { OnConfirmClicked(isFromSettings); }, "OnConfirmClicked"),
            Localization::GetText("Play"));
    _view->titleText->SetText(Localization::GetText("Language"));
    if (!isFromSettings) _view->closeButton->GameObject()->SetActive(false);
}

void LanguagePanelViewController::RefreshTexts() {
    // The language rows are left out because each shows its language's own name, whichever
    // language is current.
    if (!_view) return;
    _view->playButton->SetText(Localization::GetText("Play"));
    _view->titleText->SetText(Localization::GetText("Language"));
    if (_otherLanguageItem.text) _otherLanguageItem.text->SetText(Localization::GetText("OtherLanguages"));
    if (_view->closeButton->GameObject()->ActiveSelf()) _view->closeButton->SetText(Localization::GetText("Close"));
}

void LanguagePanelViewController::OnLanguageSelected(const std::string& languageId) {
    _selectedLanguageId = languageId;
    LanguageHandler::SetLanguageById(languageId);
    RefreshTexts();
}

void LanguagePanelViewController::OnOtherLanguageButtonClick() {
    // Expanded, the list is whole and the button is gone: nothing to fold back.
    if (!_view || !_isShortActive) return;
    if (auto sounds = Sounds()) sounds->PlayButtonPressSound();
    _isShortActive = false;
    if (_sequence.IsActive()) _sequence.Complete();
    _sequence = Engine::Tweens::Sequence();
    // The tweens below write through plain pointers into the view, so the sequence is linked to
    // the view's object, and ClosePanel also kills it before destroying that object.
    _sequence.SetLink(_view->GameObject());
    auto* content = _view->content;
    auto* scroll = _view->scrollRect;
    auto height = [content] { return content->SizeDelta().y; };
    auto setHeight = [content, scroll](float h) {
        content->SetSizeDelta({content->SizeDelta().x, h});
        scroll->SetVerticalNormalizedPosition(1);
    };
    SetCatches(_otherLanguageItem, false);
    _sequence.Insert(0, FadeGroup(_otherLanguageItem.group, 0, 0.2f).SetEase(Engine::Ease::OutQuad));
    const std::size_t n = _otherItems.size();
    // Every language has a row; the button's row is the first other language's.
    const std::size_t all = _items.size() + n;
    // The - 1 cancels the button's row that ListHeight adds. For 3 recommended and 5 other
    // languages it is ListHeight(7) = 1162, enough for eight rows. With no language at all the
    // height is 0.
    _sequence.Insert(0, Engine::Tweens::To(height, setHeight, all ? ListHeight(all - 1) : 0, 0.5f).SetEase(Engine::Ease::Linear));
    for (std::size_t i = 0; i < n; ++i) {
        auto& item = _otherItems[i];
        item.group->SetAlpha(0);
        { auto c = item.text->Color(); c.a = 0; item.text->SetColor(c); }
        // The starts are spread over 0.3 seconds: five rows begin at 0, 0.06, 0.12, 0.18 and 0.24,
        // and the last arrives at 0.44. Each start lies below 0.3 and each move takes 0.2, so the
        // height tween of 0.5 ends last and scrolling comes on when the rows are in place.
        float at = 0.3f / static_cast<float>(n) * static_cast<float>(i);
        auto* rect = item.rect;
        auto* text = item.text;
        _sequence.Insert(at, Engine::Tweens::To([rect] { return rect->AnchoredPosition().y; },
                                                [rect](float v) { rect->SetAnchoredPosition({rect->AnchoredPosition().x, v}); },
                                                item.targetY, 0.2f)
                                 .SetEase(Engine::Ease::OutQuad));
        _sequence.Insert(at, FadeGroup(item.group, 1, 0.2f).SetEase(Engine::Ease::InQuad));
        // The callback holds a copy because ForgetItems can clear _otherItems while the sequence
        // is still running, which would leave a reference dangling.
        LanguageItem copy = item;
        _sequence.Insert(at, Engine::Tweens::To([text] { return text->Color().a; }, [text](float v) { auto c = text->Color(); c.a = v; text->SetColor(c); }, 1.0f, 0.2f)
                                 .SetEase(Engine::Ease::InQuad)
                                 .OnComplete([copy]() mutable { SetCatches(copy, true); }));
    }
    _sequence.OnComplete([scroll] { scroll->SetVertical(true); });
}

void LanguagePanelViewController::OnConfirmClicked(bool isFromSettings) {
    if (_selectedLanguageId.empty()) return;
    SetLanguageConfig(_selectedLanguageId);
    // Cleared on both paths, also when the language confirmed is the one already stored.
    PersistentDataService::SetBool("IsLevelUnfinished", false);
    if (isFromSettings) {
        ContextExtensions::SendEvent(this, std::make_shared<CloseSettingsPanelSignal>());
        // The menu is reloaded so that every text and the dictionary follow the new language.
        Scenes()->LoadMenuFromAdminPanel();
    } else {
        Route(true);
    }
    // The view is not destroyed here, only its rows are forgotten. The flag goes back to true so
    // that a list built later can be expanded.
    ForgetItems();
    _isShortActive = true;
}

void LanguagePanelViewController::OnCloseClicked() {
    // Undoes the switches made by tapping rows, which took effect at once.
    LanguageHandler::SetLanguageById(LanguageHandler::StoredLanguageId());
    ForgetItems();
    _isShortActive = true;
    ClosePanel();
}

void LanguagePanelViewController::ClosePanel() {
    if (_sequence.IsActive()) _sequence.Kill();
    // The view may already have been destroyed with its scene while the pointer is still set,
    // hence the IsAlive test before its object is reached.
    if (_view && Engine::IsAlive(_view)) Engine::Destroy(_view->GameObject());
    _view = nullptr;
    ForgetItems();
}

void LanguagePanelViewController::ForgetItems() {
    _items.clear();
    _otherItems.clear();
    _otherLanguageItem = {};
}

bool LanguagePanelViewController::CheckIfThereIsMatch() {
    DeviceLocation location = DeviceLocation::Current();
    if (!location.isIPBased) return false;
    const Country* country = LanguageHandler::GetCountryFromLocationData(location);
    if (!country || country->speakingLangIds.empty()) return false;
    const auto& all = LanguageHandler::AvailableLanguagesAll();
    // The ids are tried in the country's order, and the first that is both available and the
    // device's language wins. For a country listing de, fr and it and a device in French, de fails
    // the device test, fr is applied and _selectedLanguageId becomes FR. Without a match nothing
    // is changed.
    for (const auto& id : country->speakingLangIds) {
        bool available = std::any_of(all.begin(), all.end(), [&](const Language& l) { return Cultures::EqualsIgnoreCase(l.id, id); });
        if (available && LanguageHandler::IsSystemLanguageMatch(Engine::Application::Language(), id)) {
            SetLanguageConfig(id);
            _selectedLanguageId = Cultures::ToUpperInvariant(id);
            return true;
        }
    }
    return false;
}

void LanguagePanelViewController::SetLanguageConfig(const std::string& languageId) {
    // The signal is sent from the callback and not straight after the call, so ApplyLanguageConfig
    // decides when the dictionary is asked for.
    ApplyLanguageConfig(languageId, [this] { ContextExtensions::SendEvent(this, std::make_shared<LoadDictionarySignal>()); });
}

// ---- Scene ----

void LanguageInstaller::Install(K::Context& context) {
    // Nothing here asks for the controller, so it has to be made along with the context; made on
    // demand, it would not get to open the panel at first start.
    context.Register<LanguagePanelViewController>().FromNew().ToSelf().NonLazy();
}

namespace LanguageSelectionScene {

void Build() {
    if (!Engine::Templates::Exists(ContextTemplate))
        Engine::Templates::Register(ContextTemplate, [](Engine::GameObject& root) {
            root.AddComponent<K::Context>()->AddInstaller(K::ClassTypeReference::Of<LanguageInstaller>());
        });
    Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    if (!Engine::EventSystem::Current()) Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    auto* holder = Engine::GameObject::Create("LanguageSelectionScene");
    // The holder is inactive while the creator is added, so the creator does not wake before its
    // prefab and bound context are set. Activating the holder as the last step starts it with both
    // in place.
    holder->SetActive(false);
    auto* creator = holder->AddComponent<K::SceneContextCreator>();
    creator->contextPrefab = Engine::Templates::Get(ContextTemplate);
    creator->boundContext = K::BoundContext::Project;
    holder->SetActive(true);
}

}  // namespace LanguageSelectionScene

// Type descriptions of LanguagePanelViewController.h.
LEXORA_TYPE(LanguagePanelViewController, "LanguagePanelViewController") {}
LEXORA_TYPE(LanguageInstaller, "LanguageInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
