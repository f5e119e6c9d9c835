/*
 * Builds three pre-prompts that come before the platform's own question and reports their answers.
 * RegisterPreATTTemplates ties template names to the Build functions, which assemble an object and
 * give it its popup component. The default one answers from its button, the native one from a
 * NativePopup opened a frame after Start, and the empty one at once in SetPopupCallback.
 * PreATTContentSizeFitter spaces the default card's column when enabled and again when
 * OrientationManager reports a change.
 */
#include "framework/privacy/PreATTPopups.h"

#include <exception>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Localization.h"
#include "framework/core/Log.h"
#include "framework/core/OrientationManager.h"
#include "framework/core/OstrelData.h"
#include "framework/core/RoutineRunner.h"
#include "framework/platform/NativePopup.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel::Privacy {

namespace {

using namespace Engine;
using namespace PopupLook;

void RunGuarded(const std::function<void()>& action) {
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        Log::Error("PRV", std::string("The pre-prompt's callback failed: ") + e.what());
    }
}

// `owner` is taken by value so that the coroutine keeps its own copy across the wait, and is weak
// so that waiting does not keep the popup alive.
Routine PromptNextFrame(std::weak_ptr<GameObject> owner) {
    co_await NextFrame{};
    auto object = owner.lock();
    // The popup may be destroyed during the wait; then no prompt opens.
    if (!object || object->IsDestroyed()) co_return;
    PolicyPrompt prompt = MakePolicyPrompt();
    auto policy = OstrelData::Instance();
    NativePopup::Prompt(prompt.title, prompt.description, prompt.link, policy ? policy->PrivacyPolicy : std::string(),
                        NativeButton{prompt.button, [owner] {
                                         // The native prompt may outlast the popup, so the popup
                                         // is looked up again on the press; if it is gone, the
                                         // press does nothing.
                                         auto live = owner.lock();
                                         auto* popup = live && !live->IsDestroyed() ? live->GetComponent<PreATTNativePopup>() : nullptr;
                                         if (popup) RunGuarded(popup->PopupCallback());
                                     }});
}

std::string ProductText(const char* key) {
    std::string text = InternalLocalization::GetText(key);
    for (std::size_t at = text.find("%@"); at != std::string::npos; at = text.find("%@", at)) text.replace(at, 2, Application::ProductName());
    return text;
}

RectTransform* Item(const char* name, GameObject* parent, Vector2 size) {
    RectTransform* r = Box(name, parent, Vector2(0.5f, 0.5f), size, Vector2(0, 0));
    auto* element = r->GameObject()->AddComponent<LayoutElement>();
    element->SetPreferredWidth(size.x);
    element->SetPreferredHeight(size.y);
    return r;
}

// The card's items stand in a column whose gaps the fitter sets for the screen.
void BuildDefault(GameObject& root) {
    Backdrop(root);
    GameObject* card = Box("Card", &root, Vector2(0.5f, 0.5f), Vector2(900, 900), Vector2(0, 0))->GameObject();
    Card(card, Paper());
    GameObject* column = Box("Column", card, Vector2(0.5f, 0.5f), Vector2(820, 820), Vector2(0, 0))->GameObject();
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->SetChildAlignment(TextAnchor::MiddleCenter);
    // With control and expansion off, the items keep the sizes given to Item. Together they take
    // 530 of the column's 820 units in height, and the rest is open to spacing.
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    Words(Item("Title", column, Vector2(800, 130))->GameObject(), 54, Ink(), ProductText("AttPopupTitle"));
    Words(Item("Message", column, Vector2(800, 260))->GameObject(), 36, Ink(), ProductText("AttPopupMessage"));
    GameObject* button = Item("Continue", column, Vector2(560, 140))->GameObject();
    Card(button, Accent());
    Words(Box("Label", button, Vector2(0.5f, 0.5f), Vector2(520, 120), Vector2(0, 0))->GameObject(), 46, Color(1, 1, 1, 1),
          InternalLocalization::GetText("AttPopupContinue"));
    // Comes after the three items because Fit divides the spare height by the child count.
    column->AddComponent<PreATTContentSizeFitter>();
    root.AddComponent<DefaultATTPopup>()->_continueButton = button->AddComponent<PrivacyClick>();
}

