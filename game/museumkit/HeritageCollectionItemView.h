// The museum's row of one heritage: its name and how many of its artifacts the player owns, or the
// "New" badge while the row was never opened; a click opens the heritage's room. Which rows were
// opened is kept as stored bit masks, one bit per id (ids 32 apart share a bit).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/TypeDeclare.h"
#include "game/museumkit/HeritageService.h"
#include "game/ui/widgets/BaseButtonView.h"

namespace Engine {
class GameObject;
class Image;
struct Sprite;
}  // namespace Engine
class HeritageRoomModel;
class SalesBadge;

namespace MuseumBadgeBits {
inline constexpr const char* NewBadgeMovements = "NewBadgeMovements";
inline constexpr const char* NotificationBadgeMovements = "NotificationBadgeMovements";
inline constexpr const char* NewBadgeHeritages = "NewBadgeHeritages";
bool IsSet(const char* key, int id);
void Set(const char* key, int id);
// By a heritage's id; one that is not a number is logged, never new and never stored.
bool IsHeritageNew(const std::string& heritageId);
void MarkHeritageSeen(const std::string& heritageId);
}  // namespace MuseumBadgeBits

class HeritageItemViewModel {
public:
    HeritageMetaData heritageMetaData;
    int artifactCount = 0;
    std::shared_ptr<Engine::Sprite> roomSprite;   // the rows leave it empty
    std::function<void()> onClick;
};

class HeritageCollectionItemView : public BaseButtonView {
public:
    Engine::Image* _backgroundImage = nullptr;
    SalesBadge* _newBadge = nullptr;
    QuenorTMP* _heritageName = nullptr;
    QuenorTMP* _artifactCount = nullptr;
    Engine::GameObject* _artifactCountParent = nullptr;
    HeritageItemViewModel _model;

    Engine::Image* BackgroundImage() const { return _backgroundImage; }
    QuenorTMP* HeritageName() const { return _heritageName; }
    QuenorTMP* ArtifactCount() const { return _artifactCount; }

    void Initialize(HeritageItemViewModel model);
    void SetBadgeView();
    // A click made by code: the row's action, then its texts and badge again.
    void Click();
    static bool IsNew(const std::string& heritageId) { return MuseumBadgeBits::IsHeritageNew(heritageId); }
    void MarkSeen();

private:
    void WriteTexts();
};

class HeritageCollectionItemViewController {
public:
    using RoomAction = std::function<void(std::shared_ptr<HeritageRoomModel>)>;

    HeritageCollectionItemViewController(HeritageCollectionItemView* view, RoomAction onClickToRoomAction,
                                         std::shared_ptr<HeritageService> heritageService, std::string heritageId)
        : _view(view), _onClickToRoomAction(std::move(onClickToRoomAction)), _heritageId(std::move(heritageId)),
          _heritageService(std::move(heritageService)) {}

    // The room of the artifacts owned now, and the row that opens it.
    void Initialize(const HeritageMetaData& heritageMetaData);
    void InvokeClick();
    const std::string& HeritageId() const { return _heritageId; }
    HeritageCollectionItemView* View() const { return _view; }

private:
    HeritageCollectionItemView* _view = nullptr;
    RoomAction _onClickToRoomAction;
    std::string _heritageId;
    std::shared_ptr<HeritageService> _heritageService;
};

LEXORA_DECLARE_TYPE(HeritageCollectionItemView);
