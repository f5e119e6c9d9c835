// The daily puzzle introduction: three steps (a word of letter tiles, the calendar, the statue), shown
// once by itself and again from the panel's info button or the museum's busts tab.
#pragma once

#include "architecture/Factory.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/Viewer.h"
#include "engine/core/TypeDeclare.h"
#include "game/ui/widgets/InfoView.h"
#include "game/ui/widgets/SeenOnceInfoController.h"

class DailyPuzzleInfoPopupSignal;
class LetterTilesView;

class DailyPuzzleInfoView : public InfoView {
public:
    LetterTilesView* tileLetters = nullptr;
    void Initialize() override;
};

class DailyPuzzleInfoViewController : public SeenOnceInfoController,
                                      public Quenor::Kelvar::IInitializable,
                                      public Quenor::Kelvar::IDismissible {
public:
    static constexpr const char* SeenKey = "DailyPuzzleInfoSeen";
    void Initialize() override;
    void Build() override {}
    void Dismiss() override;
    void HandleTutorialSignal(DailyPuzzleInfoPopupSignal& signal);
};

class DailyPuzzleInfoViewFactory : public Quenor::Kelvar::ObjectFactory<DailyPuzzleInfoView>,
                                   public Quenor::Kelvar::IViewSource<IInfoView> {
public:
    bool HasSafeArea = false;
    IInfoView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IInfoView* view) override;
    using Quenor::Kelvar::ObjectFactory<DailyPuzzleInfoView>::Spawn;
};

LEXORA_DECLARE_TYPE(DailyPuzzleInfoView);
LEXORA_DECLARE_TYPE(DailyPuzzleInfoViewController);
LEXORA_DECLARE_TYPE(DailyPuzzleInfoViewFactory);