// Nothing to see: the component just passes the callback straight on.
void BuildEmpty(GameObject& root) {
    RectTransform::Ensure(&root);
    root.AddComponent<PreATTEmptyPopup>();
}

void BuildNative(GameObject& root) {
    RectTransform::Ensure(&root);
    root.AddComponent<PreATTNativePopup>();
}

}  // namespace

void DefaultATTPopup::Start() {
    // The callback is read on the press, not copied here, so SetPopupCallback may be called before
    // or after Start.
    if (_continueButton) _continueButton->Wire(_clickSound, [this] { RunGuarded(_popupCallback); });
}

void PreATTEmptyPopup::SetPopupCallback(std::function<void()> action) {
    // The component is gone after this line, so nothing below may touch a member; `action` is a
    // by-value parameter and outlives it.
    DestroyImmediate(this);
    RunGuarded(action);
}

void PreATTNativePopup::Start() { RoutineRunner::Invoke(PromptNextFrame(WeakOf(GameObject()))); }

float PreATTContentSizeFitter::Spacing(int width, int height, int children) {
    // The height beyond a 9:16 screen of this width. The multiplication comes first, since 1920 /
    // 1080 in integers is 1.
    int spare = height - width * 1920 / 1080;
    if (spare < 0 || children <= 0) return DEFAULT_SPACING;
    float scale = std::min(height / 1920.0f, width / 1080.0f);
    // The scale turns pixels into units of a 1080 x 1920 layout. With three items, 1080 x 2400 has
    // 480 to spare at scale 1 and adds 84.8 to the default; 720 x 1600 has 320 at scale 2/3 and
    // adds the same 84.8.
    return static_cast<float>(spare * 0.53 / children / scale) + DEFAULT_SPACING;
}

void PreATTContentSizeFitter::OnEnable() {
    Fit(Application::Orientation(), Vector2(static_cast<float>(Application::ScreenWidth()), static_cast<float>(Application::ScreenHeight())));
    // The listener stays registered until OnDestroy, so the flag keeps a component that is enabled
    // again from adding it twice.
    if (_listening) return;
    _listening = true;
    OrientationManager::AddPersistentListener(OrientationManager::OrientationListener(this, &PreATTContentSizeFitter::Fit, "Fit"));
}

void PreATTContentSizeFitter::OnDestroy() {
    // The listener points at this component, so it has to be removed before the component goes; it
    // is built from the same parts as in OnEnable to match.
    if (_listening) OrientationManager::RemovePersistentListener(OrientationManager::OrientationListener(this, &PreATTContentSizeFitter::Fit, "Fit"));
}

void PreATTContentSizeFitter::Fit(ScreenOrientation, Vector2 screen) {
    auto* group = GameObject()->GetComponent<VerticalLayoutGroup>();
    if (!group) return;
    group->SetSpacing(Spacing(static_cast<int>(screen.x), static_cast<int>(screen.y), static_cast<int>(GameObject()->ChildCount())));
}

void RegisterPreATTTemplates() {
    // A name that is already registered keeps its template, so this can be called repeatedly.
    if (!Templates::Exists("OstrelPreATTPopup")) Templates::Register("OstrelPreATTPopup", &BuildDefault);
    if (!Templates::Exists("OstrelPreATTEmptyPopup")) Templates::Register("OstrelPreATTEmptyPopup", &BuildEmpty);
    if (!Templates::Exists("OstrelPreATTNativePopup")) Templates::Register("OstrelPreATTNativePopup", &BuildNative);
}

}  // namespace Quenor::Ostrel::Privacy

// Type descriptions of PreATTPopups.h.
namespace Quenor::Ostrel::Privacy {
LEXORA_TYPE(DefaultATTPopup, "Quenor.Ostrel.Privacy.DefaultATTPopup") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
LEXORA_TYPE(PreATTEmptyPopup, "Quenor.Ostrel.Privacy.PreATTEmptyPopup") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
LEXORA_TYPE(PreATTNativePopup, "Quenor.Ostrel.Privacy.PreATTNativePopup") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
LEXORA_TYPE(PreATTContentSizeFitter, "Quenor.Ostrel.Privacy.PreATTContentSizeFitter") {
    t.Module("Quenor.Ostrel").Base<Engine::Component>();
}
}  // namespace Quenor::Ostrel::Privacy
