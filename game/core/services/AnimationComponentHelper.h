// Shared references to the live views of the loaded scene, for the animators and tutorials. Each view
// writes itself here when it is built; a reference goes stale when its scene unloads.
#pragma once

#include <memory>

#include "engine/core/TypeRegistry.h"

class IHUDView;
class IUIButtonView;
class IBoardView;
class IGameplayBackgroundView;
class IMainMenuBackgroundView;
class IMenuPaintingView;
class IMenuUIButtonView;
class INavigationBarView;
class IShopView;
class CurrencyHolderView;

class AnimationComponentHelper {
public:
    IHUDView* hudView = nullptr;
    IUIButtonView* uiButtonView = nullptr;
    IBoardView* boardView = nullptr;
    IGameplayBackgroundView* gameplayBackgroundView = nullptr;
    IMainMenuBackgroundView* menuBackgroundView = nullptr;
    IMenuPaintingView* menuPaintingView = nullptr;
    IMenuUIButtonView* menuUIButtonView = nullptr;
    INavigationBarView* navigationBarView = nullptr;
    CurrencyHolderView* currentPageCoinHolderButton = nullptr;
    CurrencyHolderView* currentPageRubyHolderButton = nullptr;
    IShopView* shopView = nullptr;
    int LevelHintBoughtCount = 0;
};

class TutorialComponentHelper {
public:
    IBoardView* boardView = nullptr;
    IUIButtonView* uiButtonView = nullptr;
};

LEXORA_TYPE(AnimationComponentHelper, "AnimationComponentHelper") {}
LEXORA_TYPE(TutorialComponentHelper, "TutorialComponentHelper") {}
