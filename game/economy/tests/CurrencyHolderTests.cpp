// The currency display model and the counter: reward records, icons by amount, the counter's text,
// width fitting and its bump.
#include <gtest/gtest.h>

#include <stdexcept>
#include <unordered_set>

#include "framework/platform/haptics/tests/HapticsTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/FontFaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/platform/haptics/VibrationManager.h"
#include "engine/render/RenderTypes.h"
#include "game/economy/AnimationCurrencyClaimService.h"
#include "game/economy/CurrencyHolderAnimations.h"
#include "game/economy/CurrencyHolderTemplate.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/economy/CurrencyIconInfos.h"
#include "game/economy/CurrencyInfo.h"
#include "game/economy/CurrencyParticle.h"
#include "game/economy/PlayerInventory.h"
#include "game/ui/animation/tests/AnimationTestSupport.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/sdf/SDFRendererAnimationExtensions.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

using Quenor::Vibrations::VibrationManager;

TEST(CurrencyInfo, TextsTypesAndEquality) {
    struct Case {
        CurrencyInfo info;
        const char* amountText;
        const Engine::TypeInfo* type;
    };
    // Rubies and hints get an "x" before the number, coins are plain and without a thousands
    // separator. An unknown name such as "star" also shows the plain number but has no type, so
    // callers must expect null.
    const Case cases[] = {
        {{"ruby", 5}, "x5", &Engine::TypeOf<Ruby>()},
        {{"hint", 1}, "x1", &Engine::TypeOf<Hint>()},
        {{"coin", 480}, "480", &Engine::TypeOf<Coin>()},
        {{"coin", 12000}, "12000", &Engine::TypeOf<Coin>()},
        {{"star", 3}, "3", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.info.GetAmountText(), c.amountText) << c.info.ToString();
        EXPECT_EQ(c.info.GetCurrencyType(), c.type) << c.info.ToString();
    }
    EXPECT_EQ(CurrencyInfo("coin", 480).ToString(), "(coin: 480)");
    EXPECT_EQ(CurrencyInfo("coin", 5), CurrencyInfo("coin", 5));
    EXPECT_FALSE(CurrencyInfo("coin", 5) == CurrencyInfo("Coin", 5));   // ordinal
    EXPECT_FALSE(CurrencyInfo("coin", 5) == CurrencyInfo("coin", 6));
    // Needs the hash to agree with equality: the two equal coin entries collapse into one, leaving
    // two elements.
    std::unordered_set<CurrencyInfo> set{{"coin", 5}, {"coin", 5}, {"ruby", 5}};
    EXPECT_EQ(set.size(), 2u);
}

TEST(CurrencyInfo, GenerateArrayAndGroupPerType) {
    auto pairs = CurrencyInfo::GenerateArray(std::vector<std::string>{"coin", "ruby"}, std::vector<int>{100, 3});
    ASSERT_TRUE(pairs);
    EXPECT_EQ(*pairs, (std::vector<CurrencyInfo>{{"coin", 100}, {"ruby", 3}}));
    // A missing list on either side gives no result at all, which differs from an empty one.
    EXPECT_FALSE(CurrencyInfo::GenerateArray(std::nullopt, std::vector<int>{1}));
    EXPECT_FALSE(CurrencyInfo::GenerateArray(std::vector<std::string>{"coin"}, std::nullopt));
    try {
        CurrencyInfo::GenerateArray(std::vector<std::string>{"coin", "ruby"}, std::vector<int>{100});
        // Reached only when nothing was thrown; without it the test would pass if the length check
        // were gone.
        FAIL() << "lists of different lengths were paired";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Length of types is not the same as length of amounts");
    }

    // The coins add up to 10 + 5 = 15, and each type keeps the place of its first appearance.
    auto grouped = CurrencyInfo::GroupAndSumPerType(std::vector<CurrencyInfo>{{"coin", 10}, {"hint", 1}, {"coin", 5}});
    ASSERT_TRUE(grouped);
    EXPECT_EQ(*grouped, (std::vector<CurrencyInfo>{{"coin", 15}, {"hint", 1}}));
    EXPECT_FALSE(CurrencyInfo::GroupAndSumPerType(std::nullopt));
    // An empty list is valid input and gives an empty list, while nullopt gives nothing back.
    EXPECT_TRUE(CurrencyInfo::GroupAndSumPerType(std::vector<CurrencyInfo>{})->empty());
}

