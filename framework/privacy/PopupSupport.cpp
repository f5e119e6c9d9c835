/*
 * Gives the consent popups their shared parts. InstantiatePopup makes the object from a template
 * and picks its parent, PrivacyClick joins a sound to an action, and MakePolicyPrompt derives four
 * texts from three localized strings. The PopupLook helpers build the visuals from the bottom up:
 * Box places a rectangle, Card and Words fill it, and Button combines them and returns a click
 * area that has no action until Wire is called.
 */
#include "framework/privacy/PopupSupport.h"

#include <cctype>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/BuiltAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Localization.h"
#include "framework/core/UIElements.h"
#include "framework/core/UiBuilders.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel::Privacy {

using namespace Engine;

GameObject* InstantiatePopup(const std::string& customTemplate, const std::string& defaultTemplate) {
    if (!customTemplate.empty() && Templates::Exists(customTemplate)) {
        const GameObject* original = Templates::Get(customTemplate);
        // The template is inspected before it is instantiated, because the parent is chosen in
        // that call; a popup with its own Canvas gets none.
        bool ownCanvas = original && original->GetComponent<Canvas>();
        return Templates::Instantiate(customTemplate, ownCanvas ? nullptr : UIElements::CanvasTransform());
    }
    return Templates::Instantiate(defaultTemplate, UIElements::CanvasTransform());
}

void PlayClickSound(const std::string& clip) {
    if (clip.empty()) return;
    std::shared_ptr<AudioClip> sound;
    if (auto file = BuiltAssets::Resolve("audio", clip, ".wav")) sound = AudioClip::Load(file->string());
    // Without the built sounds only the silent backend (tests, headless runs) hears the click, by name.
    if (!sound && Audio::Silent()) sound = AudioClip::Create(clip);
    if (sound) Audio::Backend().PlayOneShot(*sound, 1.0f);
}

void PrivacyClick::Wire(const std::string& sound, std::function<void()> action) {
    // Replaces an earlier action. The sound comes first because the action may destroy the popup
    // that holds this component.
    onClick = [sound, action = std::move(action)] {
        PlayClickSound(sound);
        if (action) action();
    };
}

namespace {

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    // The search goes on behind the inserted text, so a replacement that contains `what` is not
    // replaced again. `what` must not be empty, or the loop would not end.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// Lower case with its first letter upper: letters outside ASCII are left as the text has them.
std::string SentenceCase(const std::string& text) {
    std::string out;
    // Bytes from 0x80 up belong to multi-byte characters in UTF-8 and pass unchanged, so "ÉTAT"
    // becomes "État".
    for (char c : text) out += static_cast<char>(static_cast<unsigned char>(c) < 0x80 ? std::tolower(static_cast<unsigned char>(c)) : c);
    if (!out.empty() && static_cast<unsigned char>(out[0]) < 0x80) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

}  // namespace

PolicyPrompt MakePolicyPrompt() {
    PolicyPrompt prompt;
    std::string raw = ReplaceAll(InternalLocalization::GetText("AcceptPrivacyPolicyToPlay"), "%@", Application::ProductName());
    std::size_t open = raw.find('#');
    std::size_t close = open == std::string::npos ? open : raw.find('#', open + 1);
    // For a product named "Demo", "Read #Policy# of %@" has its marks at 5 and 12, so the link is
    // the 6 characters from position 6, "Policy", and the title reads "Read Policy of Demo". A
    // single mark leaves the link empty but is still removed from the title.
    if (close != std::string::npos) prompt.link = raw.substr(open + 1, close - open - 1);
    prompt.title = ReplaceAll(raw, "#", "");
    // Made before the description, which quotes it in place of "%@".
    prompt.button = SentenceCase(InternalLocalization::GetText("ConsentContinue"));
    prompt.description = ReplaceAll(InternalLocalization::GetText("PressToStartUsingApp"), "%@", prompt.button);
    return prompt;
}

namespace PopupLook {

Color Ink() { return {0.16f, 0.18f, 0.24f, 1}; }
Color Paper() { return {0.98f, 0.96f, 0.91f, 1}; }
Color Link() { return {0.20f, 0.36f, 0.62f, 1}; }
Color Accent() { return {0.93f, 0.55f, 0.18f, 1}; }
Color Quiet() { return {0.87f, 0.84f, 0.77f, 1}; }
Color Dim() { return {0, 0, 0, 0.55f}; }

void Backdrop(GameObject& root) {
    auto* rect = RectTransform::Ensure(&root);
    // Anchors in opposite corners with a zero size delta make the rectangle follow its parent's
    // size.
    rect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    rect->SetSizeDelta(Vector2(0, 0));
    auto* dim = root.AddComponent<Image>();
    dim->SetColor(Dim());
    dim->SetRaycastTarget(true);   // the game waits behind the popup
}

RectTransform* Box(const char* name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 position) {
    RectTransform* r = UiBuilders::Child(name, parent);
    // Both anchors are the same point, so the box keeps the given size instead of stretching with
    // its parent.
    r->SetAnchors(anchor, anchor);
    r->SetPivot(Vector2(0.5f, 0.5f));
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return r;
}

// Longer translations shrink to fit their box.
Text* Fitting(Text* text, float size) {
    // Words of size 50 may shrink to 30.
    text->SetFontSizeMin(size * 0.6f);
    text->SetFontSizeMax(size);
    text->SetEnableAutoSizing(true);
    return text;
}

Text* Words(GameObject* go, float size, Color color, const std::string& words) {
    Text* text = Fitting(UiBuilders::Words(go, size, color, HorizontalAlignment::Center, VerticalAlignment::Middle), size);
    text->SetText(words);
    return text;
}

void Card(GameObject* go, Color color) { UiBuilders::Panel(go, color); }

PrivacyClick* Button(const char* name, GameObject* parent, Vector2 size, Vector2 position, Color colour, Color labelColour,
                     const std::string& label) {
    GameObject* go = Box(name, parent, Vector2(0.5f, 0.5f), size, position)->GameObject();
    Card(go, colour);
    // The label is inset by 20 units at the sides and 8 above and below, and its words follow the
    // height: a button 100 high gets a label 84 high with words of size 34.
    Words(Box("Label", go, Vector2(0.5f, 0.5f), Vector2(size.x - 40, size.y - 16), Vector2(0, 0))->GameObject(), size.y * 0.34f,
          labelColour, label);
    return go->AddComponent<PrivacyClick>();
}

}  // namespace PopupLook

}  // namespace Quenor::Ostrel::Privacy

// Type descriptions of PopupSupport.h.
namespace Quenor::Ostrel::Privacy {
LEXORA_TYPE(PrivacyClick, "Quenor.Ostrel.Privacy.PrivacyClick") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel::Privacy
