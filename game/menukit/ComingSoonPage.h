// The menu's page for what is not built yet, shared with the features that are still stand-ins (they
// open it through ComingSoonFeaturePage); the menu builds its view (MainMenuTemplates.cpp).
#pragma once

#include <functional>
#include <string>

#include "architecture/Lifecycle.h"
#include "architecture/view/ViewController.h"
#include "game/ui/widgets/PlainViewController.h"
#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"

class BaseButtonView;
class QuenorTMP;

// The page of a feature that is not built yet: its title and an honest "coming soon"; a page opened
// from the home page (no tab of its own to leave it by) shows its close button.
class ComingSoonPageView : public Engine::Component {
public:
    QuenorTMP* title = nullptr;
    QuenorTMP* message = nullptr;
    BaseButtonView* closeButton = nullptr;
};

// The honest "coming soon" page of a home-page feature that is not built yet, with a close button
// and an action run on closing.
class ComingSoonPageController : public PlainViewController<ComingSoonPageView>,
                                 public Quenor::Kelvar::IInitializable,
                                 public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(ComingSoonPageController)

public:
    void Initialize() override;
    void Build() override;
    void Dismiss() override;

    void Show(const std::string& titleKey);
    // A feature's page over the home page; `onClosed` runs once when it closes or another page replaces it.
    void ShowFeature(const std::string& titleKey, std::function<void(ComingSoonPageController&)> onClosed);
    void Hide();
    const std::string& ShownTitleKey() const { return _titleKey; }

private:
    void OnCloseClicked();
    void RunClosedAction();

    std::string _titleKey;
    bool _feature = false;
    std::function<void(ComingSoonPageController&)> _onClosed;
};

LEXORA_DECLARE_TYPE(ComingSoonPageView);
LEXORA_DECLARE_TYPE(ComingSoonPageController);
