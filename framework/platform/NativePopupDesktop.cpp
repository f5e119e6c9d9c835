#include "framework/platform/NativePopupDesktop.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Input.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextLinks.h"
#include "framework/core/Log.h"
#include "framework/core/UIElements.h"
#include "framework/core/UiBuilders.h"
#include "framework/core/URLOpener.h"
#include "framework/platform/NativePopupAndroid.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::Vector2;

constexpr const char* TAG = "NATIVE";
constexpr int DIALOG_SORTING_ORDER = 30000;   // above the framework's own screens
constexpr float CARD_WIDTH = 900, PAD = 64, BUTTON_HEIGHT = 100;

Color Hex(unsigned rgb, float a = 1) { return Color(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a); }
// A system dialog's quiet look: white card, near-black title, grey message, teal text buttons.
Color Scrim() { return Hex(0x000000, 0.45f); }
Color CardWhite() { return Hex(0xFFFFFF); }
Color TitleInk() { return Hex(0x202124); }
Color MessageGrey() { return Hex(0x5F6368); }
Color Accent() { return Hex(0x2F7F86); }
Color Disabled() { return Hex(0xB0B6BE); }

std::vector<NativeDialogView*>& OpenDialogs() {
    static std::vector<NativeDialogView*> open;
    return open;
}

class DialogButtonClick : public Engine::Component, public Engine::IPointerClickHandler {
public:
    NativeDialogView* view = nullptr;
    MessageState answer = MessageState::Accepted;
    void OnPointerClick(Engine::PointerEventData&) override {
        if (view) view->Press(answer);
    }
};

RectTransform* TopLeft(RectTransform* r, Vector2 position, Vector2 size) {
    r->SetAnchors(Vector2(0, 1), Vector2(0, 1));
    r->SetPivot(Vector2(0, 1));
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return r;
}

// Rich-text tags in the game's own message stay text.
std::string Plain(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '<' ? std::string("\xE2\x80\xB9") : std::string(1, c);   // a single angle quote
    return out;
}

void PopLastCodePoint(std::string& text) {
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

std::vector<std::pair<std::string, MessageState>> Buttons(const NativeButton* first, const NativeButton* second,
                                                          const NativeButton* third) {
    // The labels with Android's answers: one → positive; two → positive, negative; three →
    // positive, neutral, negative.
    std::vector<std::pair<std::string, MessageState>> out{{first->label, MessageState::Accepted}};
    if (second && !third) out.emplace_back(second->label, MessageState::Declined);
    if (second && third) {
        out.emplace_back(second->label, MessageState::Remind);
        out.emplace_back(third->label, MessageState::Declined);
    }
    return out;
}

}  // namespace

// ---- the service ----

void NativePopupDesktop::Show(const std::string& title, const std::string& description, const NativeButton& button) {
    SetActionPack(button.action, std::function<void()>(), std::function<void()>());
    NativeDialogView::Build({title, description, {}, {}, {}, Buttons(&button, nullptr, nullptr)});
}

void NativePopupDesktop::Show(const std::string& title, const std::string& description, const NativeButton& firstButton,
                              const NativeButton& secondButton) {
    SetActionPack(firstButton.action, std::function<void()>(), secondButton.action);
    NativeDialogView::Build({title, description, {}, {}, {}, Buttons(&firstButton, &secondButton, nullptr)});
}

void NativePopupDesktop::Show(const std::string& title, const std::string& description, const NativeButton& firstButton,
                              const NativeButton& secondButton, const NativeButton& thirdButton) {
    SetActionPack(firstButton.action, secondButton.action, thirdButton.action);
    NativeDialogView::Build({title, description, {}, {}, {}, Buttons(&firstButton, &secondButton, &thirdButton)});
}

void NativePopupDesktop::ShowWithLink(const std::string& title, const std::string& description, const std::string& linkLabel,
                                      const std::string& linkURL, const NativeButton& button) {
    SetActionPack(button.action, std::function<void()>(), std::function<void()>());
    const bool linked = !linkLabel.empty() && linkURL.rfind("https://", 0) == 0;
    if (!linked && !linkLabel.empty()) Log::Warning(TAG, "The link is not an https address; its label stays plain text");
    NativeDialogView::Build({title, description, linked ? linkLabel : std::string(), linked ? linkURL : std::string(), {},
                             Buttons(&button, nullptr, nullptr)});
}

void NativePopupDesktop::ShowSingleTextBoxForm(const std::string& title, const std::string& description,
                                               const std::string& formText, const NativeFormButton& okButton,
                                               const NativeFormButton& cancelButton) {
    SetActionPack(okButton.action, std::function<void(const std::string&)>(), cancelButton.action);
    NativeDialogView::Content content{title, description, {}, {}, {},
                                      {{okButton.label, MessageState::Accepted}, {cancelButton.label, MessageState::Declined}}};
    content.form = true;
    content.formText = formText;
    NativeDialogView::Build(content);
}

