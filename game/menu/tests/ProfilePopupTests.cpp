// The profile's stand-alone popups through their scenes: the opening (the card grows from 40 % of its
// height, its parts spring up from half size, the backdrop takes taps once it is over), the name
// popup's continue (an empty or control-only name keeps it open; a name is stored cleaned), the close
// and its restored rest; and a stored avatar outside the list in the panel.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "architecture/view/Button.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/core/data/PersistentDataService.h"
#include "game/economy/PlayerInventory.h"
#include "game/menu/MenuControllers.h"
#include "game/menu/ProfileScenes.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/profile/AvatarData.h"
#include "game/profile/ProfilePanel.h"
#include "game/profile/ProfilePopups.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

using Engine::Input;
using Engine::Vector2;
using Quenor::Ostrel::Localization;

class ProfilePopups : public MenuTesting::Screen<MenuTesting::MenuFixture> {
protected:
    void SetUp() override {
        Screen::SetUp();
        if (IsSkipped()) return;
        Input::Reset();
        hook = Input::InstallFrameHook();
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";
        fake->live["profile_parameters"] = R"({"isActive":true,"minLevel":5})";
        PersistentDataService::SetBool("FirstMetaTutorialSeen", true);
        PersistentDataService::SetString("Language", "EN");
        Engine::SceneManager::Register(NameEditPopupScene::Name, 10, [](Engine::Scene&) { NameEditPopupScene::Build(); });
        Engine::SceneManager::Register(AvatarEditPopupScene::Name, 11, [](Engine::Scene&) { AvatarEditPopupScene::Build(); });
        Engine::SceneManager::Register(ProfileScene::Name, 12, [](Engine::Scene&) { ProfileScene::Build(); });
    }
    void TearDown() override {
        if (hook) Engine::FrameLoop::Instance().RemoveHook(hook);
        Screen::TearDown();
    }
    // The scene up to the frame its popup has been spawned in, the stored profile changed first.
    template <class TPopup> TPopup* Start(const char* scene, const std::function<void(PlayerProfile&)>& change = {}) {
        project = Project();
        if (change) {
            PlayerProfile profile = Stored();
            change(profile);
            ProfileRecord::Write(profile);
        }
        Engine::SceneManager::LoadScene(scene);
        for (int i = 0; i < 400; ++i) {
            Frame(0.02);
            if (auto* popup = Engine::SceneManager::FindObjectOfType<TPopup>()) return popup;
        }
        ADD_FAILURE() << scene << " opened no popup";
        return nullptr;
    }
    static PlayerProfile Stored() { return ProfileRecord::Read(); }
    static float Height(ProfileEditPopup* popup) { return popup->_panelRect->SizeDelta().y; }
    static bool BackdropTakesTaps(ProfileEditPopup* popup) { return popup->_fade->button->IsInteractable(); }

    int hook = 0;
};

TEST_F(ProfilePopups, TheNamePopupOpensGrowingAndStoresOnlyANameWithLetters) {
    auto* popup = Start<NameEditPopup>(NameEditPopupScene::Name);
    ASSERT_NE(popup, nullptr);
    const PlayerProfile before = Stored();
    Engine::RectTransform* title = Engine::RectTransform::Of(popup->_title->GameObject());

    // Just opened (a frame may have passed): the card low, the parts small, no taps on the backdrop.
    const float opening = Height(popup);
    EXPECT_LT(title->LocalScale().x, 0.8f);
    EXPECT_NEAR(popup->_fade->canvasGroup->Alpha(), ProfileEditPopup::BackdropAlpha, 1e-4);
    EXPECT_FALSE(BackdropTakesTaps(popup));
    Run(0.5);
    const float rest = Height(popup);
    EXPECT_FALSE(popup->Animating());
    EXPECT_LT(opening, 0.75f * rest);
    EXPECT_NEAR(title->LocalScale().x, 1, 1e-4);
    EXPECT_TRUE(BackdropTakesTaps(popup));
    EXPECT_EQ(popup->_title->GetText(), Localization::GetText("EditName"));
    EXPECT_EQ(popup->_continueButton->buttonText->GetText(), Localization::GetText("Continue"));
    EXPECT_EQ(popup->_inputField->placeholder->GetText(), before.Name);
    SavePng("name-edit-popup");
    const Color32 ivory(246, 241, 231, 255), teal(47, 127, 134, 255), card(255, 253, 248, 255);
    Expect("the card", 60, 305, ivory);
    Expect("the title band", 50, 434, teal);
    ExpectInk("the title", 110, 422, 150, 24, teal);
    ExpectInk("the stored name as the placeholder", 80, 335, 215, 26, card);
    ExpectInk("the continue button", 110, 248, 150, 36, ivory);
    const Color32 dimmed = Pixel(20, 620);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 300) << "the menu dimmed behind the backdrop";

    // Nothing typed, or nothing but control characters: the popup stays, the name too.
    TapAt(Centre(popup->_inputField->GameObject()));
    ASSERT_TRUE(popup->_inputField->IsFocused());
    for (const char* typed : {"", "\x01\x7F\t"}) {
        popup->_inputField->SetText(typed);
        Tap(popup->_continueButton);
        Run(0.6);
        EXPECT_TRUE(popup->GameObject()->ActiveSelf()) << "typed " << testing::PrintToString(typed);
        EXPECT_EQ(Stored().Name, before.Name);
    }
    EXPECT_TRUE(EngineLogHas("Name cannot be empty."));

    // A name with markup and a control character: stored without the control character, whole
    // record kept; the popup closes with its animation.
    popup->_inputField->SetText("");
    Input::QueueText("<i>Zo\xC3\xAB</i>\x07");
    Frame(0.02);
    Tap(popup->_continueButton);
    EXPECT_EQ(Stored().Name, "<i>Zo\xC3\xAB</i>");
    EXPECT_EQ(Stored().ID, before.ID);
    EXPECT_EQ(Stored().FirstOpenDate, before.FirstOpenDate);
    // At 0.44 s the parts are gone and the card is down to 30 % of its height, fading.
    Run(0.44);
    EXPECT_TRUE(popup->GameObject()->ActiveSelf()) << "still closing";
    EXPECT_NEAR(title->LocalScale().x, 0, 1e-4);
    EXPECT_NEAR(Height(popup), ProfileEditPopup::CloseHeightFactor * rest, 0.01f * rest);
    EXPECT_NEAR(popup->_fade->canvasGroup->Alpha(), ProfileEditPopup::BackdropAlpha, 1e-4) << "the backdrop stays while it closes";
    Run(0.1);
    EXPECT_FALSE(popup->GameObject()->ActiveSelf());
    EXPECT_NEAR(Height(popup), rest, 0.01) << "back at rest for the next opening";
    EXPECT_NEAR(title->LocalScale().x, 1, 1e-4);
}