// Builds a threshold whose icon name tells the tests which entry was picked.
std::shared_ptr<CurrencyThreshold> Threshold(int min, const char* icon) {
    auto t = std::make_shared<CurrencyThreshold>();
    t->minThreshold = min;
    t->icon = std::make_shared<CurrencyIcon>();
    t->icon->icon = icon;
    return t;
}

TEST(CurrencyIcons, ThresholdsPickTheIconByAmount) {
    VariableAmountCurrency piles;
    // Authored out of order; sorting puts them right.
    piles._thresholds = {Threshold(1000, "big"), Threshold(0, "small"), Threshold(100, "medium")};
    piles.SortThresholds();
    // The highest threshold not above the amount wins, and the threshold itself belongs to the
    // larger pile: 99 is small, 100 is medium. An amount below all of them, such as -5, falls back
    // to the lowest entry.
    const std::pair<int, const char*> cases[] = {{0, "small"},   {99, "small"}, {100, "medium"}, {999, "medium"},
                                                 {1000, "big"},  {50000, "big"}, {-5, "small"}};
    for (auto [amount, icon] : cases) EXPECT_EQ(piles.GetIcon(amount)->icon, icon) << amount;

    VariableAmountCurrency single;
    single._thresholds = {Threshold(500, "pile")};
    // The same fallback with one entry: 1 is below 500 and still gets the icon.
    EXPECT_EQ(single.GetIcon(1)->icon, "pile");
    // With no thresholds there is nothing to fall back to, so callers have to handle null.
    EXPECT_EQ(VariableAmountCurrency().GetIcon(10), nullptr);
}

TEST(CurrencyIcons, ShippedCatalogueHasPilesForCoinsAndRubies) {
    auto infos = CurrencyIconInfos::Load();
    ASSERT_TRUE(infos->coinIcon && infos->rubyIcon && infos->hintIcon);
    for (auto* currency : {infos->coinIcon.get(), infos->rubyIcon.get()}) {
        // An assertion rather than an expectation, because the loop below indexes three entries.
        ASSERT_EQ(currency->_thresholds.size(), 3u);
        // The loaded thresholds must already ascend strictly; the test does not sort them first.
        for (std::size_t i = 1; i < 3; ++i) EXPECT_LT(currency->_thresholds[i - 1]->minThreshold, currency->_thresholds[i]->minThreshold);
    }
    EXPECT_EQ(infos->GetCurrencyIcon({"coin", 5})->icon, "currency_coin_small");
    EXPECT_EQ(infos->GetCurrencyIcon({"coin", 5000})->icon, "currency_coin_large");
    EXPECT_EQ(infos->GetCurrencyIcon({"ruby", 20})->icon, "currency_ruby_medium");
    // Hints have one icon for every amount, and the lookup returns the catalogue's own object.
    EXPECT_EQ(infos->GetCurrencyIcon({"hint", 2}), infos->hintIcon);
    EXPECT_EQ(infos->GetCurrencyIcon({"star", 2}), nullptr);
}

// Builds a real counter on a phone-sized canvas with a maximum width of 100, so a long number
// reaches the limit while one or two digits stay well within it.
class CurrencyHolderTest : public AnimationTesting::AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        // Loaded before the holder is built, because the width tests measure its text.
        Engine::FontFaces::Load();
        canvas = Engine::GameObject::Create("Canvas");
        Engine::RectTransform::Ensure(canvas)->SetSizeDelta({375, 667});
        CurrencyHolderTemplate::Look look;
        look.maxWidth = 100;
        holder = CurrencyHolderTemplate::Build(canvas, "Coins", nullptr, {0.5f, 0.5f}, {0, 0}, look);
    }
    float Width() const { return holder->rectTransform->GetRect().width; }
    Engine::GameObject* canvas = nullptr;
    CurrencyHolderView* holder = nullptr;
};

TEST_F(CurrencyHolderTest, RebuildsOnlyForANewTextAndAlwaysRefits) {
    holder->SetCurrencyAmount(40);
    EXPECT_EQ(holder->currencyAmountText->GetText(), "40");
    // Only the difference from this count matters, since building the holder and the first amount
    // may have caused rebuilds of their own.
    const int rebuilds = holder->LayoutRebuilds();
    holder->resizer->textLayoutElement->SetPreferredWidth(7);   // stale state the resizer must undo
    holder->SetCurrencyAmount(40);
    EXPECT_EQ(holder->LayoutRebuilds(), rebuilds);
    // -1 means that no preferred width is set. The text is unchanged here, so the refit must run
    // even when the rebuild is skipped.
    EXPECT_FLOAT_EQ(holder->resizer->textLayoutElement->PreferredWidth(), -1);
    holder->SetCurrencyAmount(41);
    EXPECT_EQ(holder->LayoutRebuilds(), rebuilds + 1);
}

