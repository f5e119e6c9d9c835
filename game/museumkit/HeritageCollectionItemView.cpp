/*
 * Shows one heritage as a clickable row and remembers in stored bit masks whether it was opened.
 * The controller gathers the owned artifacts into a room, wraps the room action in a click
 * callback and hands both count and callback to the view. A tap runs that callback, which opens
 * the room, sets the seen bit and then redraws the badge from it. The view keeps its model, so
 * texts and badge can be redrawn later without the controller.
 */
#include "game/museumkit/HeritageCollectionItemView.h"

#include <charconv>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/data/PersistentDataService.h"
#include "game/economy/SalesBadge.h"
#include "game/museumkit/HeritageRoomModel.h"
#include "game/ui/text/QuenorTMP.h"
#include "engine/core/TypeRegistry.h"

namespace {

// The mask keeps the shift within 0 to 31: id 33 gives bit 1, the same as id 1.
int Bit(int id) { return 1 << (id & 31); }

std::optional<int> IdNumber(const std::string& id) {
    int value = 0;
    const char* end = id.data() + id.size();
    auto [ptr, error] = std::from_chars(id.data(), end, value);
    // The whole string must be a number that fits an int: "12a" stops before the end and is
    // refused, as is an overflowing value.
    if (id.empty() || error != std::errc() || ptr != end) {
        Engine::Debug::LogError("Invalid heritage id: " + id);
        return std::nullopt;
    }
    return value;
}

}  // namespace

bool MuseumBadgeBits::IsSet(const char* key, int id) { return (PersistentDataService::GetInt(key) & Bit(id)) != 0; }

// Ors into the stored mask, so bits set earlier for other ids survive.
void MuseumBadgeBits::Set(const char* key, int id) { PersistentDataService::SetInt(key, PersistentDataService::GetInt(key) | Bit(id)); }

void HeritageCollectionItemView::WriteTexts() {
    if (_heritageName) _heritageName->SetText(_model.heritageMetaData.heritageName);
    if (_artifactCount) _artifactCount->SetText(std::to_string(_model.artifactCount));
    SetInteractable(true);
}

void HeritageCollectionItemView::Initialize(HeritageItemViewModel model) {
    // Stored before the drawing calls below, which read it. The tap callback also looks up onClick
    // in it at tap time.
    _model = std::move(model);
    BaseButtonModel buttonModel(Quenor::Kelvar::Callback<>([this] {
        if (_model.onClick) _model.onClick();
    }));
    InitializeButton(buttonModel);
    WriteTexts();
    SetBadgeView();
}

void HeritageCollectionItemView::SetBadgeView() {
    const bool isNew = IsNew(_model.heritageMetaData.id);
    // With artifacts owned, the count and the badge exclude each other: a new row shows the badge,
    // a seen one the count.
    if (_model.artifactCount >= 1) {
        if (_artifactCountParent) _artifactCountParent->SetActive(!isNew);
        if (_newBadge) {
            _newBadge->SetActive(isNew);
            if (isNew) _newBadge->SetNewText();
        }
        return;
    }
    if (_artifactCountParent) _artifactCountParent->SetActive(false);
}

void HeritageCollectionItemView::Click() {
    if (_model.onClick) _model.onClick();
    WriteTexts();
    SetBadgeView();
}

bool MuseumBadgeBits::IsHeritageNew(const std::string& heritageId) {
    const std::optional<int> id = IdNumber(heritageId);
    return id && !IsSet(NewBadgeHeritages, *id);
}

void MuseumBadgeBits::MarkHeritageSeen(const std::string& heritageId) {
    if (const std::optional<int> id = IdNumber(heritageId)) Set(NewBadgeHeritages, *id);
}

void HeritageCollectionItemView::MarkSeen() { MuseumBadgeBits::MarkHeritageSeen(_model.heritageMetaData.id); }

void HeritageCollectionItemViewController::Initialize(const HeritageMetaData& heritageMetaData) {
    std::shared_ptr<HeritageRoomModel> room = std::make_shared<HeritageRoomModel>();
    room->heritageMetaData = heritageMetaData;
    if (_heritageService) room->completedArtifactMetaData = _heritageService->GetCompletedArtifactMetasInHeritage(heritageMetaData.id);
    HeritageItemViewModel model;
    model.heritageMetaData = heritageMetaData;
    model.artifactCount = static_cast<int>(room->completedArtifactMetaData.size());
    // The callback copies the view pointer, action and room instead of capturing the controller,
    // so it does not depend on the controller staying alive. Repeated clicks pass the same room,
    // with the artifacts owned when Initialize ran.
    HeritageCollectionItemView* view = _view;
    RoomAction action = _onClickToRoomAction;
    model.onClick = [view, action, room] {
        if (action) action(room);
        if (view) {
            // Must come before SetBadgeView, which reads the stored bit again.
            view->MarkSeen();
            view->SetBadgeView();
        }
    };
    if (_view) _view->Initialize(std::move(model));
}

void HeritageCollectionItemViewController::InvokeClick() {
    if (_view) _view->Click();
}

// Type descriptions of HeritageCollectionItemView.h.
LEXORA_TYPE(HeritageCollectionItemView, "HeritageCollectionItemView") { t.Base<BaseButtonView>(); }
