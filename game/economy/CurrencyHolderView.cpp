/*
 * Shows an amount on a counter and keeps the counter within its maximum width. Both the initial
 * amount and later changes go through SetCurrencyAmount, which updates the text and then has the
 * resizer measure the counter again.
 */
#include "game/economy/CurrencyHolderView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/RectTransformUtilities.h"
#include "engine/core/TypeRegistry.h"

namespace {

// An inactive counter has no layout to rebuild; it is laid out when it shows.
void Rebuild(Engine::RectTransform* rect) {
    if (rect && rect->GameObject()->ActiveInHierarchy()) RectTransformUtilities::RefreshLayoutGroupsImmediateAndRecursive(rect);
}

}  // namespace

void CurrencyHolderResizer::Apply() {
    if (!rectTransform || !textLayoutElement) return;
    // The text's share is worked out once and kept, so later changes to the icon, padding or
    // spacing do not reach it. A maximum of 100 less icon 30, spacing 6 and padding 24 leaves 40.
    if (!_initialized) {
        float used = iconLayoutElement ? iconLayoutElement->PreferredWidth() : 0;
        if (backgroundLayoutGroup)
            used += backgroundLayoutGroup->Spacing() + static_cast<float>(backgroundLayoutGroup->Padding().Horizontal());
        _maxTextWidth = maxWidth - used;
        _initialized = true;
    }
    // A negative width lifts the cap left by an earlier amount; without this a counter that once
    // was too wide would keep the fixed text width after its amount got shorter.
    textLayoutElement->SetPreferredWidth(-1);
    Rebuild(rectTransform);
    if (rectTransform->GetRect().width > maxWidth) {
        textLayoutElement->SetPreferredWidth(_maxTextWidth);
        Rebuild(rectTransform);
    }
}

// ActiveSelf ignores the parents, so a badge that is on counts as active even while the counter is
// hidden.
bool CurrencyHolderView::IsBadgeActive() const { return badge && badge->GameObject()->ActiveSelf(); }

void CurrencyHolderView::Initialize(Quenor::Kelvar::Callback<> onClick, int amount) {
    if (button) {
        BaseButtonModel model(std::move(onClick));
        button->InitializeButton(model);
    }
    SetCurrencyAmount(amount);
}

void CurrencyHolderView::SetCurrencyAmount(int amount) {
    _shownAmount = amount;
    if (currencyAmountText) {
        std::string text = std::to_string(amount);
        const std::string& shown = currencyAmountText->GetText();
        if (shown.empty() || shown != text) {
            currencyAmountText->SetText(std::move(text));
            ++_layoutRebuilds;
            Rebuild(rectTransform);
        }
    }
    // This also runs for an unchanged text, so a counter that was inactive when its text was
    // written can still be sized by a later call.
    if (resizer) resizer->Apply();
}

// Type descriptions of CurrencyHolderView.h.
LEXORA_TYPE(CurrencyHolderResizer, "CurrencyHolderResizer") { t.Base<Engine::Component>(); }
LEXORA_TYPE(CurrencyHolderView, "CurrencyHolderView") { t.Base<Engine::Component>(); }