TEST_F(CurrencyHolderTest, ResizerCapsTheTextPastTheMaximumWidth) {
    struct Case {
        int amount;
        bool capped;
    };
    // All three amounts go through the same holder, in this order: 12 after the long number proves
    // that the cap is lifted again, not just applied.
    for (Case c : {Case{7, false}, Case{123456789, true}, Case{12, false}}) {
        holder->SetCurrencyAmount(c.amount);
        const float preferred = holder->resizer->textLayoutElement->PreferredWidth();
        if (c.capped) {
            EXPECT_FLOAT_EQ(preferred, holder->resizer->MaxTextWidth()) << c.amount;
            // Allows half a unit over the maximum of 100.
            EXPECT_LE(Width(), 100.5f) << c.amount;
        } else {
            EXPECT_FLOAT_EQ(preferred, -1) << c.amount;
            EXPECT_LT(Width(), 100) << c.amount;
        }
    }
    // maxWidth − spacing − paddings − the icon's width.
    auto* group = holder->resizer->backgroundLayoutGroup;
    EXPECT_FLOAT_EQ(holder->resizer->MaxTextWidth(),
                    100 - group->Spacing() - group->Padding().Horizontal() - holder->resizer->iconLayoutElement->PreferredWidth());
}

TEST_F(CurrencyHolderTest, InitializeWiresTheClick) {
    int clicks = 0;
    // The second argument is the amount shown from the start, before any SetCurrencyAmount call.
    holder->Initialize(Quenor::Kelvar::Callback<>([&] { ++clicks; }), 250);
    EXPECT_EQ(holder->currencyAmountText->GetText(), "250");
    // A press followed by a click makes up one tap, and the callback must run once for the two.
    holder->Button()->OnPress();
    holder->Button()->OnClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(holder->IsBadgeActive());
}

TEST_F(CurrencyHolderTest, BumpCountsUpWithItsSoundsAndPulses) {
    struct Case {
        int from, to, increments;
    };
    // A spend counts down with the sounds of its size (a negative count would stop the whole bump).
    for (Case c : {Case{100, 101, 2}, Case{100, 600, 6}, Case{40, 43, 4}, Case{50, 45, 6}}) {
        // The pulses are counted for each case, so those of the previous one have to go first.
        HapticsTesting::Reset();
        // Kept only to compare identity: the holder must leave this material during the bump and
        // return to it at the end.
        const auto* material = holder->BackgroundRenderer()->GetMaterial().get();
        int starts = 0, increments = 0;
        CurrencyHolderAnimations::DOCurrencyButton(*holder, AnimationUpdatableData<int>(c.from, c.to), [&] { ++starts; },
                                                   [&] { ++increments; });
        // The starting amount is shown at once, before any time has passed.
        EXPECT_EQ(holder->ShownAmount(), c.from);
        // At 0.3 s the icon is at its largest, 1.2 times its size.
        Advance(0.3);
        EXPECT_NEAR(holder->IconImage()->GameObject()->LocalScale().x, 1.2f, 0.01f);
        EXPECT_NE(holder->BackgroundRenderer()->GetMaterial().get(), material);   // the shine runs on its own copy
        // Now 0.51 s in: the count has reached its target, and all start and increment callbacks
        // have run.
        Advance(0.21);
        EXPECT_EQ(holder->ShownAmount(), c.to) << c.to;
        EXPECT_EQ(increments, c.increments) << c.from << " to " << c.to;
        EXPECT_EQ(starts, 1);
        // At 0.61 s the icon is back to its normal size and the three pulses have been played.
        Advance(0.1);
        EXPECT_NEAR(holder->IconImage()->GameObject()->LocalScale().x, 1.0f, 0.01f);
        EXPECT_EQ(HapticsTesting::PlayedPulses().size(), 3u);
        // 1.61 s in all, enough for the shine to end and give the original material back. The next
        // case relies on this, since it reads the material anew.
        Advance(1.0);
        EXPECT_EQ(holder->BackgroundRenderer()->GetMaterial().get(), material);
    }
    // A value without a change has nothing to animate, so the sequence has no length.
    EXPECT_FLOAT_EQ(CurrencyHolderAnimations::DOCurrencyButton(*holder, AnimationUpdatableData<int>(40)).Duration(), 0);
    // Each material copy made for a shine must have been released by now; a count above zero means
    // one leaked.
    EXPECT_EQ(SDFRendererAnimationExtensions::CurrentCreatedMaterialNumber(), 0);
}

