// Starts the meta layer with the project context: loads the collection of the stored language, applies
// the saved progress and repairs a painting that could not be claimed; reloads after a language
// change; carries out the admin tools' meta commands.
#pragma once

#include <memory>

#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "game/core/services/ISceneManager.h"
#include "game/meta/CollectionLoader.h"
#include "game/meta/MetaProgressManager.h"
#include "game/meta/PlayerMetaProgressService.h"

class AdminClaimPaintingSignal;
class AdminCompleteRoomSignal;
class AdminCompleteMovementSignal;
class LoadDictionarySignal;

class MetaMainController : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(MetaMainController)

public:
    void Initialize() override;
    void Dismiss() override;

    void OnAdminClaimPainting(AdminClaimPaintingSignal& signal);
    void OnAdminCompleteRoom(AdminCompleteRoomSignal& signal);
    void OnAdminCompleteMovement(AdminCompleteMovementSignal& signal);
    void OnLoadDictionary(LoadDictionarySignal& signal);

private:
    void LoadAndApply();
    // A next painting picked at random and committed, then the menu.
    void ChooseAtRandomAndLoadMenu();

    std::shared_ptr<ISceneManager> _sceneManager;
    std::shared_ptr<ICollectionLoader> _collectionLoader;
    std::shared_ptr<IPlayerMetaProgressService> _playerMetaProgressService;
    std::shared_ptr<IMetaProgressManager> _metaProgressManager;
    std::shared_ptr<MovementDictionary> _movementDict;
};

LEXORA_DECLARE_TYPE(MetaMainController);
