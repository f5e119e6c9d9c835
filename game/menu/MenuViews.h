// The main menu's views: the background, the home page (play button, counters, feature slots) and the
// navigation bar; the page shown for features that are not built yet is in game/menukit. Their templates are built
// in code (MainMenuTemplates.cpp); controllers see them through the interfaces.
#pragma once

#include <string>
#include <vector>

#include "architecture/Factory.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeDeclare.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/RectTransform.h"
#include "game/menukit/ComingSoonPage.h"
#include "game/menukit/MenuViewFactory.h"

namespace Engine {
// Only pointers to these types are used here, so declaring them is enough; code that calls into
// them has to include their headers.
class CanvasGroup;
class Graphic;
class Image;
class LayoutGroup;
}  // namespace Engine
class BaseButtonView;
class CurrencyHolderView;
class MenuFeatureButton;
class NavigationBarButtonView;
class PlayButtonView;
class QuenorTMP;

// The backdrop of the menu: a tinted background and a texture over it.
class TexturedBackground : public Engine::Component {
public:
    // The three pointers stay null until the object that builds the view sets them, and the
    // getters pass them on unchecked.
    Engine::CanvasGroup* canvasGroup = nullptr;
    Engine::Image* background = nullptr;
    Engine::Graphic* texture = nullptr;
    // Inside the class the plain name CanvasGroup now means this method, so the type has to be
    // written with its namespace.
    Engine::CanvasGroup* CanvasGroup() const { return canvasGroup; }
    Engine::Image* Background() const { return background; }
    Engine::Graphic* Texture() const { return texture; }
};

class IMainMenuBackgroundView {
public:
    // Deleting a view through the interface needs this to run the destructor of the concrete
    // class.
    virtual ~IMainMenuBackgroundView() = default;
    virtual TexturedBackground* Background() const = 0;
};

// Joins two roles: as a component it sits on a game object, and through the interface it hands out
// just the backdrop.
class MainMenuBackgroundView : public Engine::Component, public IMainMenuBackgroundView {
public:
    TexturedBackground* background = nullptr;
    TexturedBackground* Background() const override { return background; }
};

// What a controller may use of the home page. The getters return plain pointers that can be null,
// and none of them passes ownership.
class IMenuUIButtonView {
public:
    virtual ~IMenuUIButtonView() = default;
    // Ask again after SetUseLargeDailyButton, because the answer changes with the mode.
    virtual PlayButtonView* PlayButton() const = 0;
    virtual CurrencyHolderView* CoinHolder() const = 0;
    virtual CurrencyHolderView* RubyHolder() const = 0;
    virtual Engine::CanvasGroup* ButtonsCanvasGroup() const = 0;
    virtual Engine::RectTransform* FeatureSpawnAreaFree() const = 0;
    virtual Engine::RectTransform* FeatureSpawnAreaLeft() const = 0;
    virtual Engine::RectTransform* FeatureSpawnAreaRight() const = 0;
    virtual Engine::RectTransform* InfoBoxSpawnArea() const = 0;
    // Refers to the view's own list, so a later SetFeatureButtons changes what the caller sees and
    // invalidates its iterators.
    virtual const std::vector<MenuFeatureButton*>& FeatureButtons() const = 0;
    // Replaces the whole list rather than adding to it. It only records the buttons and does not
    // place them in the spawn areas.
    virtual void SetFeatureButtons(std::vector<MenuFeatureButton*> buttons) = 0;
    virtual void SetUseLargeDailyButton(bool useLarge) = 0;
    // Needed whenever the content of the left or right column has changed, because the columns do
    // not arrange themselves between calls.
    virtual void ForceUpdateLayoutGroups() = 0;
    // The click surfaces of the two counters (the counter widget itself only shows the amount).
    virtual BaseButtonView* CoinHolderButton() const = 0;
    virtual BaseButtonView* RubyHolderButton() const = 0;
    // The interface is not a component itself, so this is the way from it to the object that
    // carries the view.
    virtual Engine::GameObject* ViewObject() = 0;
};

