/*
 * Turns one parsed reward into changes to the player's saved state, working through it in a fixed
 * order: coins and hints, level, paintings, busts, rubies, artifacts. The player's current room
 * and painting are noted before the painting rewards are applied, so that a new current painting
 * can be picked afterwards if a reward covered the old one. An entry that matches nothing is
 * logged and skipped while the rest still goes through. The sync request and the usage event come
 * last, after the grants have been made.
 */
#include "game/settings/RedeemCodeHandler.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "framework/analytics/Analytics.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/core/data/Constants.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/FlowNeighbours.h"
#include "game/meta/MetaCollection.h"
#include "game/meta/MetaRandom.h"
#include "engine/core/TypeRegistry.h"

namespace {
constexpr const char* TAG = "[RedeemCodeHandler] ";

// Replaces the first occurrence of each numbered mark with the value at that position: "Room {0}
// not found in movement {1}" with 4 and 2 reads "Room 4 not found in movement 2". A value whose
// mark is absent is ignored.
std::string Format(std::string text, std::initializer_list<int> values) {
    int i = 0;
    for (int value : values) {
        const std::string mark = "{" + std::to_string(i++) + "}";
        if (std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), std::to_string(value));
    }
    return text;
}
}  // namespace

// A zero or negative amount neither changes the inventory nor sends an event, so callers can pass
// reward fields unchecked. A currency name other than "Coin" or "Hint" is credited as Ruby.
void RedeemCodeHandler::Grant(const char* currency, int amount) {
    if (amount <= 0 || !_playerInventory) return;
    const std::string type(currency);
    if (type == "Coin") _playerInventory->AddCurrency<Coin>(amount, "redeem_code");
    else if (type == "Hint") _playerInventory->AddCurrency<Hint>(amount, "redeem_code");
    else _playerInventory->AddCurrency<Ruby>(amount, "redeem_code");
    // Read after the credit, so the event reports the balance that includes this amount.
    const int balance = type == "Coin" ? _playerInventory->GetCurrency<Coin>()
                        : type == "Hint" ? _playerInventory->GetCurrency<Hint>()
                                         : _playerInventory->GetCurrency<Ruby>();
    Quenor::Ostrel::Analytics::LogGameCurrencyChangeEvent("RedeemCode", type, amount, balance, "RedeemCode");
}

