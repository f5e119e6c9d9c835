/*
 * Shows one artifact as a card to buy with rubies or as already claimed. InitializeArtifactItem
 * asks the heritage service which case applies, fills the item view and starts the countdown. A
 * tap travels from the button through the model's OnClick to BuyArtifact, which opens an info box
 * when the balance is short and otherwise calls the claim callback; no rubies are taken here.
 * BuildItem creates the card's objects and fills the pointers the view's methods use, and
 * CopyUnder makes further cards from the same registered template.
 */
#include "game/shop/HeritageShop.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/economy/CountDownText.h"
#include "game/economy/PlayerInventory.h"
#include "game/menukit/MenuButtonWidgets.h"
#include "game/ui/sdf/SDFBox.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/InfoBox.h"
#include "game/ui/widgets/RectTransformUtilities.h"
#include "game/ui/widgets/TemplateBuilders.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::Callback;
using Quenor::Ostrel::Localization;

namespace {
constexpr float LookSeconds = 0.2f;
constexpr float InfoBoxSeconds = 3.0f;
constexpr float MaskCornerRadius = 16.0f;
}  // namespace

// ---- HeritageShopItemView ----

void HeritageShopItemView::Initialize(const ShopHeritageModel& model) {
    // A model without artifact or heritage data changes nothing: the card keeps its former model,
    // name and button action.
    if (!model.Artifact || !model.Heritage) return;
    _model = model;
    if (nameText) nameText->SetText(model.Artifact->artifactName);
    if (button) {
        // OnClick is looked up in _model at the tap, not copied here. A claimed model carries no
        // OnClick, so its tap does nothing.
        BaseButtonModel buttonModel(Callback<>([this] {
            if (_model.OnClick) _model.OnClick();
        }));
        button->SetButtonActions(buttonModel);
        button->SetText(model.Amount);
    }
}

// Switches only the texts and the price area. In the built card the button sits on the price area,
// so hiding that removes the tap target too; the dimmed look comes from DisableWithAnim.
void HeritageShopItemView::SetClaimed() {
    _claimed = true;
    if (rubyCountParentObj) rubyCountParentObj->SetActive(false);
    if (claimedText) {
        claimedText->SetText(Localization::GetText("Claimed"));
        claimedText->GameObject()->SetActive(true);
    }
    if (newHeritageText) {
        newHeritageText->SetText(Localization::GetText("NewArtifactIn"));
        newHeritageText->GameObject()->SetActive(true);
    }
}

void HeritageShopItemView::SetNotClaimed() {
    _claimed = false;
    if (rubyCountParentObj) rubyCountParentObj->SetActive(true);
    if (claimedText) claimedText->GameObject()->SetActive(false);
    if (newHeritageText) newHeritageText->GameObject()->SetActive(false);
}

void HeritageShopItemView::StartTimerCountdown(Engine::DateTime resetTimeUtc) {
    if (!counter) return;
    counter->GameObject()->SetActive(true);
    // Zero stands for no subscription, so repeated starts keep a single handler. Subscribing comes
    // before StartCountdown, so a format change raised by the start itself is heard.
    if (!_formatSubscription) _formatSubscription = counter->OnTimeFormatChanged.Subscribe([this] { FitTimeLayout(); });
    counter->StartCountdown(resetTimeUtc, true);
}

void HeritageShopItemView::FitTimeLayout() {
    if (!timeRectTransform || !layoutGroup || !contentSizeFitter) return;
    // The layout group and fitter are on just for this immediate rebuild. Left on, they would
    // resize the chip whenever the countdown text changes width.
    layoutGroup->SetEnabled(true);
    contentSizeFitter->SetEnabled(true);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(timeRectTransform);
    layoutGroup->SetEnabled(false);
    contentSizeFitter->SetEnabled(false);
    // Never wider than the info column: a countdown of thousands of days still stays on the card.
    const Engine::Vector2 size = timeRectTransform->SizeDelta();
    if (size.x <= TimeMaxWidth) return;
    // Beyond the limit the width is cut and the text is stretched inside the chip: at 173 wide
    // with 12 of padding on both sides, 149 remain for the text. This holds because the layout
    // group is already off.
    timeRectTransform->SetSizeDelta({TimeMaxWidth, size.y});
    if (counter && counter->textHolder)
        if (auto* text = Engine::RectTransform::Of(counter->textHolder->GameObject())) {
            text->SetAnchors({0, 0}, {1, 1});
            text->SetOffsetMin({TimePadding, 0});
            text->SetOffsetMax({-TimePadding, 0});
        }
}

