/*
 * Draws the test network's full-screen page and banner strip as UI objects built in code. The page
 * keeps no clock: each Update asks TestAdSdk for the time left and recolours the ring and the
 * close button to match. A tap on the button goes through OnClose to ClosePlaying, which reports
 * the close to whoever started the ad. One page and one banner are tracked at a time by two
 * file-level pointers.
 */
#include "framework/ads/TestAdPage.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ads/BottomArea.h"
#include "framework/ads/TestAdNetwork.h"
#include "framework/core/Localization.h"
#include "framework/core/UIElements.h"
#include "framework/core/UiBuilders.h"

namespace Quenor::Ostrel::Monetization::Internal {

namespace {

using namespace Engine;

// Neither pointer owns its object. OnDestroy clears one only while it still points to the object
// being destroyed, so an old page that goes late doesn't unset its successor.
TestAdPage* current = nullptr;
TestBannerView* currentBanner = nullptr;

Color Hex(unsigned rgb, float a = 1) { return Color(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a); }
// The game's palette: midnight backdrop, ivory card, ink, gold countdown, teal close, sage reward, slate locked.
Color Midnight() { return Hex(0x1E2A3A); }
Color Card() { return Hex(0xFFFDF8); }
Color Ink() { return Hex(0x2B2B2B); }
Color Gold() { return Hex(0xD9A441); }
Color Teal() { return Hex(0x2F7F86); }
Color Sage() { return Hex(0x5FA36A); }
Color Slate() { return Hex(0x8A94A6); }

// Passes the tap on without judging it; OnClose decides whether the button works yet.
class CloseClick : public Component, public IPointerClickHandler {
public:
    TestAdPage* page = nullptr;
    void OnPointerClick(PointerEventData&) override {
        if (page) page->OnClose();
    }
};

using UiBuilders::Child;
using UiBuilders::Panel;

// Both anchors share one point, so the size delta is the real size and the position is the
// centre's offset from that point. The close button, anchored at {1, 1} with {-110, -190}, sits
// 110 and 190 units in from its corner.
RectTransform* Centred(RectTransform* r, Vector2 size, Vector2 position, Vector2 anchor = {0.5f, 0.5f}) {
    r->SetAnchors(anchor, anchor);
    r->SetPivot(Vector2(0.5f, 0.5f));
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return r;
}

Text* Words(GameObject* go, float size, Color color) {
    return UiBuilders::Words(go, size, color, HorizontalAlignment::Center, VerticalAlignment::Middle);
}

// Rounds up, so 4.2 seconds left reads 5 and 0 comes only at the end. The small subtraction
// absorbs float error: 5.00005 still reads 5 instead of 6.
int WholeSecondsLeft() { return static_cast<int>(std::ceil(TestAdSdk::Instance().SecondsLeft() - 1e-4f)); }

}  // namespace

TestAdPage* TestAdPage::Current() { return current; }

void TestAdPage::Open(AdType type) {
    if (current) {
        // The old page goes without ClosePlaying, since by now that would close the new ad. The
        // flag makes its Update and OnClose return at once should they still be called.
        current->_closed = true;
        Engine::Destroy(current->GameObject());
        current = nullptr;
    }
    Engine::GameObject* canvas = UIElements::CanvasTransform();
    if (!canvas) return;
    Engine::GameObject* root = Engine::GameObject::Create("TestAdPage", canvas);
    RectTransform* full = RectTransform::Ensure(root);
    // Anchors from corner to corner with a zero size delta stretch the rectangle over its whole
    // parent.
    full->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    full->SetSizeDelta(Vector2(0, 0));
    root->AddComponent<Engine::Image>()->SetColor(Midnight());   // covers the game and keeps its taps off it
    auto* page = root->AddComponent<TestAdPage>();
    // Must be set before the first Update, which reads it through CloseUnlocked.
    page->type = type;

    RectTransform* card = Centred(Child("Card", root), {820, 900}, {0, 0});
    Panel(card->GameObject(), Card(), 1.2f);
    const char* title = type == AdType::Rewarded ? "TestAdRewarded" : "TestAdInterstitial";
    Words(Centred(Child("Type", card->GameObject()), {700, 160}, {0, 300})->GameObject(), 58, Ink())
        ->SetText(Localization::GetText(title));
    RectTransform* ring = Centred(Child("Countdown", card->GameObject()), {340, 340}, {0, -10});
    page->ring = Panel(ring->GameObject(), Gold(), 0.5f);
    page->countdown = Words(RectTransform::Ensure(Engine::GameObject::Create("Seconds", ring->GameObject()))->GameObject(), 150, Card());
    auto* secondsRect = RectTransform::Of(page->countdown->GameObject());
    secondsRect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    secondsRect->SetSizeDelta(Vector2(0, 0));
    page->countdown->SetBold(true);
    page->status = Words(Centred(Child("Status", card->GameObject()), {700, 120}, {0, -300})->GameObject(), 48, Sage());

    RectTransform* close = Centred(Child("TestAdClose", root), {150, 150}, {-110, -190}, {1, 1});
    page->closeButton = Panel(close->GameObject(), Teal(), 0.5f);
    close->GameObject()->AddComponent<CloseClick>()->page = page;
    auto* cross = Centred(Child("Cross", close->GameObject()), {80, 80}, {0, 0})->GameObject()->AddComponent<Engine::Image>();
    cross->SetSprite(Sprites::Get("icon_close"));
    cross->SetColor(Card());
    // The cross lies over the button, so it lets taps through to the object that carries
    // CloseClick.
    cross->SetRaycastTarget(false);
    current = page;
    // Fills in the number and colours now, so the page doesn't appear with an empty countdown.
    page->Update();
}

bool TestAdPage::CloseUnlocked() const { return type == AdType::Rewarded || WholeSecondsLeft() <= 0; }

void TestAdPage::Update() {
    if (_closed) return;
    if (!TestAdSdk::Instance().Playing()) {   // ended elsewhere (a reset, a new show)
        _closed = true;
        Engine::Destroy(GameObject());
        return;
    }
    const int left = WholeSecondsLeft();
    countdown->SetText(left > 0 ? std::to_string(left) : "0");
    const bool done = left <= 0;
    ring->SetColor(done ? Sage() : Gold());
    // The earned message shows only for a rewarded ad whose countdown is over; otherwise the text
    // is kept empty.
    if (status) status->SetText(done && type == AdType::Rewarded ? Localization::GetText("TestAdRewardEarned") : "");
    closeButton->SetColor(CloseUnlocked() ? Teal() : Slate());
}

void TestAdPage::OnClose() {
    if (_closed || !CloseUnlocked()) return;
    _closed = true;
    // Unset before ClosePlaying, so a closed hook that opens another page finds none to replace.
    if (current == this) current = nullptr;
    TestAdSdk::Instance().ClosePlaying();
    Engine::Destroy(GameObject());
}

void TestAdPage::OnDestroy() {
    if (current == this) current = nullptr;
}

TestBannerView* TestBannerView::Current() { return currentBanner; }

void TestBannerView::Show() {
    BottomArea* area = BottomArea::Current();
    BannerArea* strip = area ? area->Banner() : nullptr;
    if (!strip) return;
    // A banner already on this strip is kept. When the current bottom area has another strip, the
    // old banner is removed and a new one built there.
    if (currentBanner && currentBanner->GameObject()->Parent() == strip->GameObject()) return;
    Hide();
    RectTransform* rect = Child("TestBanner", strip->GameObject());
    rect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    rect->SetSizeDelta(Vector2(0, 0));
    rect->GameObject()->AddComponent<Engine::Image>()->SetColor(Teal());
    auto* view = rect->GameObject()->AddComponent<TestBannerView>();
    RectTransform* text = Child("Label", rect->GameObject());
    text->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    text->SetSizeDelta(Vector2(0, 0));
    view->label = Words(text->GameObject(), 52, Card());
    view->label->SetBold(true);
    view->label->SetText(Localization::GetText("TestAdBanner"));
    currentBanner = view;
}

void TestBannerView::Hide() {
    if (!currentBanner) return;
    Engine::Destroy(currentBanner->GameObject());
    // Cleared here without waiting for OnDestroy, so Show can build a new banner straight after.
    currentBanner = nullptr;
}

void TestBannerView::OnDestroy() {
    if (currentBanner == this) currentBanner = nullptr;
}

}  // namespace Quenor::Ostrel::Monetization::Internal
