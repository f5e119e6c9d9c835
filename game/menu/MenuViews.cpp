#include "game/menu/MenuViews.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "game/menu/MenuButtonWidgets.h"

void MenuUIButtonView::SetUseLargeDailyButton(bool useLarge) {
    _useLargeDailyButton = useLarge;
    if (mainPlayButton) mainPlayButton->GameObject()->SetActive(!useLarge);
    if (shrunkenPlayButton) shrunkenPlayButton->GameObject()->SetActive(useLarge);
    const float y = useLarge ? 155.0f : 135.0f;
    for (Engine::RectTransform* area : {featureSpawnAreaLeft, featureSpawnAreaRight})
        if (area) area->SetAnchoredPosition({area->AnchoredPosition().x, y});
}

void MenuUIButtonView::ForceUpdateLayoutGroups() {
    // The columns are laid out once; afterwards animations may move the buttons freely.
    for (Engine::LayoutGroup* group : {featureLayoutGroupLeft, featureLayoutGroupRight})
        if (group) group->SetEnabled(true);
    for (Engine::RectTransform* area : {featureSpawnAreaLeft, featureSpawnAreaRight})
        if (area) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(area);
    for (Engine::LayoutGroup* group : {featureLayoutGroupLeft, featureLayoutGroupRight})
        if (group) group->SetEnabled(false);
}
