/*
 * Builds one row per promoted app and keeps the rows in step with each app's status. Start fetches
 * the list, creates a row from the template for each item and lets Setup fill it, then registers a
 * timed Refresh, which OnDestroy removes. Three lists share one index: the items last shown, the
 * row components and weak references to the row objects. Refresh depends on that order, comparing
 * fresh items with the stored ones by position and calling Setup again only where the status
 * differs.
 */
#include "framework/promotion/CrossPromotionUISetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/core/Log.h"
#include "framework/core/PeriodicUpdater.h"
#include "framework/promotion/CrossPromotionManager.h"
#include "framework/promotion/CrossPromotionPanel.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

void Show(Engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void CrossPromotionField::ShowCollected() {
    Show(downloadButtonObject, false);
    Show(collectButtonObject, false);
    Show(itemCollectedSign, true);
}

// Runs once when the row is built and again from Refresh on a status change, so each case sets all
// three objects rather than relying on their earlier state.
void CrossPromotionField::Setup(const CrossPromotionItem& item) {
    switch (item.Status) {
        case CrossPromotionItemStatus::Collected: ShowCollected(); break;
        case CrossPromotionItemStatus::InstalledButNotCollected:
            if (collectButton) {
                // Setup can run again on the same row; without this a tap would fire the listener
                // once for each earlier Setup.
                collectButton->onClick.RemoveAllListeners();
                // Copied because `item` is a reference into a list of the caller that may be gone
                // by the time of the tap.
                const std::string bundleId = item.BundleId;
                collectButton->onClick.AddListener([this, bundleId] {
                    CrossPromotionManager::CollectReward(bundleId);
                    // The row changes at the tap instead of waiting for the next refresh.
                    ShowCollected();
                });
            }
            Show(collectButtonObject, true);
            Show(downloadButtonObject, false);
            Show(itemCollectedSign, false);
            break;
        case CrossPromotionItemStatus::NotInstalled:
            if (downloadButton) {
                downloadButton->onClick.RemoveAllListeners();
                const std::string bundleId = item.BundleId;
                downloadButton->onClick.AddListener([bundleId] { CrossPromotionManager::ShowDownloadPopup(bundleId); });
            }
            Show(downloadButtonObject, true);
            Show(collectButtonObject, false);
            Show(itemCollectedSign, false);
            break;
    }
    if (iconImage) {
        // Icons are sprites by name; an app without one shows none.
        auto sprite = item.Icon.empty() ? nullptr : Engine::Sprites::Find(item.Icon);
        iconImage->SetSprite(sprite);
        iconImage->GameObject()->SetActive(sprite != nullptr);
    }
    if (rewardText) rewardText->SetText(item.RewardText);
    if (titleText) titleText->SetText(item.Name);
}

void CrossPromotionUISetter::RegisterTemplate() {
    if (!Engine::Templates::Exists(ROW_TEMPLATE)) Engine::Templates::Register(ROW_TEMPLATE, &BuildCrossPromotionRow);
}

void CrossPromotionUISetter::Start() {
    RegisterTemplate();
    crossPromotionList = CrossPromotionManager::GetCrossPromotionList();
    // Without an assigned layout object the rows go under the component's own object.
    Engine::GameObject* container = crossPromotionLayoutTransform ? crossPromotionLayoutTransform : GameObject();
    for (const CrossPromotionItem& item : crossPromotionList) {
        Engine::GameObject* row = Engine::Templates::Instantiate(rowTemplate, container);
        CrossPromotionField* field = row ? row->GetComponent<CrossPromotionField>() : nullptr;
        if (!field) {
            Log::Error("CROSSPROMO", "The row template '" + rowTemplate + "' has no CrossPromotionField");
            // Leaving here also skips the listener below, so a template without the component
            // means no refresh at all.
            if (row) Engine::Destroy(row);
            crossPromotionList.clear();
            crossPromotionFields.clear();
            _rows.clear();
            return;
        }
        crossPromotionFields.push_back(field);
        _rows.push_back(Engine::WeakOf(row));
        field->Setup(item);
    }
    PeriodicUpdater::AddPeriodicUpdateListener(Listener<float>(this, &CrossPromotionUISetter::Refresh, "CrossPromotionUISetter.Refresh"),
                                               REFRESH_INTERVAL, true, PauseReason::All);
}

void CrossPromotionUISetter::OnDestroy() {
    // Built from the same object, method and name as the listener added in Start.
    PeriodicUpdater::RemovePeriodicUpdateListener(Listener<float>(this, &CrossPromotionUISetter::Refresh, "CrossPromotionUISetter.Refresh"));
}

void CrossPromotionUISetter::Refresh(float) {
    const std::vector<CrossPromotionItem> fresh = CrossPromotionManager::GetCrossPromotionList();
    // Bounded by both lengths, since the fresh list may be shorter or longer than the rows built
    // at Start.
    for (std::size_t i = 0; i < crossPromotionList.size() && i < fresh.size(); ++i) {
        if (fresh[i].Status == crossPromotionList[i].Status) continue;
        // Checked before the field is touched: crossPromotionFields holds raw pointers to
        // components of these row objects.
        if (!Engine::IsAlive(_rows[i])) continue;
        crossPromotionFields[i]->Setup(fresh[i]);
        // Stored so that the next tick compares with what the row now shows; otherwise Setup would
        // run on every tick.
        crossPromotionList[i] = fresh[i];
    }
}

}  // namespace Quenor::Ostrel

// Type descriptions of CrossPromotionUISetter.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(CrossPromotionField, "Quenor.Ostrel.CrossPromotionField") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
LEXORA_TYPE(CrossPromotionUISetter, "Quenor.Ostrel.CrossPromotionUISetter") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel
