/*
 * Keeps the actions of the native dialog on screen and runs the one that matches the player's
 * answer. SetActionPack fills one of two process-wide slots, plain or form; OnAnswer later empties
 * one slot and lets the pack's Invoke pick the action through Chosen. The slots have no lock, so
 * setting and answering belong on one thread.
 */
#include "framework/core/BaseNativePopup.h"

#include <utility>

#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

struct PendingPacks {
    std::optional<BaseNativePopup::ActionPack<>> actionPack;
    std::optional<BaseNativePopup::ActionPack<std::string>> formActionPack;
};

PendingPacks& Pending() {
    static PendingPacks packs;
    return packs;
}

// The order differs from the enum's numbers: Remind is 2 but takes the second action, Declined is
// 1 but takes the third. Indexing by the number would swap them. A value outside the enum gives
// null.
template <class F> const F* Chosen(MessageState answer, const F& first, const F& second, const F& third) {
    switch (answer) {
        case MessageState::Accepted: return &first;
        case MessageState::Remind: return &second;
        case MessageState::Declined: return &third;
    }
    return nullptr;
}

}  // namespace

void BaseNativePopup::ActionPack<void>::Invoke(MessageState answer) const {
    const auto* action = Chosen(answer, _firstAction, _secondAction, _thirdAction);
    if (action && *action) ListenerControlExtensions::SafeInvoke(Listener<>(*action));
}

template <class T> void BaseNativePopup::ActionPack<T>::Invoke(MessageState answer, const T& value) const {
    const auto* action = Chosen(answer, _firstAction, _secondAction, _thirdAction);
    // The lambda holds only a pointer into this pack, so the pack must outlive the call; OnAnswer
    // keeps it in a local until Invoke returns.
    if (action && *action) ListenerControlExtensions::SafeInvoke(Listener<T>([action](T v) { (*action)(v); }), value);
}
// The template's body is in this source file, so the string version has to be instantiated here
// for other files to link to it.
template struct BaseNativePopup::ActionPack<std::string>;

void BaseNativePopup::SetActionPack(std::function<void()> firstAction, std::function<void()> secondAction,
                                    std::function<void()> thirdAction) {
    Pending().actionPack = ActionPack<>{std::move(firstAction), std::move(secondAction), std::move(thirdAction)};
}

void BaseNativePopup::SetActionPack(std::function<void(const std::string&)> firstAction,
                                    std::function<void(const std::string&)> secondAction,
                                    std::function<void(const std::string&)> thirdAction) {
    Pending().formActionPack = ActionPack<std::string>{std::move(firstAction), std::move(secondAction), std::move(thirdAction)};
}

bool BaseNativePopup::HasPendingActionPack() { return Pending().actionPack.has_value(); }
bool BaseNativePopup::HasPendingFormActionPack() { return Pending().formActionPack.has_value(); }
void BaseNativePopup::ClearPendingActionPacks() { Pending() = PendingPacks{}; }

void BaseNativePopup::OnAnswer(MessageState answer, const std::string& text) {
    PendingPacks& p = Pending();
    // Taken out of its slot first: an action may open the next dialog.
    if (p.formActionPack) {
        auto pack = std::move(*p.formActionPack);
        // Moving the pack out leaves the optional engaged; without the reset the next answer would
        // land on this emptied pack instead of the plain one.
        p.formActionPack.reset();
        pack.Invoke(answer, text);
    } else if (p.actionPack) {
        auto pack = std::move(*p.actionPack);
        p.actionPack.reset();
        pack.Invoke(answer);
    }
}

void NativePopupPlaceholder::NotSupported() { Log::Info(TAG, "Native popup is not supported on this platform"); }

}  // namespace Quenor::Ostrel

// Type descriptions of BaseNativePopup.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(BaseNativePopup, "Quenor.Ostrel.Core.BaseNativePopup") { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(NativePopupPlaceholder, "Quenor.Ostrel.Core.NativePopupPlaceholder") {
    t.Module("Quenor.Ostrel").Base<BaseNativePopup>();
}
}  // namespace Quenor::Ostrel