void HeritageShopItemView::OnDestroy() {
    _tween.Kill();
    // The handler captures this, so it must not stay subscribed once the item is gone.
    if (counter && _formatSubscription) counter->OnTimeFormatChanged.Unsubscribe(_formatSubscription);
    _formatSubscription = 0;
}

void HeritageShopItemView::EnableWithAnim() {
    if (button) button->SetInteractable(true);
    if (!background) return;
    // Stops a fade still running before a new one starts from the current alpha; after
    // DisableWithAnim that is a fade from 0.5 to 1.
    _tween.Kill();
    _tween = Engine::DOFade(*background, 1.0f, LookSeconds).SetLink(GameObject());
}

void HeritageShopItemView::DisableWithAnim() {
    if (button) button->SetInteractable(false);
    // The dimmed look is set at once, without a tween. The kill has to come first, or a running
    // fade would raise the alpha again.
    _tween.Kill();
    if (background) background->SetAlpha(DisabledAlpha);
}

bool HeritageShopItemView::IsTappable() const { return button && button->IsInteractable(); }

void HeritageShopItemView::ShowArtifact(Engine::GameObject* artifactTemplate) {
    if (_artifactView) Engine::Destroy(_artifactView);
    _artifactView = nullptr;
    // The template is kept beside the view so that CopyUnder can build a fresh view from it. A
    // null template leaves the frame empty.
    _artifactTemplate = artifactTemplate;
    if (artifactTemplate && heritageItemViewParent) _artifactView = Engine::Templates::Instantiate(artifactTemplate, heritageItemViewParent);
}

HeritageShopItemView* HeritageShopItemView::CopyUnder(Engine::GameObject* parent) const {
    Engine::GameObject* go = Engine::Templates::Instantiate(Template, parent);
    auto* copy = go ? go->GetComponent<HeritageShopItemView>() : nullptr;
    if (!copy) return nullptr;
    // Takes the laid-out size, because a size delta equals the size only when the anchors
    // coincide.
    if (rectTransform && copy->rectTransform) copy->rectTransform->SetSizeDelta(rectTransform->GetRect().Size());
    copy->Initialize(_model);
    copy->ShowArtifact(_artifactTemplate);
    if (_claimed) copy->SetClaimed();
    else copy->SetNotClaimed();
    // Just the text is copied and no countdown is started, so the copy keeps showing the time left
    // at the moment of copying.
    if (counter && counter->GameObject()->ActiveSelf() && copy->counter && counter->textHolder && copy->counter->textHolder) {
        copy->counter->GameObject()->SetActive(true);
        copy->counter->textHolder->SetText(counter->textHolder->GetText());
    }
    // The copied model still holds the original's OnClick, so an active button here could start
    // the purchase from the copy.
    if (copy->button) copy->button->SetInteractable(false);
    return copy;
}

// ---- HeritagePackContent ----

float HeritagePackContent::InsufficientRubiesOffset(float pictureY, float pictureHeight) {
    // A picture 152 high gives 136: a centre at or above the page's middle returns -136, one below
    // it returns 136.
    const float side = pictureY >= 0 ? 1.0f : -1.0f;
    return -side * (60 + pictureHeight / 2);
}

