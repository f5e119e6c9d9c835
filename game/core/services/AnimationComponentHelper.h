// Shared references to the live views of the loaded scene, for the animators and tutorials. Each view's
// controller writes it here when it is built and forgets it when it is dismissed with its scene.
#pragma once

#include <memory>

#include "engine/core/TypeDeclare.h"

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

    // Clears a slot that still holds `view` (a later scene's view may have taken it meanwhile).
    template <class T> static void Forget(T*& slot, const T* view) {
        if (slot == view) slot = nullptr;
    }
};

class TutorialComponentHelper {
public:
    IBoardView* boardView = nullptr;
    IUIButtonView* uiButtonView = nullptr;
};

LEXORA_DECLARE_TYPE(AnimationComponentHelper);
LEXORA_DECLARE_TYPE(TutorialComponentHelper);