// The public fields are filled from outside, while the mode and the button list are private
// because they change through methods.
class MenuUIButtonView : public Engine::Component, public IMenuUIButtonView {
public:
    // Alternatives for the same place: SetUseLargeDailyButton activates one and deactivates the
    // other.
    PlayButtonView* mainPlayButton = nullptr;
    PlayButtonView* shrunkenPlayButton = nullptr;
    CurrencyHolderView* coinHolderButton = nullptr;
    CurrencyHolderView* rubyHolderButton = nullptr;
    Engine::CanvasGroup* buttonCanvasGroup = nullptr;
    // Unlike the left and right areas, this one has no layout group here and is not moved when the
    // play button changes.
    Engine::RectTransform* featureSpawnAreaFree = nullptr;
    Engine::RectTransform* featureSpawnAreaLeft = nullptr;
    Engine::RectTransform* featureSpawnAreaRight = nullptr;
    // Enabled just for the duration of ForceUpdateLayoutGroups, so that animated buttons are not
    // pulled back to their slots.
    Engine::LayoutGroup* featureLayoutGroupLeft = nullptr;
    Engine::LayoutGroup* featureLayoutGroupRight = nullptr;
    Engine::RectTransform* infoBoxSpawnArea = nullptr;
    // Kept apart from the counter fields above: a click handler belongs on these, an amount on
    // those.
    BaseButtonView* coinHolderClick = nullptr;
    BaseButtonView* rubyHolderClick = nullptr;

    // Chosen by the flag alone, with no fallback: when the flag is true and shrunkenPlayButton is
    // unset, the result is null even if mainPlayButton exists.
    PlayButtonView* PlayButton() const override { return _useLargeDailyButton ? shrunkenPlayButton : mainPlayButton; }
    CurrencyHolderView* CoinHolder() const override { return coinHolderButton; }
    CurrencyHolderView* RubyHolder() const override { return rubyHolderButton; }
    Engine::CanvasGroup* ButtonsCanvasGroup() const override { return buttonCanvasGroup; }
    Engine::RectTransform* FeatureSpawnAreaFree() const override { return featureSpawnAreaFree; }
    Engine::RectTransform* FeatureSpawnAreaLeft() const override { return featureSpawnAreaLeft; }
    Engine::RectTransform* FeatureSpawnAreaRight() const override { return featureSpawnAreaRight; }
    Engine::RectTransform* InfoBoxSpawnArea() const override { return infoBoxSpawnArea; }
    const std::vector<MenuFeatureButton*>& FeatureButtons() const override { return _featureButtons; }
    // The parameter is already the caller's copy, so moving it avoids copying the vector a second
    // time.
    void SetFeatureButtons(std::vector<MenuFeatureButton*> buttons) override { _featureButtons = std::move(buttons); }
    void SetUseLargeDailyButton(bool useLarge) override;
    void ForceUpdateLayoutGroups() override;
    BaseButtonView* CoinHolderButton() const override { return coinHolderClick; }
    BaseButtonView* RubyHolderButton() const override { return rubyHolderClick; }
    Engine::GameObject* ViewObject() override { return GameObject(); }
    // Not part of the interface, so it can be read only through the concrete class.
    bool UseLargeDailyButton() const { return _useLargeDailyButton; }

private:
    // Starting at false makes PlayButton() return the main button, but the active states and
    // column heights are first set when SetUseLargeDailyButton runs.
    bool _useLargeDailyButton = false;
    std::vector<MenuFeatureButton*> _featureButtons;
};

// Gives access to the bar's buttons, selection marker and colours. It holds no notion of which
// button is selected; that is left to the code using it.
class INavigationBarView {
public:
    virtual ~INavigationBarView() = default;
    virtual NavigationBarButtonView* HomeButton() const = 0;
    virtual NavigationBarButtonView* MuseumButton() const = 0;
    virtual NavigationBarButtonView* ShopButton() const = 0;
    virtual NavigationBarButtonView* SettingsButton() const = 0;
    virtual NavigationBarButtonView* ProfileButton() const = 0;
    virtual Engine::RectTransform* SelectionHex() const = 0;
    virtual Engine::RectTransform* SelectedImageHolder() const = 0;
    virtual Engine::Color SelectedColor() const = 0;
    virtual Engine::Color UnselectedColor() const = 0;
    virtual Engine::CanvasGroup* CanvasGroup() const = 0;
    virtual Engine::RectTransform* RectTransform() const = 0;
    virtual Engine::GameObject* ViewObject() = 0;
};

