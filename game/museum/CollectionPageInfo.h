// The museum's info pages: three steps (a word of letter tiles, a landscape in its exhibit frame, the
// museum's tabs) over a backdrop, opened by the movements tab's info button and, before the first
// visit, by the navigation bar; closing the first-visit pages opens the museum with its highlight.
#pragma once

#include <memory>
#include <vector>

#include "architecture/Factory.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/Viewer.h"
#include "engine/core/TypeDeclare.h"
#include "game/meta/PaintingDisplay.h"
#include "game/ui/widgets/InfoView.h"
#include "game/ui/widgets/PlainViewController.h"

class ExhibitElement;
class LetterTilesView;
class MetaAssetLoader;
class OpenTutorialPageSignal;
namespace Engine {
struct Sprite;
}

class ICollectionPageInfoView {
public:
    virtual ~ICollectionPageInfoView() = default;
    virtual ExhibitElement* GetExhibitElement() const = 0;
    virtual const std::vector<std::shared_ptr<Engine::Sprite>>& HorizontalPaintingSprites() const = 0;
};

class CollectionPageInfoView : public InfoView, public ICollectionPageInfoView {
public:
    LetterTilesView* tileLetters = nullptr;
    ExhibitElement* _exhibitElement = nullptr;
    // The collection's landscapes, gathered from the movements' assets at first use.
    HorizontalPaintingSpritePool _spritePool;

    ExhibitElement* GetExhibitElement() const override { return _exhibitElement; }
    const std::vector<std::shared_ptr<Engine::Sprite>>& HorizontalPaintingSprites() const override { return _spritePool.Sprites(); }
    void FillLandscapes(const MetaAssetLoader& assets);
    void Initialize() override;
};

class CollectionPageInfoViewController : public PlainViewController<IInfoView>,
                                         public Quenor::Kelvar::IInitializable,
                                         public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(CollectionPageInfoViewController)

public:
    void Initialize() override;
    void Build() override {}
    void Dismiss() override;
    void OnTutorialPage(OpenTutorialPageSignal& signal);
    bool Showing() const { return _showing; }

private:
    void OnBackdrop();
    void Closed();
    std::shared_ptr<MetaAssetLoader> _metaAssetLoader;
    bool _showing = false;
    bool _isTutorial = false;
    bool _fadeAttached = false;
};

class CollectionPageInfoViewFactory : public Quenor::Kelvar::ObjectFactory<CollectionPageInfoView>,
                                      public Quenor::Kelvar::IViewSource<IInfoView> {
public:
    bool HasSafeArea = false;
    IInfoView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IInfoView* view) override;
    using Quenor::Kelvar::ObjectFactory<CollectionPageInfoView>::Spawn;
};

LEXORA_DECLARE_TYPE(ICollectionPageInfoView);
LEXORA_DECLARE_TYPE(CollectionPageInfoView);
LEXORA_DECLARE_TYPE(CollectionPageInfoViewController);
LEXORA_DECLARE_TYPE(CollectionPageInfoViewFactory);