void HeritagePackContent::InitializeArtifactItem(const ShopSectionContext& context, HeritageService* heritageService,
                                                 InfoBoxLargePool* infoBoxPool, std::function<void()> onArtifactClaim) {
    _context = context;
    _heritageService = heritageService;
    _infoBoxPool = infoBoxPool;
    _onArtifactClaim = std::move(onArtifactClaim);
    if (!heritageService || !heritageService->IsArtifactActive() || !heritageShopItemView) {
        // The box was spawned for the shop view, not for this section, so hiding the section would
        // not close it.
        ReturnCreatedInfoBox();
        GameObject()->SetActive(false);
        return;
    }
    GameObject()->SetActive(true);
    if (title) title->SetText(Localization::GetText("Heritage"));
    HeritageShopItemView* item = heritageShopItemView;
    // Starts from the disabled state, so that each path below that does not reach EnableWithAnim,
    // such as a missing template or a claimed artifact, leaves the button off.
    item->DisableWithAnim();

    HeritageShopItemView::ShopHeritageModel model;
    if (std::optional<ArtifactMetaData> current = heritageService->GetCurrentArtifactMeta()) {
        if (!ShowArtifact(current->id)) return;
        const int price = heritageService->GetCurrentArtifactRewardAmount();
        item->EnableWithAnim();
        model.Amount = std::to_string(price);
        model.Artifact = current;
        model.Heritage = heritageService->GetHeritageMeta(current->heritageId);
        // The price is captured by value, so the balance is checked against the amount on the
        // card. A changed price takes effect with the next InitializeArtifactItem.
        model.OnClick = [this, price] { BuyArtifact(price); };
        item->Initialize(model);
        item->SetNotClaimed();
    } else if (std::optional<ArtifactMetaData> last = heritageService->GetLastFinishedArtifactMeta()) {
        // The last finished artifact can be the one on show, just bought. With its id kept,
        // ShowArtifact would return early and leave the old view in place.
        _activeArtifactItemId.clear();   // made again
        if (!ShowArtifact(last->id)) return;
        model.Artifact = last;
        model.Heritage = heritageService->GetHeritageMeta(last->heritageId);
        item->Initialize(model);
        item->SetClaimed();
    } else {
        // Nothing released and nothing bought: an empty claimed card rather than a price to pay.
        item->SetClaimed();
    }
    const Engine::DateTime next = heritageService->GetNextResetTime();
    // The minimum date-time means that no next release is known, and the chip is hidden. Otherwise
    // the countdown runs on an offer as well as on a claimed card.
    if (next > Engine::DateTime::MinValue()) item->StartTimerCountdown(next.ToUniversalTime());
    else if (item->counter) item->counter->GameObject()->SetActive(false);
}

bool HeritagePackContent::ShowArtifact(const std::string& artifactId) {
    if (artifactId == _activeArtifactItemId) return true;
    Engine::GameObject* artifactTemplate = _heritageService->LoadArtifactViewPrefab(artifactId);
    if (!artifactTemplate) {
        Engine::Debug::LogError("[Shop] no display template for artifact " + artifactId + "; the heritage offer is not built");
        return false;
    }
    // Stored only after the template was found, so a failed load leaves the former view and id as
    // they were and is tried again on the next call.
    _activeArtifactItemId = artifactId;
    heritageShopItemView->ShowArtifact(artifactTemplate);
    return true;
}

void HeritagePackContent::BuyArtifact(int price) {
    HeritageShopItemView* item = heritageShopItemView;
    if (!item || !_context.inventory) return;
    // A balance equal to the price is enough: with a price of 50, 49 rubies open the info box and
    // 50 go on to the claim.
    if (_context.inventory->GetCurrency<Ruby>() < price) {
        // One box at a time: further taps are ignored until the close action clears
        // _createdInfoBox.
        if (_createdInfoBox || !_infoBoxPool || !_context.shopView) return;
        InfoBoxLarge* box = _infoBoxPool->Spawn(_context.shopView);
        if (!box) return;
        box->GameObject()->SetAsLastSibling();
        _createdInfoBox = box;
        // The pool is captured on its own because InitializeArtifactItem may replace _infoBoxPool
        // while the box is open, and the box has to return to the pool it came from.
        InfoBoxLargePool* pool = _infoBoxPool;
        box->SetBehaviour(InfoBoxBehaviour(::AutoCloseOnClick::NotOnInfoBox, InfoBoxSeconds));
        box->SetCloseAction([this, pool, box] {
            _createdInfoBox = nullptr;
            pool->Despawn(box);
        });
        Engine::RectTransform* picture = item->heritageMaskHolder ? item->heritageMaskHolder : item->rectTransform;
        const Engine::Rect pictureRect = RectTransformUtilities::GetWorldRect(picture);
        const Engine::Rect pageRect = RectTransformUtilities::GetWorldRect(Engine::RectTransform::Of(_context.shopView));
        // Height of the picture's centre above the page's centre. InsufficientRubiesOffset uses
        // just its sign, so these world units need not match the local height passed beside it.
        const float y = (pictureRect.y + pictureRect.height / 2) - (pageRect.y + pageRect.height / 2);
        box->SetAlignment(Localization::GetText("InsufficientRubies"), picture->GameObject()->Position(),
                          InsufficientRubiesOffset(y, picture->GetRect().height));
        box->Open();
        return;
    }
    // Switched off before the callback so that a second tap cannot start the claim twice.
    // InitializeArtifactItem turns it on again when there is an offer.
    if (item->button) item->button->SetInteractable(false);
    if (_onArtifactClaim) _onArtifactClaim();
}