// A plain holder of references with no logic of its own; apart from the two methods that go
// through the game object, the getters return stored fields.
class NavigationBarView : public Engine::Component, public INavigationBarView {
public:
    NavigationBarButtonView* _homeButton = nullptr;
    NavigationBarButtonView* _museumButton = nullptr;
    NavigationBarButtonView* _shopButton = nullptr;
    NavigationBarButtonView* _settingsButton = nullptr;
    NavigationBarButtonView* _profileButton = nullptr;
    Engine::RectTransform* _selectionHex = nullptr;
    Engine::RectTransform* _selectedImageHolder = nullptr;
    // Both colours default to white, so selected and unselected buttons cannot be told apart by
    // colour until they are assigned.
    Engine::Color selectedColor = Engine::Color::White();
    Engine::Color unselectedColor = Engine::Color::White();
    Engine::CanvasGroup* canvasGroup = nullptr;

    NavigationBarButtonView* HomeButton() const override { return _homeButton; }
    NavigationBarButtonView* MuseumButton() const override { return _museumButton; }
    NavigationBarButtonView* ShopButton() const override { return _shopButton; }
    NavigationBarButtonView* SettingsButton() const override { return _settingsButton; }
    NavigationBarButtonView* ProfileButton() const override { return _profileButton; }
    Engine::RectTransform* SelectionHex() const override { return _selectionHex; }
    Engine::RectTransform* SelectedImageHolder() const override { return _selectedImageHolder; }
    Engine::Color SelectedColor() const override { return selectedColor; }
    Engine::Color UnselectedColor() const override { return unselectedColor; }
    Engine::CanvasGroup* CanvasGroup() const override { return canvasGroup; }
    // Looked up from the game object on each call instead of being stored, so no field has to be
    // filled for it. The namespace is needed because the bare name means this method.
    Engine::RectTransform* RectTransform() const override { return Engine::RectTransform::Ensure(GameObject()); }
    Engine::GameObject* ViewObject() override { return GameObject(); }
};

// The first argument is the component class, the second the type it is offered as. The second must
// agree with the IViewSource registered for the factory in MenuViews.cpp.
class MenuUIButtonViewFactory : public MenuViewFactory<MenuUIButtonView, IMenuUIButtonView> {};
class NavigationBarViewFactory : public MenuViewFactory<NavigationBarView, INavigationBarView> {};
class MainMenuBackgroundViewFactory : public MenuViewFactory<MainMenuBackgroundView, IMainMenuBackgroundView> {};
// This page has no separate interface, so the concrete class stands in both places.
class ComingSoonPageViewFactory : public MenuViewFactory<ComingSoonPageView, ComingSoonPageView> {};

// Each type declared here has its LEXORA_TYPE description in MenuViews.cpp; a new view or factory
// needs an entry in both.
LEXORA_DECLARE_TYPE(TexturedBackground);
LEXORA_DECLARE_TYPE(IMainMenuBackgroundView);
LEXORA_DECLARE_TYPE(MainMenuBackgroundView);
LEXORA_DECLARE_TYPE(IMenuUIButtonView);
LEXORA_DECLARE_TYPE(MenuUIButtonView);
LEXORA_DECLARE_TYPE(INavigationBarView);
LEXORA_DECLARE_TYPE(NavigationBarView);
LEXORA_DECLARE_TYPE(MenuUIButtonViewFactory);
LEXORA_DECLARE_TYPE(NavigationBarViewFactory);
LEXORA_DECLARE_TYPE(MainMenuBackgroundViewFactory);
LEXORA_DECLARE_TYPE(ComingSoonPageViewFactory);
