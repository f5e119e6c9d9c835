/*
 * Switches the home page between its two play buttons, lays out its two feature columns and
 * registers the types of MenuViews.h. The two methods are independent: one shows one play button
 * and moves both columns to the matching height, the other arranges the buttons inside them. Both
 * skip widgets that are null, so a partly filled view can be used.
 */
#include "game/menu/MenuViews.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "game/menukit/MenuButtonWidgets.h"
#include "engine/core/TypeRegistry.h"

// Exactly one of the two play buttons is left active, and the stored flag makes PlayButton()
// return that one. A pointer fetched before a switch may therefore be the hidden button. With true
// the columns go to y 155, with false to y 135; their x stays.
void MenuUIButtonView::SetUseLargeDailyButton(bool useLarge) {
    _useLargeDailyButton = useLarge;
    if (mainPlayButton) mainPlayButton->GameObject()->SetActive(!useLarge);
    if (shrunkenPlayButton) shrunkenPlayButton->GameObject()->SetActive(useLarge);
    const float y = useLarge ? 155.0f : 135.0f;
    for (Engine::RectTransform* area : {featureSpawnAreaLeft, featureSpawnAreaRight})
        if (area) area->SetAnchoredPosition({area->AnchoredPosition().x, y});
}

// Call it again after adding buttons, since it leaves the groups disabled.
void MenuUIButtonView::ForceUpdateLayoutGroups() {
    // The columns are laid out once; afterwards animations may move the buttons freely.
    for (Engine::LayoutGroup* group : {featureLayoutGroupLeft, featureLayoutGroupRight})
        if (group) group->SetEnabled(true);
    // The groups must be enabled by now, as an earlier call switched them off.
    for (Engine::RectTransform* area : {featureSpawnAreaLeft, featureSpawnAreaRight})
        if (area) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(area);
    for (Engine::LayoutGroup* group : {featureLayoutGroupLeft, featureLayoutGroupRight})
        if (group) group->SetEnabled(false);
}

// Type descriptions of MenuViews.h.
LEXORA_TYPE(TexturedBackground, "TexturedBackground") { t.Base<Engine::Component>(); }
LEXORA_TYPE(IMainMenuBackgroundView, "IMainMenuBackgroundView") { t.NoFactory(); }
LEXORA_TYPE(MainMenuBackgroundView, "MainMenuBackgroundView") { t.Base<Engine::Component>().Interface<IMainMenuBackgroundView>(); }
LEXORA_TYPE(IMenuUIButtonView, "IMenuUIButtonView") { t.NoFactory(); }
LEXORA_TYPE(MenuUIButtonView, "MenuUIButtonView") { t.Base<Engine::Component>().Interface<IMenuUIButtonView>(); }
LEXORA_TYPE(INavigationBarView, "INavigationBarView") { t.NoFactory(); }
LEXORA_TYPE(NavigationBarView, "NavigationBarView") { t.Base<Engine::Component>().Interface<INavigationBarView>(); }
LEXORA_TYPE(MenuUIButtonViewFactory, "MenuUIButtonViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<IMenuUIButtonView>>(); }
LEXORA_TYPE(NavigationBarViewFactory, "NavigationBarViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<INavigationBarView>>(); }
LEXORA_TYPE(MainMenuBackgroundViewFactory, "MainMenuBackgroundViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<IMainMenuBackgroundView>>();
}
LEXORA_TYPE(ComingSoonPageViewFactory, "ComingSoonPageViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<ComingSoonPageView>>(); }