TEST_F(CurrencyHolderTest, StrokeFollowsTheBackgroundKind) {
    // Compares addresses: the holder has to use the shared stroke object itself, not one with
    // equal values.
    EXPECT_EQ(&CurrencyHolderAnimations::StrokeFor(*holder), &CurrencyHolderAnimations::CurrencyHolderStroke);
    EXPECT_FLOAT_EQ(CurrencyHolderAnimations::GameHudStroke.maxOffsetAmount, 5);
    EXPECT_FLOAT_EQ(CurrencyHolderAnimations::CurrencyHolderStroke.duration, 1.5f);
}

}  // namespace

namespace {

TEST(CurrencyParticleFrames, TurnPicksTheNearestFrameHalvesToEven) {
    auto* go = Engine::GameObject::Create("Coin");
    auto* particle = go->AddComponent<CurrencyParticle>();
    particle->coinIcon = go->AddComponent<Engine::Image>();
    particle->SetSprite(0.5f);   // no frames: nothing happens
    EXPECT_EQ(particle->coinIcon->GetSprite(), nullptr);
    auto texture = Engine::Texture::Create(5, 1);
    // Each frame is a separate sprite object, so comparing pointers tells exactly which one was
    // chosen.
    for (int i = 0; i < 5; ++i) particle->rotationSprites.push_back(Engine::Sprite::Create(texture, Engine::Rect(float(i), 0, 1, 1)));
    const std::pair<float, int> cases[] = {{0, 0}, {0.125f, 0}, {0.375f, 2}, {0.5f, 2}, {1, 4}, {1.5f, 4}, {-1, 0}};
    for (auto [t, frame] : cases) {
        particle->SetSprite(t);
        EXPECT_EQ(particle->coinIcon->GetSprite(), particle->rotationSprites[static_cast<std::size_t>(frame)]) << t;
    }
    // An index past the end is held at the last frame.
    particle->SetSpriteByIndex(9);
    EXPECT_EQ(particle->coinIcon->GetSprite(), particle->rotationSprites[4]);
    // There is no fixture here to clean up, so the test destroys its own object.
    Engine::Destroy(go);
}

// Listeners receive the change and the stored amount. ForceAdd alters the amount and tells: 30
// gives (30, 30). Add only tells: 5 gives (5, 30). A change of 0 is not reported at all. Reset
// reports the amount as a negative change, (-30, 30), and the stored amount still reads 30
// afterwards.
TEST(AnimationCurrencyClaim, ForceAddChangesAddOnlyTells) {
    AnimationCurrencyClaimService registry;
    std::vector<std::pair<int, int>> told;
    registry.AddListener(Engine::TypeOf<Coin>(), [&](int change, int amount) { told.emplace_back(change, amount); });
    // Read straight after AddListener, because the next registration would replace it and the id
    // is needed for the removal.
    const int id = registry.LastListenerId();
    registry.ForceAdd<Coin>(30);
    registry.Add<Coin>(5);
    registry.ForceAdd<Coin>(0);
    registry.Reset(Engine::TypeOf<Coin>());
    EXPECT_EQ(registry.GetAmount<Coin>(), 30);
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{30, 30}, {5, 30}, {-30, 30}}));
    registry.RemoveListener(Engine::TypeOf<Coin>(), id);
    // Changes the amount once more, but with its listener removed the list must stay at three
    // entries.
    registry.ForceAdd<Coin>(1);
    EXPECT_EQ(told.size(), 3u);
    try {
        // The type is checked at run time when passed as type information, so a wrong one throws
        // instead of returning zero.
        registry.GetAmount(Engine::TypeOf<CurrencyHolderView>());
        FAIL() << "a type that is no inventory item";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(" is not a inventory item. Derive it from BaseInventoryItem."), std::string::npos);
    }
}

}  // namespace
