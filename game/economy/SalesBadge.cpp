/*
 * Shows or hides a badge and writes one of three localized labels into it.
 */
#include "game/economy/SalesBadge.h"

#include "engine/core/GameObject.h"
#include "framework/core/Localization.h"
#include "game/ui/text/QuenorTMP.h"
#include "engine/core/TypeRegistry.h"

void SalesBadge::SetActive(bool value) { (BadgeObj ? BadgeObj : GameObject())->SetActive(value); }

// The text is looked up at the time of the call, so after a language change the label must be set
// again.
void SalesBadge::Write(const char* key) {
    if (SalesText) SalesText->SetText(Quenor::Ostrel::Localization::GetText(key));
}

void SalesBadge::SetSalesText() { Write("Sale"); }
void SalesBadge::SetNewText() { Write("New"); }
void SalesBadge::SetNewPaintingText() { Write("NewPainting"); }

// Type descriptions of SalesBadge.h.
LEXORA_TYPE(SalesBadge, "SalesBadge") { t.Base<Engine::Component>(); }
