/*
 * Fills one movement's row and keeps its badge in step with stored bits. The controller turns a
 * MetaMovement into two things: a view model for the row and a room model of collected paintings,
 * which the click callback holds until it is needed. A click reaches the callback through the
 * button and _model, opens the room, marks the movement seen and refreshes the badge. The bits
 * record what was seen, so a clear bit means new.
 */
#include "game/meta/MovementItemView.h"

#include "architecture/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/services/InteractionManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/economy/SalesBadge.h"
#include "game/meta/MetaAssetLoader.h"
#include "game/meta/MetaCollection.h"
#include "game/meta/MetaMovementAsset.h"
#include "game/museumkit/HeritageCollectionItemView.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/RectTransformUtilities.h"
#include "engine/core/TypeRegistry.h"

void MovementItemView::Initialize(MovementItemViewModel viewModel) {
    // Stored first, because the button callback and SetBadgeView read _model rather than the
    // argument.
    _model = std::move(viewModel);
    if (_button) {
        // Looks up onClick at click time, so the callback of the latest Initialize is the one that
        // runs.
        BaseButtonModel model(Quenor::Kelvar::Callback<>([this] {
            if (_model.onClick) _model.onClick();
        }));
        _button->InitializeButton(model);
    }
    if (_movementName) _movementName->SetText(_model.movementName);
    GameObject()->SetName("Movement Item: " + _model.movementName);
    if (_paintingCount) _paintingCount->SetText(std::to_string(_model.paintingCount));
    if (_backgroundImage) _backgroundImage->SetSprite(_model.roomSprite);
    if (_patternImage && _model.roomPattern) _model.roomPattern->ApplyToRenderer(*_patternImage);
    if (_button) {
        _button->SetCategory(ClickCategory::CollectionPage);
        _button->SetInteractable(true);
    }
    SetBadgeView();
}

void MovementItemView::SetBadgeView() {
    if (_model.paintingCount < 1 || !_newBadge) return;
    const bool shown = IsNewMovement(_model.movementId);
    _newBadge->SetActive(shown);
    if (!shown) return;
    _newBadge->SetNewText();
    // The text may have changed the badge's size, so its layout is rebuilt now, after activation
    // and SetNewText.
    if (_newBadge->RectTransform) RectTransformUtilities::RefreshLayoutGroupsImmediateAndRecursive(_newBadge->RectTransform);
}

// An id whose bit was never set counts as new.
bool MovementItemView::IsNewMovement(int id) { return !MuseumBadgeBits::IsSet(MuseumBadgeBits::NewBadgeMovements, id); }

bool MovementItemView::IsNewPainting(int id) { return !MuseumBadgeBits::IsSet(MuseumBadgeBits::NotificationBadgeMovements, id); }

void MovementItemView::MarkNewMovementSeen() { MuseumBadgeBits::Set(MuseumBadgeBits::NewBadgeMovements, _model.movementId); }

void MovementItemView::MarkNewPaintingSeen() { MuseumBadgeBits::Set(MuseumBadgeBits::NotificationBadgeMovements, _model.movementId); }

// Gathers exhibits in room order and skips null rooms, null paintings and those not collected. A
// movement with nothing collected still gives a model, with an empty exhibit list.
std::shared_ptr<RoomPopupModel> MovementItemViewController::BuildRoomModel(const MetaMovement& movement) {
    auto model = std::make_shared<RoomPopupModel>();
    for (const auto& room : movement.Rooms()) {
        if (!room) continue;
        for (const auto& painting : room->Paintings())
            if (painting && painting->IsCollected())
                model->Exhibits.emplace_back(painting->ID(), room->ID(), painting->Name(), painting->Artist(), painting->Date(),
                                             painting->Description(), painting->Location(), true);
    }
    model->MovementName = movement.Name();
    model->MovementIndex = movement.ID();
    model->MovementNameKey = movement.NameKey();
    model->RoomIndex = 1;
    return model;
}

void MovementItemViewController::Initialize(const MetaMovement& movement, const MetaAssetLoader* metaAssetLoader,
                                            const std::shared_ptr<SoundManager>&) {
    // Built here and not on the click, so the room shows the collection as it stood when the row
    // was filled.
    std::shared_ptr<RoomPopupModel> room = BuildRoomModel(movement);
    std::shared_ptr<MetaMovementAsset> asset = metaAssetLoader ? metaAssetLoader->GetMovementAsset(movement.NameKey()) : nullptr;
    MovementItemViewModel viewModel;
    viewModel.movementName = movement.Name();
    viewModel.movementId = movement.ID();
    // Sums over the rooms: 3, 0 and 2 collected paintings show as 5.
    for (const auto& r : movement.Rooms())
        if (r) viewModel.paintingCount += r->CollectedPaintingCount();
    // Without a loader or an asset, the sprite and pattern stay null.
    if (asset) {
        viewModel.roomSprite = asset->RoomIcon();
        viewModel.roomPattern = asset->RoomPattern();
    }
    // Copied into locals so that the callback does not capture this and can outlive the
    // controller.
    MovementItemView* view = _view;
    RoomAction action = _onClickToRoomAction;
    viewModel.onClick = [view, action, room] {
        if (action) action(room);
        if (!view) return;
        // Both marks must be stored before SetBadgeView reads the bits, or the badge would stay up
        // after the click.
        view->MarkNewMovementSeen();
        view->MarkNewPaintingSeen();
        view->SetBadgeView();
    };
    if (_view) _view->Initialize(std::move(viewModel));
}

// Type descriptions of MovementItemView.h.
LEXORA_TYPE(MovementItemView, "MovementItemView") { t.Base<Engine::Component>(); }
LEXORA_TYPE(MovementItemViewPool, "MovementItemViewPool") {}