void HeritagePackContent::ReturnCreatedInfoBox() {
    // The close action set in BuyArtifact clears the pointer and despawns the box, so neither is
    // done here.
    if (_createdInfoBox) _createdInfoBox->Close();
}

void HeritagePackContent::CloseShop() {
    ReturnCreatedInfoBox();
    GameObject()->SetActive(false);
}

std::vector<Engine::RectTransform*> HeritagePackContent::Contents() const {
    if (!heritageShopItemView) return {};
    return {heritageShopItemView->rectTransform};
}

// ---- the item's look ----

namespace HeritageShopTemplates {

using namespace TemplateBuilders;
using Engine::GameObject;
using Engine::RectTransform;

// A wide ivory card: the artifact in a midnight frame on the left, its name, the time left and the
// ruby price (or "Claimed" and the next release's countdown) on the right. Behind the face lies the
// midnight backdrop the claim animation shows at full screen.
void BuildItem(GameObject& root) {
    constexpr float W = 343, H = 176;
    // The centre lies 40 + 88 = 128 below the parent's top, so the card starts 40 down and leaves
    // that strip for the section title.
    auto* rect = Place(&root, {0.5f, 1}, {0, -(40 + H / 2)}, {W, H});
    auto* item = root.AddComponent<HeritageShopItemView>();
    item->rectTransform = rect;
    item->background = root.AddComponent<Engine::CanvasGroup>();

    auto* gradient = Sliced("ArtifactScreenGradient", &root, "panel_frame", 1.8f, Hex("#1E2A3A"));
    Stretch(gradient->GameObject());
    item->artifactScreenGradient = gradient->GameObject()->AddComponent<Engine::CanvasGroup>();
    item->artifactScreenGradient->SetAlpha(0);
    // The backdrop covers the whole card even at alpha 0, so it must not take part in raycasts.
    item->artifactScreenGradient->SetBlocksRaycasts(false);

    auto* face = Sliced("Overlay", &root, "panel_frame", 1.8f, Hex("#FFFDF8"));
    Stretch(face->GameObject());
    item->overlayCanvasGroup = face->GameObject()->AddComponent<Engine::CanvasGroup>();

    // The picture's frame: stretched with offsets so the claim animation can open it to the whole card.
    // Its left corners follow the card's; the claim animation rounds the other two alike at full screen.
    auto* frame = GameObject::Create("HeritageMaskHolder", &root);
    item->heritageMaskHolder = Stretch(frame);
    item->maskBox = frame->AddComponent<SDFBox>();
    item->maskBox->SetCornerRadius(CornerData<float>(MaskCornerRadius, 4.0f, MaskCornerRadius, 4.0f));
    auto* frameRenderer = frame->AddComponent<SDFSingleRenderer>();
    frameRenderer->SetColor(Hex("#1E2A3A"));
    frameRenderer->SetRaycastTarget(false);
    item->heritageMaskHolder->SetOffsetMin({12, 12});
    // The right inset is 343 - 12 - 132 = 199, which leaves a picture 132 wide and, with 12 above
    // and below, 152 high.
    item->heritageMaskHolder->SetOffsetMax({-(W - 12 - 132), -12});
    auto* parent = GameObject::Create("HeritageItemViewParent", frame);
    Stretch(parent)->SetOffsetMin({10, 10});
    RectTransform::Of(parent)->SetOffsetMax({-10, -10});
    item->heritageItemViewParent = parent;

    auto* info = GameObject::Create("Info", &root);
    // The column is 179 wide with its centre 101.5 left of the card's right edge, so it ends 12
    // before that edge. It begins at 152, 8 to the right of the picture's frame.
    Place(info, {1, 0.5f}, {-(W - 156) / 2 - 8, 0}, {W - 164, H - 20});
    item->buttonCanvasGroup = info->AddComponent<Engine::CanvasGroup>();
    // W - 170 is 173, the value of TimeMaxWidth; a change to the card's width has to keep the two
    // in step.
    item->nameText = Label("Name", info, {0, 52}, {W - 170, 48}, 19, Hex("#2B2B2B"), 3);
    item->nameText->SetEnableAutoSizing(true);
    item->nameText->SetFontSizeMin(13);
    item->nameText->SetFontSizeMax(19);
    item->newHeritageText = Label("NewArtifactIn", info, {0, 4}, {W - 170, 24}, 14, Hex("#2F7F86"), 0);
    // The countdown on a chip as wide as the longest text of its shape (fitted when the shape changes).
    auto* time = GameObject::Create("Time", info);
    item->timeRectTransform = Place(time, {0.5f, 0.5f}, {0, -20}, {96, 26});
    auto* chip = Sliced("Chip", time, "panel_frame", 1.0f, Hex("#E3F0EF"));
    Stretch(chip->GameObject());
    // The chip is stretched to its parent, so it is left out of the layout; the text alone then
    // decides the fitted width.
    chip->GameObject()->AddComponent<Engine::LayoutElement>()->SetIgnoreLayout(true);
    item->counter = time->AddComponent<CountDownText>();
    item->counter->textHolder = Label("Text", time, {0, 0}, {80, 26}, 17, Hex("#2F7F86"), 2);
    item->layoutGroup = time->AddComponent<Engine::HorizontalLayoutGroup>();
    item->layoutGroup->SetPadding({static_cast<int>(HeritageShopItemView::TimePadding), static_cast<int>(HeritageShopItemView::TimePadding), 0, 0});
    item->layoutGroup->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    item->layoutGroup->SetChildControlWidth(true);
    item->layoutGroup->SetChildForceExpandWidth(false);
    // The group and the fitter both start switched off, and FitTimeLayout turns them on for one
    // rebuild at a time.
    item->layoutGroup->SetEnabled(false);
    item->contentSizeFitter = time->AddComponent<Engine::ContentSizeFitter>();
    item->contentSizeFitter->SetHorizontalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    item->contentSizeFitter->SetEnabled(false);
    time->SetActive(false);
    item->claimedText = Label("Claimed", info, {0, -56}, {W - 170, 30}, 20, Hex("#5FA36A"), 3);

    auto* priceFrame = Sliced("Price", info, "button_frame", 1.4f, Hex("#D9A441"));
    // Shares the spot of the claimed text at -56; SetClaimed and SetNotClaimed show one and hide
    // the other.
    Place(priceFrame->GameObject(), {0.5f, 0.5f}, {0, -56}, {128, 42});
    auto* button = ButtonOn<TextButtonView>(priceFrame);
    button->buttonText = Label("Amount", priceFrame->GameObject(), {12, 0}, {80, 34}, 18, Hex("#2B2B2B"), 2);
    auto* ruby = Picture("Ruby", priceFrame->GameObject(), "icon_ruby");
    Place(ruby->GameObject(), {0.5f, 0.5f}, {-36, 0}, {24, 24});
    item->button = button;
    item->rubyCountParentObj = priceFrame->GameObject();
    // Comes last because it uses the price area and both texts assigned above; a pointer still
    // null would be skipped and its object left visible.
    item->SetNotClaimed();
}

// CopyUnder asks for the item by this name, so registration has to come before the first copy.
void Register() { Engine::Templates::Register(HeritageShopItemView::Template, BuildItem); }

}  // namespace HeritageShopTemplates

// Type descriptions of HeritageShop.h.
LEXORA_TYPE(HeritageShopItemView, "HeritageShopItemView") { t.Base<Engine::Component>(); }
LEXORA_TYPE(HeritagePackContent, "HeritagePackContent") { t.Base<Engine::Component>(); }
