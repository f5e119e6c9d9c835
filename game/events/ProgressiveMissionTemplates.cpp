#include "game/events/ProgressiveMissionTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CountDownText.h"
#include "game/events/MenuProgressiveMissionButton.h"
#include "game/menukit/NotifBadge.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/RewardElement.h"
#include "game/ui/widgets/TemplateBuilders.h"

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;
using namespace TemplateBuilders;

namespace {

constexpr const char* PmInk = "#2B2B2B";
constexpr const char* PmGold = "#D9A441";
constexpr const char* PmIvory = "#FFFDF8";
constexpr const char* PmTeal = "#2F7F86";

// A slider on `track` whose fill grows from its left edge.
Engine::Slider* PmSlider(GameObject* track, const char* fillColour, float height, float radius) {
    auto* fillArea = GameObject::Create("FillArea", track);
    Stretch(fillArea);
    auto* fill = Rounded("Fill", fillArea, {0, 0.5f}, {0, 0}, {0, height}, radius, Hex(fillColour));
    auto* fillRect = RectTransform::Of(fill->GameObject());
    fillRect->SetAnchors({0, 0}, {0, 1});
    fillRect->SetSizeDelta({0, 0});
    auto* slider = track->AddComponent<Engine::Slider>();
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    slider->SetFillRect(fillRect);
    slider->SetInteractable(false);
    return slider;
}

}  // namespace

namespace ProgressiveMissionTemplates {

void BuildMenuButton(GameObject& root) {
    auto* rect = RectTransform::Ensure(&root);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({335, 78});
    auto* button = root.AddComponent<MenuProgressiveMissionButton>();
    button->_rectTransform = rect;
    button->_canvasGroup = root.AddComponent<Engine::CanvasGroup>();

    // The card: ivory with a gold outline (the finale's shine runs along it).
    auto* outline = Rounded("Outline", &root, {0.5f, 0.5f}, {0, 0}, {335, 78}, 22, Hex(PmGold));
    Stretch(outline->GameObject(), -2);
    button->_backgroundSDF = outline;
    auto* card = Rounded("Card", &root, {0.5f, 0.5f}, {0, 0}, {335, 78}, 20, Hex(PmIvory));
    Stretch(card->GameObject());
    card->SetRaycastTarget(true);
    button->button = ButtonOn<BaseButtonView>(card);

    // Playable face: the event's medallion, the bar toward the step with its count, the step's reward.
    auto* playable = GameObject::Create("Playable", card->GameObject());
    Stretch(playable);
    button->_playableContent = playable;
    auto* track = Rounded("Bar", playable, {0.5f, 0.5f}, {0, -8}, {300, 26}, 13, Hex("#E8DFCC"));
    button->_progressBarSDF = track;
    button->_progressSlider = PmSlider(track->GameObject(), PmGold, 26, 13);
    button->_progressText = Label("Progress", track->GameObject(), {0, 0}, {160, 26}, 17, Hex(PmInk), 3);
    auto* eventIcon = Picture("EventIcon", playable, "progressive_laurel");
    Place(eventIcon->GameObject(), {0, 0.5f}, {34, -6}, {60, 60});
    eventIcon->SetPreserveAspect(true);
    button->_eventIcon = eventIcon;
    auto* rewardIcon = Picture("RewardIcon", playable, "currency_coin_small");
    Place(rewardIcon->GameObject(), {1, 0.5f}, {-30, -6}, {48, 48});
    rewardIcon->SetPreserveAspect(true);
    button->_rewardIcon = rewardIcon;

    // The time left, above the bar.
    auto* holder = GameObject::Create("CountDown", card->GameObject());
    Place(holder, {0.5f, 1}, {0, -15}, {150, 22});
    button->_countDownHolder = holder;
    auto* chip = Rounded("Chip", holder, {0.5f, 0.5f}, {0, 0}, {110, 22}, 11, Hex(PmTeal));
    Stretch(chip->GameObject());
    auto* timer = holder->AddComponent<CountDownText>();
    timer->textHolder = FillLabel("Text", holder, 14, Hex(PmIvory), 2);
    button->_countDownText = timer;
    auto* layout = holder->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->SetEnabled(false);
    button->_timerLayoutGroup = layout;

    // Locked face: a padlock and the unlock level.
    auto* locked = GameObject::Create("Locked", card->GameObject());
    Stretch(locked);
    button->_lockedContent = locked;
    button->lockIcon = Picture("Lock", locked, "icon_lock");
    Place(button->lockIcon->GameObject(), {0, 0.5f}, {40, 0}, {36, 36});
    button->_lockedTitle = Label("Title", locked, {20, 0}, {240, 40}, 19, Hex(PmInk), 3);
    locked->SetActive(false);

    // The level's gain that flies into the medallion, and where the teaser's tooltip hangs.
    auto* gain = GameObject::Create("Gain", &root);
    BuildRewardElement(*gain);
    RectTransform::Of(gain)->SetSizeDelta({84, 84});
    gain->SetActive(false);
    button->_rewardElement = gain->GetComponent<RewardElement>();
    auto* tooltips = GameObject::Create("InfoBoxSpawnArea", &root);
    button->_infoBoxSpawnArea = Stretch(tooltips);
    button->notifBadge = nullptr;
}

void BuildRewardElement(GameObject& root) {
    auto* rect = RectTransform::Ensure(&root);
    rect->SetSizeDelta({64, 64});
    auto* element = root.AddComponent<RewardElement>();
    element->_rectTransform = rect;
    element->_canvasGroup = root.AddComponent<Engine::CanvasGroup>();
    element->_rewardImage = Picture("Icon", &root, nullptr);
    Stretch(element->_rewardImage->GameObject());
    element->_rewardImage->SetPreserveAspect(true);
    auto* count = Label("Count", &root, {0, 0}, {96, 30}, 24, Hex(PmInk), 3);
    Place(count->GameObject(), {0.5f, 0}, {0, -10}, {96, 30});
    element->_countText = count;
}

}  // namespace ProgressiveMissionTemplates
