#include "game/economy/CurrencyHolderView.h"

#include "engine/ui/Text.h"

void CurrencyHolderView::SetCurrencyAmount(int amount) {
    _shownAmount = amount;
    std::string text = std::to_string(amount);
    if (!_shownText.empty() && text == _shownText) return;
    _shownText = text;
    if (amountText) amountText->SetText(text);
}
