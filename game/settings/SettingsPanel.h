// The settings panel of the main menu: the three switches, restore purchases, support mail with its
// diagnostic lines, privacy, language, account deletion and redeem codes. The controller lives in
// the project's settings sub-context for the whole run; the view is made at each opening from its
// template and destroyed when it has closed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "architecture/Factory.h"
#include "architecture/Injection.h"
#include "architecture/Installer.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/ViewController.h"
#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "framework/support/HelpCenterTypes.h"
#include "game/achievements/GameCenterManager.h"
#include "game/core/language/LanguageManager.h"
#include "game/core/services/ISceneManager.h"
#include "game/settings/RedeemCodeHandler.h"
#include "game/settings/SettingsController.h"
#include "game/ui/widgets/InfoBox.h"
#include "game/ui/widgets/PlainViewController.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
}  // namespace Engine
class BaseButtonView;
class CloseSettingsPanelSignal;
class DeleteAccountPopupView;
class QuenorTMP;
class RedeemCodePopupView;
class SettingsButtonClicked;
class ToggleButtonAnimationBehaviour;

// What the controller knows of the page. It goes through this interface for everything except
// notices, which need the concrete view's game object. Texts, switch visuals and popups are tested
// for null by the controller, so an implementation may lack them.
class ISettingsPanelView {
public:
    virtual ~ISettingsPanelView() = default;
    virtual BaseButtonView* SoundButton() const = 0;
    virtual BaseButtonView* MusicButton() const = 0;
    virtual BaseButtonView* VibrationButton() const = 0;
    virtual ToggleButtonAnimationBehaviour* soundButtonAnimationBehaviour() const = 0;
    virtual ToggleButtonAnimationBehaviour* musicButtonAnimationBehaviour() const = 0;
    virtual ToggleButtonAnimationBehaviour* vibrationButtonAnimationBehaviour() const = 0;
    virtual BaseButtonView* restorePurchaseButton() const = 0;
    virtual BaseButtonView* redeemCodeButton() const = 0;
    virtual BaseButtonView* supportButton() const = 0;
    virtual BaseButtonView* languageButton() const = 0;
    virtual QuenorTMP* versionText() const = 0;
    virtual QuenorTMP* titleText() const = 0;
    virtual QuenorTMP* selectedLanguageText() const = 0;
    virtual RedeemCodePopupView* redeemCodePopupView() const = 0;
    virtual BaseButtonView* DeleteAccountButton() const = 0;
    virtual BaseButtonView* PrivacyButton() const = 0;
    virtual DeleteAccountPopupView* deleteAccountPopupView() const = 0;
    // The page fading in, and out before `onComplete`.
    virtual void PlayOpen() = 0;
    // The controller waits for `onComplete` to close the view and clear its closing state, so an
    // implementation has to call it even when it has nothing to animate.
    virtual void PlayClose(std::function<void()> onComplete) = 0;
};

// The page as a component: it holds pointers to its parts, hands them out and plays the fades. It
// decides nothing about what a row does.
class SettingsPanelView : public Engine::Component, public ISettingsPanelView {
public:
    // These pointers are public because the template builder in SettingsTemplates.cpp fills them
    // from outside; they are null until it has run.
    BaseButtonView* _soundButton = nullptr;
    BaseButtonView* _musicButton = nullptr;
    BaseButtonView* _vibrationButton = nullptr;
    ToggleButtonAnimationBehaviour* _soundToggle = nullptr;
    ToggleButtonAnimationBehaviour* _musicToggle = nullptr;
    ToggleButtonAnimationBehaviour* _vibrationToggle = nullptr;
    BaseButtonView* _restorePurchaseButton = nullptr;
    BaseButtonView* _redeemCodeButton = nullptr;
    BaseButtonView* _supportButton = nullptr;
    BaseButtonView* _languageButton = nullptr;
    QuenorTMP* _versionText = nullptr;
    QuenorTMP* _titleText = nullptr;
    QuenorTMP* _selectedLanguageText = nullptr;
    RedeemCodePopupView* _redeemCodePopupView = nullptr;
    BaseButtonView* _deleteAccountButton = nullptr;
    BaseButtonView* _privacyButton = nullptr;
    DeleteAccountPopupView* _deleteAccountPopupView = nullptr;
    // Sits on the page's root, so its alpha fades the rows and the popups together.
    Engine::CanvasGroup* _canvasGroup = nullptr;

    BaseButtonView* SoundButton() const override { return _soundButton; }
    BaseButtonView* MusicButton() const override { return _musicButton; }
    BaseButtonView* VibrationButton() const override { return _vibrationButton; }
    ToggleButtonAnimationBehaviour* soundButtonAnimationBehaviour() const override { return _soundToggle; }
    ToggleButtonAnimationBehaviour* musicButtonAnimationBehaviour() const override { return _musicToggle; }
    ToggleButtonAnimationBehaviour* vibrationButtonAnimationBehaviour() const override { return _vibrationToggle; }
    BaseButtonView* restorePurchaseButton() const override { return _restorePurchaseButton; }
    BaseButtonView* redeemCodeButton() const override { return _redeemCodeButton; }
    BaseButtonView* supportButton() const override { return _supportButton; }
    BaseButtonView* languageButton() const override { return _languageButton; }
    QuenorTMP* versionText() const override { return _versionText; }
    QuenorTMP* titleText() const override { return _titleText; }
    QuenorTMP* selectedLanguageText() const override { return _selectedLanguageText; }
    RedeemCodePopupView* redeemCodePopupView() const override { return _redeemCodePopupView; }
    BaseButtonView* DeleteAccountButton() const override { return _deleteAccountButton; }
    BaseButtonView* PrivacyButton() const override { return _privacyButton; }
    DeleteAccountPopupView* deleteAccountPopupView() const override { return _deleteAccountPopupView; }
    void PlayOpen() override;
    void PlayClose(std::function<void()> onComplete) override;
    // Stops a running fade, which would otherwise go on writing to a canvas group that is being
    // destroyed.
    void OnDestroy() override { _animation.Kill(); }

private:
    // The one running fade, in or out; starting either kills the other.
    Engine::Sequence _animation;
};

