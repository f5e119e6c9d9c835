#include "framework/privacy/DefaultPrivacyPopup.h"

#include <cctype>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Localization.h"
#include "framework/privacy/PrivacyManager.h"
#include "framework/privacy/PrivacyNoticeManager.h"

namespace Quenor::Ostrel::Privacy {

namespace {

using namespace Engine;

// The game's paper-and-ink look.
Color Ink() { return {0.16f, 0.18f, 0.24f, 1}; }
Color Paper() { return {0.98f, 0.96f, 0.91f, 1}; }
Color Link() { return {0.20f, 0.36f, 0.62f, 1}; }
Color Accent() { return {0.93f, 0.55f, 0.18f, 1}; }
Color Dim() { return {0, 0, 0, 0.55f}; }

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The title without its link marks, and the link's label (the text between the first two "#").
struct Title {
    std::string text, link;
};
Title SplitTitle(const std::string& raw) {
    Title title;
    std::size_t open = raw.find('#');
    std::size_t close = open == std::string::npos ? open : raw.find('#', open + 1);
    if (close != std::string::npos) title.link = raw.substr(open + 1, close - open - 1);
    title.text = ReplaceAll(raw, "#", "");
    return title;
}

// The label in sentence case: letters outside ASCII are left as the text has them.
std::string Capitalised(const std::string& text) {
    std::string out;
    for (char c : text) out += static_cast<char>(static_cast<unsigned char>(c) < 0x80 ? std::tolower(static_cast<unsigned char>(c)) : c);
    if (!out.empty() && static_cast<unsigned char>(out[0]) < 0x80) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

RectTransform* Box(const char* name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 position) {
    RectTransform* r = RectTransform::Ensure(GameObject::Create(name, parent));
    r->SetAnchors(anchor, anchor);
    r->SetPivot(Vector2(0.5f, 0.5f));
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return r;
}

Text* Words(GameObject* go, float size, Color color, const std::string& words) {
    auto* text = go->AddComponent<Text>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
    text->SetEnableWordWrapping(true);
    text->SetRaycastTarget(false);
    text->SetText(words);
    return text;
}

Image* Panel(GameObject* go, Color color) {
    auto* image = go->AddComponent<Image>();
    image->SetSprite(Sprites::Get("panel_frame"));
    image->SetType(Image::Type::Sliced);
    image->SetPixelsPerUnitMultiplier(1.6f);
    image->SetColor(color);
    return image;
}

void BuildNotice(GameObject& root) {
    auto* rect = RectTransform::Ensure(&root);
    rect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    rect->SetSizeDelta(Vector2(0, 0));
    auto* dim = root.AddComponent<Image>();
    dim->SetColor(Dim());
    dim->SetRaycastTarget(true);   // the game waits behind the notice

    Title title = SplitTitle(ReplaceAll(InternalLocalization::GetText("AcceptPrivacyPolicyToPlay"), "%@", Application::ProductName()));
    std::string button = Capitalised(InternalLocalization::GetText("ConsentContinue"));
    std::string description = ReplaceAll(InternalLocalization::GetText("PressToStartUsingApp"), "%@", button);

    GameObject* card = Box("Card", &root, Vector2(0.5f, 0.5f), Vector2(900, 760), Vector2(0, 0))->GameObject();
    Panel(card, Paper());
    Words(Box("Title", card, Vector2(0.5f, 1), Vector2(780, 220), Vector2(0, -160))->GameObject(), 46, Ink(), title.text);

    GameObject* policy = Box("PrivacyPolicy", card, Vector2(0.5f, 0.5f), Vector2(600, 90), Vector2(0, 40))->GameObject();
    policy->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0));   // the whole line takes the tap
    Words(policy, 38, Link(), title.link.empty() ? title.text : title.link);
    RectTransform* underline = Box("Underline", policy, Vector2(0.5f, 0), Vector2(360, 4), Vector2(0, 14));
    underline->GameObject()->AddComponent<Image>()->SetColor(Link());

    Words(Box("Description", card, Vector2(0.5f, 0.5f), Vector2(780, 110), Vector2(0, -80))->GameObject(), 32, Ink(), description);

    GameObject* go = Box("Continue", card, Vector2(0.5f, 0), Vector2(520, 130), Vector2(0, 130))->GameObject();
    Panel(go, Accent());
    Words(Box("Label", go, Vector2(0.5f, 0.5f), Vector2(480, 110), Vector2(0, 0))->GameObject(), 44, Color(1, 1, 1, 1), button);

    auto* popup = root.AddComponent<DefaultPrivacyPopup>();
    popup->_privacyPolicyButton = policy->AddComponent<PrivacyClick>();
    popup->_continueButton = go->AddComponent<PrivacyClick>();
}

}  // namespace

void DefaultPrivacyPopup::Start() {
    if (_continueButton) _continueButton->onClick = [] { Internal::PrivacyNoticeManager::ClosePopup(); };
    if (_privacyPolicyButton) _privacyPolicyButton->onClick = [] { PrivacyManager::OpenPrivacyPolicyURL(); };
}

void PrivacyTemplates::Register() {
    if (!Templates::Exists("OstrelPrivacyPopup")) Templates::Register("OstrelPrivacyPopup", &BuildNotice);
}

}  // namespace Quenor::Ostrel::Privacy