TEST_F(ProfilePopups, TheNamePopupsCloseButtonStoresNothing) {
    auto* popup = Start<NameEditPopup>(NameEditPopupScene::Name);
    ASSERT_NE(popup, nullptr);
    const std::string name = Stored().Name;
    Run(0.5);
    popup->_inputField->SetText("Unsaved");
    TapAt(Centre(popup->_closeButton->GameObject()));
    Run(0.6);
    EXPECT_FALSE(popup->GameObject()->ActiveSelf());
    EXPECT_EQ(Stored().Name, name);
}

TEST_F(ProfilePopups, TheAvatarPopupShowsTheAvatarsUnmarkedAndFadesItsBackdropAsItCloses) {
    auto* popup = Start<AvatarEditPopup>(AvatarEditPopupScene::Name, [](PlayerProfile& p) { p.Name = "<b>Ana</b>"; });
    ASSERT_NE(popup, nullptr);
    const float opening = Height(popup);
    Run(0.5);
    const float rest = Height(popup);
    EXPECT_LT(opening, 0.75f * rest);
    EXPECT_EQ(popup->SelectedAvatarIndex, -1);
    const auto avatars = AvatarList::Load();
    ASSERT_EQ(popup->_items.size(), static_cast<std::size_t>(avatars->Count()));
    for (std::size_t i = 0; i < popup->_items.size(); ++i) {
        EXPECT_EQ(popup->_items[i]->IconImage->GetSprite(), avatars->SpriteAt(static_cast<int>(i))) << i;
        EXPECT_FALSE(popup->_items[i]->Selected->ActiveSelf()) << i;
    }
    EXPECT_EQ(popup->_nameText->GetText(), "<b>Ana</b>");
    EXPECT_FALSE(popup->_nameText->RichText()) << "the player's text is shown as typed";
    SavePng("avatar-edit-popup");
    const Color32 ivory(246, 241, 231, 255), teal(47, 127, 134, 255);
    Expect("the title band", 50, 509, teal);
    ExpectInk("the avatars", 60, 275, 255, 140, ivory);
    ExpectInk("the name", 90, 442, 150, 24, ivory);
    ExpectInk("the continue button", 110, 168, 150, 40, ivory);

    TapAt(Centre(popup->_closeButton->GameObject()));
    Run(0.34);
    EXPECT_LT(popup->_fade->canvasGroup->Alpha(), ProfileEditPopup::BackdropAlpha - 0.05f) << "the backdrop fades from 0.3 s";
    Run(0.3);
    EXPECT_FALSE(popup->GameObject()->ActiveSelf());
    EXPECT_NEAR(popup->_fade->canvasGroup->Alpha(), ProfileEditPopup::BackdropAlpha, 1e-4) << "restored once closed";
    EXPECT_NEAR(Height(popup), rest, 0.01);
}

// A profile from a build with more avatars: the panel shows the default and leaves the index alone,
// also when the name editor writes the record.
TEST_F(ProfilePopups, AStoredAvatarOutsideTheListShowsTheDefaultAndStaysStored) {
    project = Project();
    PlayerProfile profile = Stored();
    profile.AvatarIndex = 40;
    ProfileRecord::Write(profile);
    Engine::SceneManager::LoadScene(ProfileScene::Name);
    Frame();
    Frame();
    Run(MenuSceneOpener::Delay + 0.8);
    auto panel = MenuTesting::InScene<ProfilePanelViewController>();
    ASSERT_TRUE(panel && panel->isOpen());
    auto* view = dynamic_cast<ProfilePanelView*>(panel->view);
    ASSERT_NE(view, nullptr);
    ProfileInfoSectionView* info = view->InfoSectionView();
    EXPECT_EQ(info->_profilePicture->GetSprite(), AvatarList::Load()->SpriteAt(0));
    EXPECT_TRUE(info->_profilePicture->GameObject()->ActiveSelf());
    Tap(info->_editButton);
    Run(0.6);
    EXPECT_TRUE(info->_editModeDefaultImage->GameObject()->ActiveSelf()) << "shown as the default avatar while editing";
    Tap(view->EditSectionView()->SaveButton);
    Run(0.6);
    EXPECT_EQ(Stored().AvatarIndex, 40);
}

}  // namespace
