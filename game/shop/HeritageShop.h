// The shop's heritage section: the month's artifact for rubies. The section shows the offer, checks the
// ruby balance and hands the purchase to the confirmation popup; once bought it shows the artifact as
// claimed with the countdown to the next release. The item is built from its own template so the
// confirmation's claim animation can lift a copy of it to full screen.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/shop/ShopSections.h"
#include "game/museumkit/HeritageService.h"

namespace Engine {
class CanvasGroup;
class ContentSizeFitter;
class GameObject;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
}  // namespace Engine
class BaseButtonView;
class BaseInfoBox;
class SDFBox;
class CountDownText;
class InfoBoxLargePool;
class QuenorTMP;

class HeritageShopItemView : public Engine::Component {
public:
    static constexpr const char* Template = "Economy/ShopHeritageItem";
    static constexpr float DisabledAlpha = 0.5f;
    static constexpr float TimeMaxWidth = 173;   // the info column's width
    static constexpr float TimePadding = 12;

    struct ShopHeritageModel {
        std::string Amount;   // the price
        std::optional<ArtifactMetaData> Artifact;
        std::optional<HeritageMetaData> Heritage;
        std::function<void()> OnClick;
    };

    Engine::RectTransform* rectTransform = nullptr;
    BaseButtonView* button = nullptr;                     // its label shows the price
    QuenorTMP* nameText = nullptr;
    Engine::GameObject* heritageItemViewParent = nullptr;   // the artifact's own view goes here
    Engine::CanvasGroup* overlayCanvasGroup = nullptr;      // the card's face
    Engine::CanvasGroup* buttonCanvasGroup = nullptr;       // price and claimed texts
    Engine::RectTransform* heritageMaskHolder = nullptr;    // the picture's frame
    SDFBox* maskBox = nullptr;                              // its shape: rounded like the card on the left
    SDFBox* MaskBox() const { return maskBox; }
    Engine::CanvasGroup* artifactScreenGradient = nullptr;  // the full-screen backdrop, hidden in the shop
    QuenorTMP* claimedText = nullptr;
    Engine::GameObject* rubyCountParentObj = nullptr;   // the price area
    QuenorTMP* newHeritageText = nullptr;
    Engine::CanvasGroup* background = nullptr;
    CountDownText* counter = nullptr;
    // The countdown's chip: its layout and fitter run only when the text changes its shape.
    Engine::RectTransform* timeRectTransform = nullptr;
    Engine::HorizontalLayoutGroup* layoutGroup = nullptr;
    Engine::ContentSizeFitter* contentSizeFitter = nullptr;

    void Initialize(const ShopHeritageModel& model);
    void SetClaimed();
    void SetNotClaimed();
    void StartTimerCountdown(Engine::DateTime resetTimeUtc);
    void EnableWithAnim();
    void DisableWithAnim();
    bool IsTappable() const;
    bool IsClaimed() const { return _claimed; }
    // The artifact's view under the picture parent (the previous one goes).
    void ShowArtifact(Engine::GameObject* artifactTemplate);
    // A copy of this item under the parent with the same artifact, texts and state, its button off.
    HeritageShopItemView* CopyUnder(Engine::GameObject* parent) const;
    // Sizes the chip for the longest text of the countdown's current shape.
    void FitTimeLayout();
    void OnDestroy() override;

private:
    ShopHeritageModel _model;
    int _formatSubscription = 0;
    Engine::GameObject* _artifactTemplate = nullptr;
    Engine::GameObject* _artifactView = nullptr;
    Engine::Tween _tween;
    bool _claimed = false;
};

class HeritagePackContent : public Engine::Component {
public:
    QuenorTMP* title = nullptr;
    HeritageShopItemView* heritageShopItemView = nullptr;

    void InitializeArtifactItem(const ShopSectionContext& context, HeritageService* heritageService, InfoBoxLargePool* infoBoxPool,
                                std::function<void()> onArtifactClaim);
    void CloseShop();
    void ReturnCreatedInfoBox();
    HeritageShopItemView* HeritageShopItem() const { return heritageShopItemView; }
    std::vector<Engine::RectTransform*> Contents() const;
    bool InfoBoxOpen() const { return _createdInfoBox != nullptr; }
    // −s·(60 + h/2): the box below a picture in the page's upper half, above one in its lower half.
    static float InsufficientRubiesOffset(float pictureY, float pictureHeight);

private:
    // False (logged) when the artifact's template is missing.
    bool ShowArtifact(const std::string& artifactId);
    void BuyArtifact(int price);

    ShopSectionContext _context;
    HeritageService* _heritageService = nullptr;
    InfoBoxLargePool* _infoBoxPool = nullptr;
    std::function<void()> _onArtifactClaim;
    std::string _activeArtifactItemId;
    BaseInfoBox* _createdInfoBox = nullptr;
};

namespace HeritageShopTemplates {
// The heritage item (also what the claim animation copies), built into the page's section and as its
// own template.
void BuildItem(Engine::GameObject& root);
void Register();
}  // namespace HeritageShopTemplates

LEXORA_DECLARE_TYPE(HeritageShopItemView);
LEXORA_DECLARE_TYPE(HeritagePackContent);