// Runs the page for as long as the settings context lives, while views come and go under it. What
// must outlast one page, such as the signal subscriptions and the address failure handler, is
// therefore kept here and not in the view.
class SettingsPanelViewController : public PlainViewController<ISettingsPanelView>,
                                    public Quenor::Kelvar::IInitializable,
                                    public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(SettingsPanelViewController)

public:
    ~SettingsPanelViewController() override;
    void Initialize() override;
    void Dismiss() override;
    void Build() override;

    // Answers the menu's settings button; safe to call for a page that is open or still closing.
    void OpenPanel(SettingsButtonClicked& signal);
    // Starts the close and returns at once: `view` stays set until the fade has ended.
    void ClosePanel();
    void InitializeButtons();
    // Copies the stored switch states onto the page; does nothing without a view or a switches'
    // controller.
    void SetButtonVisuals();
    void OnSupportButtonClicked();
    void OnRestorePurchaseClicked();
    void OnRedeemCodeButtonClicked();
    // Takes the text AcceptedReply lets through and ends in either an error in the popup or a
    // reward and the success panel.
    void HandleRedeemCode(const std::string& reply);
    // Closes the popup, then the page, and then has the menu loaded again.
    void OnSuccessOkClicked();
    // An address row (support, privacy): its address handed to the desktop, or, when a notice
    // offers it, copied.
    void OnAddressRowClicked(BaseButtonView* row, const std::function<void()>& open);
    // The one notice box of the panel, next to `row`; the box shown, if any.
    void ShowNotice(BaseButtonView* row, const std::string& text);
    InfoBoxLarge* ShownNotice() const { return _notice; }
    // The address part of a mail or web address ("mailto:a@b?subject=…" gives "a@b").
    static std::string CopyableAddress(const std::string& url);

    // The support mail's diagnostic lines, in their order.
    std::vector<Quenor::Ostrel::MailInfo> SupportLines();

private:
    // Follows the close signal by reference to this method; Initialize and Dismiss must name the
    // same one, or the subscription would stay.
    void OnCloseSettingsPanel(CloseSettingsPanelSignal& signal);
    // Called by the failure handler for the address the last tapped row tried to open.
    void OnAddressNotOpened(const std::string& url);
    // Gives the shown box back to its pool; harmless when none is shown.
    void ReturnNotice();

    // These services are filled in by injection, as marked in the type description; calls on them
    // are made only after a null test.
    std::shared_ptr<SettingsController> _settingsController;
    std::shared_ptr<RedeemCodeHandler> _redeemCodeHandler;
    std::shared_ptr<ISceneManager> _sceneManager;
    std::shared_ptr<InfoBoxSmallPool> _infoBoxSmallPool;
    std::shared_ptr<InfoBoxLargePool> _infoBoxLargePool;
    std::shared_ptr<ILanguageManager> _languageManager;
    std::shared_ptr<GameCenterManager> _gameCenterManager;
    // A sign of life for callbacks: they keep a weak_ptr and do nothing once it no longer locks,
    // which happens when the controller is destroyed. They test the lock and not the value, so a
    // callback that kept a shared_ptr would defeat it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    // True between Initialize and Dismiss, so that signals are unfollowed once.
    bool _following = false;
    // True from the start of the fade out until the view is closed or brought back; `view` is
    // still set during that time.
    bool _closing = false;
    // Borrowed from the large box pool, not owned; null when no notice is up.
    InfoBoxLarge* _notice = nullptr;
    // The row whose address the desktop was last asked to open, and the address a notice offers to copy.
    BaseButtonView* _addressRow = nullptr;
    std::string _offeredAddress;
};

// Makes page copies from the template and destroys them again. It joins the typed object factory
// to the view source interface through which a controller gets its view.
class SettingsPanelViewFactory : public Quenor::Kelvar::ObjectFactory<SettingsPanelView>,
                                 public Quenor::Kelvar::IViewSource<ISettingsPanelView> {
public:
    // A null parent is allowed. This overload would hide the base class's Spawn functions, which
    // the using line below keeps reachable.
    ISettingsPanelView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(ISettingsPanelView* view) override;
    using Quenor::Kelvar::ObjectFactory<SettingsPanelView>::Spawn;
};

// The part of the settings context's setup that needs a scene object: it registers the view
// factory with the template it carries. The plain services are registered by SettingsInstaller.
class SettingsMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    // The template to copy from, not a page on screen.
    SettingsPanelView* _settingsPanelView = nullptr;
    void Install(Quenor::Kelvar::Context& context) override;
};

LEXORA_DECLARE_TYPE(ISettingsPanelView);
LEXORA_DECLARE_TYPE(SettingsPanelView);
LEXORA_DECLARE_TYPE(SettingsPanelViewController);
LEXORA_DECLARE_TYPE(SettingsPanelViewFactory);
LEXORA_DECLARE_TYPE(SettingsMonoInstaller);

namespace SettingsTemplates {
// The names under which Register stores the two templates; the context's template looks up the
// panel's by name, so both must stay in step with it.
constexpr const char* Context = "Shell/SettingsContext";
constexpr const char* PanelView = "Settings/SettingsPanelView";
// The panel's template and the settings context's.
void Register();
}  // namespace SettingsTemplates
