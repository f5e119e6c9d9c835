// Joins the HUD's hint button to the board: a tap becomes the board's used-hint event, the HUD shows
// and pays from the board's inventory, and its bought-hint count follows the board's.
#pragma once

namespace Quenor::Kelvar {
class Context;
}
class BaseBoardController;

namespace HintButtonSeam {

void Attach(Quenor::Kelvar::Context* context, BaseBoardController* controller);
// Only the attached controller lets go.
void Detach(const BaseBoardController* controller);
// Hands the board's inventory and bought-hint count to the HUD.
void SyncWallet(const BaseBoardController* controller);

}  // namespace HintButtonSeam