void NativePopupDesktop::ShowWithImage(const std::string& title, const std::string& description, const std::string& imagePath,
                                       const NativeButton& firstButton) {
    SetActionPack(firstButton.action, std::function<void()>(), std::function<void()>());
    NativeDialogView::Build({title, description, {}, {}, imagePath, Buttons(&firstButton, nullptr, nullptr)});
}

void NativePopupDesktop::ShowWithImage(const std::string& title, const std::string& description, const std::string& imagePath,
                                       const NativeButton& firstButton, const NativeButton& secondButton) {
    SetActionPack(firstButton.action, std::function<void()>(), secondButton.action);
    NativeDialogView::Build({title, description, {}, {}, imagePath, Buttons(&firstButton, &secondButton, nullptr)});
}

void NativePopupDesktop::ShowWithImage(const std::string& title, const std::string& description, const std::string& imagePath,
                                       const NativeButton& firstButton, const NativeButton& secondButton,
                                       const NativeButton& thirdButton) {
    SetActionPack(firstButton.action, secondButton.action, thirdButton.action);
    NativeDialogView::Build({title, description, {}, {}, imagePath, Buttons(&firstButton, &secondButton, &thirdButton)});
}

// ---- the dialog ----

const std::vector<NativeDialogView*>& NativeDialogView::Open() { return OpenDialogs(); }

