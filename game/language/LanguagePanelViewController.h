// The language panel: at first start in the scene "LanguageSelection" (unless the country and the
// device agree on a language, which is then applied silently) and later from the settings.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "architecture/Installer.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/language/LanguagePanelView.h"

class ISceneManager;
class LanguagePanelSignal;
class SoundManager;

class LanguagePanelViewController : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
public:
    ~LanguagePanelViewController() override;

    void Initialize() override;
    void Dismiss() override;

    void HandleLanguagePanelSignal(LanguagePanelSignal& signal);
    void OpenLanguagePanel(bool isFromSettings);
    void OnLanguageSelected(const std::string& languageId);
    void OnOtherLanguageButtonClick();
    void OnConfirmClicked(bool isFromSettings);
    void OnCloseClicked();
    void ClosePanel();

    bool CheckIfThereIsMatch();
    void SetLanguageConfig(const std::string& languageId);

    LanguagePanelView* View() const { return _view; }
    const std::string& SelectedLanguageId() const { return _selectedLanguageId; }
    bool IsShortActive() const { return _isShortActive; }
    const std::vector<LanguageItem>& Items() const { return _items; }
    const std::vector<LanguageItem>& OtherItems() const { return _otherItems; }
    const LanguageItem& OtherLanguageItem() const { return _otherLanguageItem; }

    // Where the view is created (a top-level object when none).
    Engine::GameObject* viewParent = nullptr;
    // Seams for tests: the scene manager and the sound manager, else resolved from the context.
    std::function<std::shared_ptr<ISceneManager>()> sceneManager;
    std::function<std::shared_ptr<SoundManager>()> soundManager;

private:
    void Route(bool panelOpened);
    void InitializeLanguageItems(bool isFromSettings);
    void InitializeButtons(bool isFromSettings);
    void RefreshTexts();
    void ForgetItems();
    float ListHeight(std::size_t count) const;
    std::shared_ptr<ISceneManager> Scenes();
    std::shared_ptr<SoundManager> Sounds();

    LanguagePanelView* _view = nullptr;
    std::string _selectedLanguageId;
    bool _isShortActive = true;
    bool _following = false;
    std::vector<LanguageItem> _items;        // the recommended languages
    std::vector<LanguageItem> _otherItems;   // the others, sorted by their own names
    LanguageItem _otherLanguageItem;
    Engine::Sequence _sequence;
};

class LanguageInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

namespace LanguageSelectionScene {
inline constexpr const char* Name = "LanguageSelection";
inline constexpr const char* ContextTemplate = "LanguageSelection/SceneContext";
void Build();
}  // namespace LanguageSelectionScene

LEXORA_DECLARE_TYPE(LanguagePanelViewController);
LEXORA_DECLARE_TYPE(LanguageInstaller);
