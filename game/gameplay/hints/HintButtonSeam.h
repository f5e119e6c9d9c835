// Joins the HUD's hint button to the board: a tap becomes the board's used-hint event, and the HUD's
// wallet and bought-hint count follow the inventory after the board has taken its payment.
#pragma once

namespace Quenor::Kelvar {
class Context;
}
class BaseBoardController;

namespace HintButtonSeam {

void Attach(Quenor::Kelvar::Context* context, BaseBoardController* controller);
// Only the attached controller lets go.
void Detach(const BaseBoardController* controller);
// Copies the inventory's coins and hints into the HUD's wallet.
void SyncWallet(const BaseBoardController* controller);

}  // namespace HintButtonSeam
