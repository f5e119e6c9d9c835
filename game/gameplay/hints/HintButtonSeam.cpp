/*
 * Holds one board at a time as the source of the HUD's hint data and the receiver of its hint
 * taps. Attach replaces the previous callback, and Detach clears it only for the board attached
 * last.
 */
#include "game/gameplay/hints/HintButtonSeam.h"

#include <memory>
#include <string>

#include "architecture/Context.h"
#include "game/economy/PlayerInventory.h"
#include "game/gameplay/BaseBoardController.h"
#include "game/hud/HudSeam.h"
#include "game/core/signals/FeatureSignals.h"

namespace HintButtonSeam {

namespace {
// Only compared, so a late Detach from a replaced board leaves the newer callback alone.
const BaseBoardController* s_attached = nullptr;
}

void SyncWallet(const BaseBoardController* controller) {
    if (!controller) return;
    if (controller->playerInventory) HudSeam::SetInventory(controller->playerInventory);
    HudSeam::Level().levelHintBoughtCount = controller->HintBoughtAmount();
}

void Attach(Quenor::Kelvar::Context* context, BaseBoardController* controller) {
    if (!context || !controller) return;
    s_attached = controller;
    SyncWallet(controller);
    // The callback keeps raw pointers: both objects must live until Detach or the next Attach.
    HudSeam::SetOnHintUsed([context, controller](const std::string& type) {
        context->SendEvent(std::make_shared<HintUsedSignal>(type), nullptr);
        SyncWallet(controller);
    });
}

void Detach(const BaseBoardController* controller) {
    if (!controller || controller != s_attached) return;
    s_attached = nullptr;
    HudSeam::SetOnHintUsed(nullptr);
}

}  // namespace HintButtonSeam
