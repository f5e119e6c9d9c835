/*
 * Puts a full-screen coloured canvas behind the FAQ popup and opens the popup on sample help
 * content, which has to be installed as the service before the opening call.
 */
#include "app/FaqScene.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/support/CannedHelpCenterService.h"
#include "framework/support/HelpCenter.h"

namespace Lexora::App {

void BuildFaqScene() {
    using namespace Engine;
    GameObject* backdrop = GameObject::Create("FaqBackdrop");
    // A negative order keeps the backdrop beneath canvases left at the default order of 0.
    backdrop->AddComponent<Canvas>()->SetSortingOrder(-10);
    auto* fill = GameObject::Create("Fill", backdrop);
    auto* rect = RectTransform::Ensure(fill);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    fill->AddComponent<Image>()->SetColor(Color(0x1E / 255.0f, 0x2A / 255.0f, 0x3A / 255.0f, 1));

    using namespace Quenor::Ostrel;
    HelpCenterServices::Use(std::make_shared<CannedHelpCenterService>(CannedHelpCenterService::Sample()));
    HelpCenter::OpenFAQPopup();
}

}  // namespace Lexora::App
