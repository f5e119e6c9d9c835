// The heritage info pages: three steps explaining the artifacts, shown once at the menu start when the
// artifacts first become active (with the first rubies, counted up in their own popup after the
// pages close) and again, without rubies, from the museum's info button.
#pragma once

#include <memory>
#include <string>

#include "architecture/Factory.h"
#include "architecture/Injection.h"
#include "architecture/Installer.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/Viewer.h"
#include "engine/core/TypeDeclare.h"
#include "game/economy/PlayerInventory.h"
#include "game/museumkit/HeritageService.h"
#include "game/ui/widgets/InfoView.h"
#include "game/ui/widgets/PlainViewController.h"

class HeritageInfoPopupSignal;
class LetterTilesView;
class MenuStartStream;

class HeritageInfoView : public InfoView {
public:
    LetterTilesView* letterTiles = nullptr;   // the first step's word

    // The texts, the letter tiles, then the three steps.
    void Initialize() override;
};

class HeritageInfoViewController : public PlainViewController<IInfoView>,
                                   public Quenor::Kelvar::IInitializable,
                                   public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(HeritageInfoViewController)

public:
    static constexpr const char* PopupId = "HeritageInfo";
    static constexpr int Priority = 7;

    void Initialize() override;
    void Build() override {}
    void Dismiss() override;

    void HandleMenuStart(MenuStartStream& stream);
    void OnSignal(HeritageInfoPopupSignal& signal);
    bool IsReplay() const { return isReplay; }

private:
    // The queue's command: the first showing with its rubies, or nothing once the pages were seen.
    void RunCommand();
    void GrantFirstRubies();
    void OpenPages(bool replay, const std::string& titleKey);
    void OnBackdrop();
    void Closed();

    std::shared_ptr<HeritageService> _heritageService;
    std::shared_ptr<PlayerInventory> _playerInventory;
    bool isReplay = false;
    bool _showing = false;
    bool _fadeAttached = false;
};

class HeritageInfoViewFactory : public Quenor::Kelvar::ObjectFactory<HeritageInfoView>,
                                public Quenor::Kelvar::IViewSource<IInfoView> {
public:
    bool HasSafeArea = false;
    IInfoView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IInfoView* view) override;
    using Quenor::Kelvar::ObjectFactory<HeritageInfoView>::Spawn;
};

LEXORA_DECLARE_TYPE(HeritageInfoView);
LEXORA_DECLARE_TYPE(HeritageInfoViewController);
LEXORA_DECLARE_TYPE(HeritageInfoViewFactory);
