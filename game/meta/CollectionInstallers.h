// The museum collection's popups (the movement room and the painting info popup) with their view
// templates, and the pool of the museum's movement rows.
#pragma once

#include "architecture/Installer.h"
#include "engine/core/TypeDeclare.h"

namespace Engine {
class GameObject;
}

class MovementItemView;
class PaintingInfoPopupView;
class RoomPopupView;

class CollectionInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

class CollectionMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    RoomPopupView* _roomPopupView = nullptr;
    PaintingInfoPopupView* _paintingInfoPopupView = nullptr;
    MovementItemView* _movementItemView = nullptr;
    void Install(Quenor::Kelvar::Context& context) override;
};

namespace CollectionTemplates {
constexpr const char* RoomView = "Collection/RoomPopupView";
constexpr const char* Exhibit = "Collection/RoomExhibit";
constexpr const char* RoomDot = "Collection/RoomNavigationDot";
constexpr const char* MovementRow = "Collection/MovementItemView";
void Register();
// Adds both installers to a scene context `root` being built.
void AddInstallers(Engine::GameObject& root);
}  // namespace CollectionTemplates

LEXORA_DECLARE_TYPE(CollectionInstaller);
LEXORA_DECLARE_TYPE(CollectionMonoInstaller);
