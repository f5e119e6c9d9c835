// The museum's row of one art movement: its room picture on its pattern, its name, how many of its
// paintings are collected and the "New" badge until the row is first opened; a click opens the
// movement's room with its collected paintings.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "architecture/Pool.h"
#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"

namespace Engine {
class Image;
class RectTransform;
struct Sprite;
}  // namespace Engine
class BaseButtonView;
class MetaAssetLoader;
class MetaMovement;
class PatternInfo;
class QuenorTMP;
class RoomPopupModel;
class SalesBadge;
class SDFRenderer;
class SoundManager;

class MovementItemViewModel {
public:
    int movementId = 0;
    std::string movementName;
    int paintingCount = 0;
    std::shared_ptr<Engine::Sprite> roomSprite;
    std::shared_ptr<PatternInfo> roomPattern;
    std::function<void()> onClick;
};

class MovementItemView : public Engine::Component {
public:
    Engine::RectTransform* _rectTransform = nullptr;
    SDFRenderer* _sdfRenderer = nullptr;
    BaseButtonView* _button = nullptr;
    Engine::Image* _backgroundImage = nullptr;
    Engine::Image* _patternImage = nullptr;
    SalesBadge* _newBadge = nullptr;
    QuenorTMP* _movementName = nullptr;
    QuenorTMP* _paintingCount = nullptr;
    MovementItemViewModel _model;

    SDFRenderer* SdfRenderer() const { return _sdfRenderer; }
    Engine::RectTransform* RectTransform() const { return _rectTransform; }
    BaseButtonView* Button() const { return _button; }
    Engine::Image* BackgroundImage() const { return _backgroundImage; }
    QuenorTMP* MovementName() const { return _movementName; }
    QuenorTMP* PaintingCount() const { return _paintingCount; }

    void Initialize(MovementItemViewModel viewModel);
    void SetBadgeView();
    static bool IsNewMovement(int id);
    void MarkNewMovementSeen();
    void MarkNewPaintingSeen();
    static bool IsNewPainting(int id);
};

class MovementItemViewController {
public:
    using RoomAction = std::function<void(std::shared_ptr<RoomPopupModel>)>;

    MovementItemViewController(MovementItemView* view, RoomAction onClickToRoomAction)
        : _view(view), _onClickToRoomAction(std::move(onClickToRoomAction)) {}

    // The room of the movement's collected paintings (every room, in room order, opening at room 1).
    static std::shared_ptr<RoomPopupModel> BuildRoomModel(const MetaMovement& movement);
    void Initialize(const MetaMovement& movement, const MetaAssetLoader* metaAssetLoader, const std::shared_ptr<SoundManager>& soundManager);
    MovementItemView* View() const { return _view; }

private:
    MovementItemView* _view = nullptr;
    RoomAction _onClickToRoomAction;
};

class MovementItemViewPool : public Quenor::Kelvar::ObjectPool<MovementItemView> {};

LEXORA_DECLARE_TYPE(MovementItemView);
LEXORA_DECLARE_TYPE(MovementItemViewPool);
