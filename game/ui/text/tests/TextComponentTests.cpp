// The game's text component: the Greek font swap by scene, font slots from the font controller's
// asset, the localized companions and the width cap.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/FontFaces.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/ui/text/FontController.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/tests/UiWidgetTestSupport.h"

namespace {

using Engine::GameObject;

// Font assets are numbered from 1 in these tests, and the helpers translate between that number
// and the slot a text holds.
class TextComponent : public UiWidgetTesting::UiWidgetTest {
protected:
    FontController* MakeController() {
        auto* go = GameObject::Create("Fonts");
        return go->AddComponent<FontController>();
    }
    // Needs a live FontController, since the slot is looked up through its Instance; each test
    // therefore calls MakeController first.
    QuenorTMP* MakeText(int fontAsset) {
        auto* go = GameObject::Create("Label");
        Engine::RectTransform::Ensure(go);
        auto* text = go->AddComponent<QuenorTMP>();
        text->SetFontSlot(FontController::Instance()->FontAsset(fontAsset));
        return text;
    }
    // Searches the controller's assets for the text's current slot; 0 means that the slot belongs
    // to none of them.
    int AssetOf(const QuenorTMP* text) {
        for (int n = 1; n <= FontController::Count; ++n)
            if (FontController::Instance()->FontAsset(n) == text->FontSlot()) return n;
        return 0;
    }
};

TEST_F(TextComponent, GreekSwapBySceneAndAsset) {
    struct Case {
        const char* scene;
        const char* language;
        int from, to;
    };
    // In Gameplay asset 1 goes to 8 and 3 to 2; in MainMenu 1 and 3 go to 2 and 4 goes to 5.
    // Assets without a swap stay as they are, as does everything in other scenes or languages. The
    // language code matches in any letter case.
    const Case cases[] = {
        {"Gameplay", "gr", 1, 8}, {"Gameplay", "GR", 3, 2}, {"Gameplay", "GR", 4, 4}, {"Gameplay", "GR", 2, 2},
        {"MainMenu", "GR", 1, 2}, {"MainMenu", "GR", 3, 2}, {"MainMenu", "gR", 4, 5}, {"MainMenu", "GR", 5, 5},
        {"MainMenu", "GR", 8, 8}, {"Loader", "GR", 1, 1}, {"LanguageSelection", "GR", 1, 1},
        {"Gameplay", "EN", 1, 1}, {"MainMenu", "TR", 3, 3}, {"MainMenu", "", 1, 1},
    };
    for (const auto& c : cases) {
        EnterScene(c.scene);
        MakeController();
        StoreLanguage(c.language);
        QuenorTMP* text = MakeText(c.from);
        // The swap happens inside this call, so scene, controller and language must all be set
        // before it. Only the font may change; the string has to come back as written.
        text->SetText("Καλημέρα");
        EXPECT_EQ(AssetOf(text), c.to) << c.scene << " " << c.language << " asset " << c.from;
        EXPECT_EQ(text->GetText(), "Καλημέρα");
    }
}

TEST_F(TextComponent, SwapGoesOnlyThroughTheGamesSetterAndBackWithTheLanguage) {
    EnterScene("Gameplay");
    MakeController();
    StoreLanguage("GR");
    QuenorTMP* text = MakeText(1);
    // The cast selects the base class's SetText.
    static_cast<Engine::Text*>(text)->SetText("plain");   // the engine's own setter does not swap
    EXPECT_EQ(AssetOf(text), 1);
    // Even an empty string triggers the swap; the language decides, not the letters in the text.
    text->SetText("");
    EXPECT_EQ(AssetOf(text), 8);
    // Back in English the text has its own font again, and Greek once more swaps it again.
    StoreLanguage("EN");
    text->SetText("again");
    EXPECT_EQ(AssetOf(text), 1);
    StoreLanguage("GR");
    text->SetText("ξανά");
    EXPECT_EQ(AssetOf(text), 8);

    // A bold-only slot keeps its weight in the Greek slot and gives it back after.
    EnterScene("MainMenu");
    MakeController();
    QuenorTMP* title = MakeText(3);
    title->SetText("Τίτλος");
    EXPECT_EQ(AssetOf(title), 2);
    StoreLanguage("EN");
    title->SetText("Title");
    EXPECT_EQ(AssetOf(title), 3);
    // Back in its own slot the title must not keep a bold flag from its time in the Greek slot.
    EXPECT_FALSE(title->Bold());
}

// SetFont counts from 0 while assets count from 1, so index 3 selects asset 4. The indices 8 and
// -1 are ignored and leave the previous font in place.
TEST_F(TextComponent, SetFontTakesAssetAndMaterialOfTheIndex) {
    EnterScene("MainMenu");
    MakeController();
    QuenorTMP* text = MakeText(1);
    text->SetFont(3);
    EXPECT_EQ(AssetOf(text), 4);
    text->SetFont(8);
    EXPECT_EQ(AssetOf(text), 4);
    text->SetFont(-1);
    EXPECT_EQ(AssetOf(text), 4);
}

TEST_F(TextComponent, ControllerStaysSingleOverTheFaceMapsSlots) {
    EnterScene("MainMenu");
    ASSERT_EQ(Engine::FontFaces::Load(), FontController::Count);
    FontController* first = MakeController();
    ASSERT_EQ(FontController::Instance(), first);
    // Asset numbers map to the face map's slots by subtracting one: asset 4 is slot 3.
    for (int n = 1; n <= FontController::Count; ++n) EXPECT_EQ(first->FontAsset(n), n - 1);
    ASSERT_NE(Engine::FontSlots::Get(first->FontAsset(4)), nullptr);

    FontController* second = MakeController();
    // Observed weakly, because the raw pointer would dangle once the object is destroyed, and an
    // owning pointer would keep it alive.
    std::weak_ptr<GameObject> secondObject = Engine::WeakOf(second->GameObject());
    Frame();   // the duplicate's object is destroyed at the end of the frame
    EXPECT_EQ(FontController::Instance(), first);
    EXPECT_TRUE(secondObject.expired());
}

TEST_F(TextComponent, LocalizedCompanions) {
    EnterScene("Gameplay");
    MakeController();
    StoreLanguage("GR");
    QuenorTMP* text = MakeText(1);
    auto* setter = text->GameObject()->AddComponent<SimpleLocalizationSetter>();
    setter->textHolder = text;
    setter->localizationKey = "NoSuchKey";
    setter->SetText();
    EXPECT_EQ(AssetOf(text), 1);   // the plain setter writes without the swap
    // An unknown key still leaves something to read instead of a blank label.
    EXPECT_FALSE(text->GetText().empty());

    auto* localized = text->GameObject()->AddComponent<QuenorTMPLocalizedText>();
    localized->text = text;
    // Unlike the plain setter, this companion goes through the swap, so the same text moves from
    // asset 1 to 8.
    localized->SetText("Γεια");
    EXPECT_EQ(AssetOf(text), 8);
    EXPECT_EQ(localized->GetText(), "Γεια");

    // Built on the stack, with no game object and no text holder; SetText has to return quietly.
    SimpleLocalizationSetter empty;
    empty.SetText();   // no holder: nothing
}

TEST_F(TextComponent, MaxWidthFitterCapsThePreferredWidth) {
    auto* root = GameObject::Create("Root");
    Engine::RectTransform::Ensure(root)->SetSizeDelta({500, 100});
    auto* go = GameObject::Create("Fitted", root);
    auto* rect = Engine::RectTransform::Ensure(go);
    auto* element = go->AddComponent<Engine::LayoutElement>();
    auto* sizeFitter = go->AddComponent<Engine::ContentSizeFitter>();
    // Added after the ContentSizeFitter, which it switches off so that the two do not both drive
    // the width.
    auto* fitter = go->AddComponent<MaxWidthFitter>();
    EXPECT_FALSE(sizeFitter->Enabled());
    // The cap is 100 at first: a preferred width of 80 passes unchanged and 150 is cut to 100.
    for (auto [preferred, expected] : {std::pair{80.0f, 80.0f}, std::pair{150.0f, 100.0f}}) {
        element->SetPreferredWidth(preferred);
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        EXPECT_FLOAT_EQ(rect->Size().x, expected) << preferred;
    }
    // A plain field, so the rebuild is forced by hand. The preferred width is still 150 from the
    // loop, and the new cap gives 120.
    fitter->_maxWidth = 120;
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    EXPECT_FLOAT_EQ(rect->Size().x, 120);
}

}  // namespace