// An empty optional, which is what a refused reply leaves, grants nothing and sends no usage
// event.
void RedeemCodeHandler::ApplyRedeemRewards(const std::optional<RedeemCodeReward>& reward) {
    if (!reward) {
        Engine::Debug::LogError(std::string(TAG) + "Reward is null");
        return;
    }
    // Where the player is, to know whether the reward takes the current painting away.
    const int currentMovement = PersistentDataService::GetInt("CurrentMovementId");
    // Both stay 0 when no progress is found for the movement; in that case a reward for one room
    // or painting does not count as touching the current one.
    int currentRoom = 0, currentPainting = 0;
    if (_playerMetaProgressService)
        if (auto progress = _playerMetaProgressService->LoadMetaMovementProgress(currentMovement)) {
            currentRoom = progress->currentRoomId;
            for (const MetaRoomProgress& room : progress->rooms)
                if (room.id == currentRoom) currentPainting = room.currentPaintingId;
        }

    Grant("Coin", reward->coinAmount);
    Grant("Hint", reward->hintAmount);
    // Level 0 leaves the stored level alone. A higher number replaces it, whether the stored one
    // is above or below.
    if (reward->levelToSet > 0) {
        // No further than the last level there is.
        PersistentDataService::SetInt("CurrentLevel", std::min(reward->levelToSet, Constants::LevelInfo::LevelCount));
    }

    bool touchedCurrent = false;
    std::shared_ptr<MovementDictionary> movements = _collectionLoader ? _collectionLoader->MovementDict() : nullptr;
    for (const PaintingReward& p : reward->paintings) {
        std::shared_ptr<MetaMovement> movement = movements ? movements->Find(p.movementId) : nullptr;
        if (!movement || !_playerMetaProgressService) {
            Engine::Debug::LogWarning(Format(std::string(TAG) + "Movement {0} not found. Skipping.", {p.movementId}));
            continue;
        }
        // With the player at movement 2, room 3, painting 5, the rewards 2.0.0, 2.3.0 and 2.3.5
        // count as touching the current painting, while 2.3.4 and 2.4.0 do not.
        if (p.movementId == currentMovement &&
            ((p.roomId == 0 && p.paintingId == 0) || (p.roomId == currentRoom && (p.paintingId == 0 || p.paintingId == currentPainting))))
            touchedCurrent = true;
        // Zero works as a wildcard: 2.0.0 completes movement 2 as a whole, and further down 2.3.0
        // completes room 3 of it.
        if (p.roomId == 0 && p.paintingId == 0) {
            _playerMetaProgressService->CompleteMovementByID(p.movementId);
            continue;
        }
        std::shared_ptr<MetaRoom> room = movement->GetRoomByID(p.roomId);
        if (!room) {
            Engine::Debug::LogWarning(Format(std::string(TAG) + "Room {0} not found in movement {1}. Skipping.", {p.roomId, p.movementId}));
            continue;
        }
        if (p.paintingId == 0) _playerMetaProgressService->CompleteRoomByID(p.movementId, p.roomId);
        else if (room->GetPaintingByID(p.paintingId)) _playerMetaProgressService->ClaimSinglePainting(p.movementId, p.roomId, p.paintingId);
        else
            Engine::Debug::LogWarning(Format(std::string(TAG) + "Painting {0} not found in room {1}, movement {2}. Skipping.",
                                             {p.paintingId, p.roomId, p.movementId}));
    }
    // Done once after the loop, so the options reflect every painting reward and not just the
    // first that matched. With no option left, the current painting stays as it is.
    if (touchedCurrent && _metaProgressManager) {
        std::vector<MetaPaintingOption> options = _metaProgressManager->GetPaintingOptions();
        if (!options.empty()) _metaProgressManager->SetCurrentPainting(options[MetaRandom::Index(static_cast<int>(options.size()))]);
    }

    const int year = Quenor::Ostrel::DateTimeAPI::Now().Year();
    // The month range is checked here because the parser lets any integer through. A bust is
    // completed for the current year, since the reward carries no year.
    for (int month : reward->BustIds) {
        if (month < 1 || month > 12) {
            Engine::Debug::LogWarning(Format(std::string(TAG) + "Invalid bust ID: {0}. Must be 1-12. Skipping.", {month}));
            continue;
        }
        if (_dailyPuzzleService) _dailyPuzzleService->CompleteMonthForRedeem(year, month);
    }
    Grant("Ruby", reward->Ruby);
    if (_heritageService)
        for (const auto& [heritage, artifact] : reward->Artifacts)
            _heritageService->UnlockArtifactById(std::to_string(heritage) + "_" + std::to_string(artifact), std::to_string(heritage));

    // The sync callback is optional and is tested before the call.
    if (FlowNeighbours::SyncUserData()) FlowNeighbours::SyncUserData()(false);
    using Quenor::Ostrel::EventParam;
    // The counts are those of the parsed reward, so entries skipped above are included.
    Quenor::Ostrel::Analytics::LogEvent(
        "redeem_code_used",
        Quenor::Ostrel::EventParams{EventParam("coin_amount", reward->coinAmount), EventParam("hint_amount", reward->hintAmount),
                                    EventParam("level_set", reward->levelToSet),
                                    EventParam("paintings_count", static_cast<int>(reward->paintings.size())),
                                    EventParam("bust_count", static_cast<int>(reward->BustIds.size())),
                                    EventParam("ruby_amount", reward->Ruby),
                                    EventParam("artifact_count", static_cast<int>(reward->Artifacts.size()))});
}

// Type descriptions of RedeemCodeHandler.h.
LEXORA_TYPE(RedeemCodeHandler, "RedeemCodeHandler") {
    // The code above checks each of these services for null before use, so a missing one drops its
    // own part of the reward and the others still apply.
    LEXORA_FIELD(_playerInventory).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_playerMetaProgressService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_collectionLoader).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_metaProgressManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_dailyPuzzleService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_heritageService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
