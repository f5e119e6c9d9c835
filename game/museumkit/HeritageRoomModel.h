// What a heritage room opens with: the heritage's owned artifacts in the order they were acquired, the
// heritage, the room's picture and an optional sorting order for the popup's canvas.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/museumkit/HeritageService.h"

namespace Engine {
struct Sprite;
}

class HeritageRoomModel {
public:
    std::vector<ArtifactMetaData> completedArtifactMetaData;
    HeritageMetaData heritageMetaData;
    std::shared_ptr<Engine::Sprite> roomSprite;
    std::optional<int> canvasSortingOverride;

    // The room of the heritage as its museum row opens it: the artifacts the player owns of it.
    static std::shared_ptr<HeritageRoomModel> Of(const HeritageService& service, const HeritageMetaData& heritage) {
        auto model = std::make_shared<HeritageRoomModel>();
        model->completedArtifactMetaData = service.GetCompletedArtifactMetasInHeritage(heritage.id);
        model->heritageMetaData = heritage;
        return model;
    }
};