NativeDialogView* NativeDialogView::Build(const Content& content) {
    Engine::GameObject* canvas = UIElements::CanvasTransform();
    if (!canvas) {
        Log::Error(TAG, "No canvas for the dialog \"" + content.title + "\"");
        return nullptr;
    }
    using UiBuilders::Child;
    Engine::GameObject* root = Engine::GameObject::Create("NativeDialog", canvas);
    RectTransform* full = RectTransform::Ensure(root);
    full->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    full->SetSizeDelta(Vector2(0, 0));
    auto* layer = root->AddComponent<Engine::Canvas>();
    layer->SetOverrideSorting(true);
    layer->SetSortingOrder(DIALOG_SORTING_ORDER + static_cast<int>(OpenDialogs().size()));
    root->AddComponent<Engine::GraphicRaycaster>();
    root->AddComponent<Engine::Image>()->SetColor(Scrim());   // the game stays visible and out of reach
    auto* view = root->AddComponent<NativeDialogView>();
    view->linkURL = content.linkURL;

    RectTransform* card = Child("Card", root);
    const float inner = CARD_WIDTH - 2 * PAD;
    float y = -PAD;

    view->title = UiBuilders::Words(TopLeft(Child("Title", card->GameObject()), {PAD, y}, {inner, 60})->GameObject(), 50, TitleInk());
    view->title->SetBold(true);
    view->title->SetRichText(false);
    view->title->SetText(content.title);
    const float titleHeight = std::max(60.0f, view->title->GetPreferredValues(content.title, inner).y);
    RectTransform::Of(view->title->GameObject())->SetSizeDelta({inner, titleHeight});
    y -= titleHeight + 28;

    view->message = UiBuilders::Words(TopLeft(Child("Message", card->GameObject()), {PAD, y}, {inner, 50})->GameObject(), 40,
                                      MessageGrey(), Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Top);
    std::string shown = Plain(content.description);
    if (!content.linkLabel.empty()) {
        const std::string label = Plain(content.linkLabel);
        const std::string anchor = "<color=#1A73E8><a href=link>" + label + "</a></color>";
        std::string linked;
        std::size_t from = 0;
        for (std::size_t at; (at = shown.find(label, from)) != std::string::npos; from = at + label.size())
            linked += shown.substr(from, at - from) + anchor;
        shown = linked + shown.substr(from);
        view->message->SetRaycastTarget(true);
        auto* links = view->message->GameObject()->AddComponent<Engine::TextLinks>();
        links->OnLink = [view](const std::string&) { URLOpener::Open(view->linkURL); };
    } else {
        view->message->SetRichText(false);
    }
    view->message->SetText(shown);
    const float messageHeight = std::max(50.0f, view->message->GetPreferredValues(shown, inner).y);
    RectTransform::Of(view->message->GameObject())->SetSizeDelta({inner, messageHeight});
    y -= messageHeight;

    if (!content.imagePath.empty()) {
        std::string error;
        if (auto texture = Engine::Texture::LoadPng(content.imagePath, &error)) {
            const float h = 320, w = std::min(inner, h * texture->Width() / std::max(1, texture->Height()));
            y -= 32;
            RectTransform* frame = TopLeft(Child("Picture", card->GameObject()), {PAD + (inner - w) / 2, y}, {w, h});
            view->picture = frame->GameObject()->AddComponent<Engine::Image>();
            view->picture->SetSprite(Engine::Sprite::Create(texture, Engine::Rect(0, 0, static_cast<float>(texture->Width()),
                                                                                   static_cast<float>(texture->Height()))));
            view->picture->SetRaycastTarget(false);
            y -= h;
        } else {
            Log::Warning(TAG, "The dialog's picture could not be read: " + error);
        }
    }

    if (content.form) {
        y -= 40;
        view->field = UiBuilders::Words(TopLeft(Child("TextBox", card->GameObject()), {PAD, y}, {inner, 70})->GameObject(), 44, TitleInk());
        view->field->SetRichText(false);
        y -= 74;
        view->fieldLine = TopLeft(Child("TextBoxLine", card->GameObject()), {PAD, y}, {inner, 4})->GameObject()->AddComponent<Engine::Image>();
        view->fieldLine->SetRaycastTarget(false);
        y -= 4;
    }

    // Android's order: positive rightmost, negative left of it, neutral at the far left.
    y -= 40;
    float right = CARD_WIDTH - PAD / 2;
    for (const auto& [label, answer] : content.buttons) {
        RectTransform* area = Child("Button", card->GameObject());
        auto* words = UiBuilders::Words(Child("Label", area->GameObject())->GameObject(), 40, Accent(),
                                        Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
        words->SetBold(true);
        words->SetRichText(false);
        words->SetText(label);
        const float width = std::max(160.0f, words->GetPreferredValues(label).x + 56);
        float x = answer == MessageState::Remind ? PAD / 2 : right - width;
        if (answer != MessageState::Remind) right -= width + 8;
        TopLeft(area, {x, y}, {width, BUTTON_HEIGHT});
        auto* labelRect = RectTransform::Of(words->GameObject());
        labelRect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
        labelRect->SetSizeDelta(Vector2(0, 0));
        auto* hit = area->GameObject()->AddComponent<Engine::Image>();
        hit->SetColor(Color(1, 1, 1, 0.001f));
        auto* click = area->GameObject()->AddComponent<DialogButtonClick>();
        click->view = view;
        click->answer = answer;
        view->buttons.push_back({answer, hit, words});
    }
    y -= BUTTON_HEIGHT + PAD / 2;

    card->SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
    card->SetPivot(Vector2(0.5f, 0.5f));
    card->SetSizeDelta({CARD_WIDTH, -y});
    card->SetAnchoredPosition({0, 0});
    UiBuilders::Panel(card->GameObject(), CardWhite(), 2.4f);

    OpenDialogs().push_back(view);
    if (content.form) view->SetFormText(content.formText);
    Log::Info(TAG, "Dialog shown: " + content.title);
    return view;
}

bool NativeDialogView::OkEnabled() const { return !field || NativePopupAndroid::LooksLikeEmail(_formText); }

void NativeDialogView::SetFormText(std::string text) {
    _formText = std::move(text);
    if (!field) return;
    field->SetText(_formText + "|");
    const bool ok = OkEnabled();
    fieldLine->SetColor(ok ? Accent() : Disabled());
    for (auto& b : buttons)
        if (b.answer == MessageState::Accepted) b.label->SetColor(ok ? Accent() : Disabled());
}

void NativeDialogView::Update() {
    if (_closed) return;
    const auto& open = OpenDialogs();
    if (open.empty() || open.back() != this) return;   // only the top dialog hears the keyboard
    if (field) {
        std::string text = _formText;
        for (char c : Engine::Input::InputString())
            if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) text += c;
        if (Engine::Input::GetKeyDown(Engine::KeyCode::Backspace)) PopLastCodePoint(text);
        if (text != _formText) SetFormText(text);
        if (Engine::Input::GetKeyDown(Engine::KeyCode::Return)) Press(MessageState::Accepted);
    } else if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) {
        // As the back key: closed without an answer, the pack stays pending.
        _closed = true;
        Engine::Destroy(GameObject());
    }
}

void NativeDialogView::Press(MessageState answer) {
    if (_closed) return;
    if (answer == MessageState::Accepted && !OkEnabled()) return;
    _closed = true;
    std::string text = _formText;
    auto& open = OpenDialogs();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    Engine::Destroy(GameObject());
    const std::size_t begin = text.find_first_not_of(" \t\r\n"), end = text.find_last_not_of(" \t\r\n");
    BaseNativePopup::OnAnswer(answer, begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1));
}

void NativeDialogView::OnDestroy() {
    auto& open = OpenDialogs();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
}

}  // namespace Quenor::Ostrel

// Type descriptions of NativePopupDesktop.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(NativePopupDesktop, "Quenor.Ostrel.Core.NativePopupDesktop") { t.Module("Quenor.Ostrel").Base<BaseNativePopup>(); }
LEXORA_TYPE(NativeDialogView, "Quenor.Ostrel.Core.NativeDialogView") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel
