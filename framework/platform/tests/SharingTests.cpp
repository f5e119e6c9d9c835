// The share sheet, gallery and back key: the Android intents on the fake device, the gallery's
// memory of saved pictures, the desktop's clipboard and share folder, and the one back listener.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clipboard.h"
#include "engine/core/Debug.h"
#include "engine/render/Input.h"
#include "framework/core/EngineHub.h"
#include "framework/core/ResourceData.h"
#include "framework/platform/Sharing.h"
#include "framework/platform/SharingAndroid.h"
#include "framework/platform/tests/AndroidTestSupport.h"

namespace Quenor::Ostrel {
namespace {

using Engine::Java::Fake::FakeJavaRuntime;
using Engine::Java::Fake::ObjectPtr;
using Testing::FieldText;

// Both classes are reset before and after each test because they keep state between calls, such as
// which pictures were already saved. Left over, it could let a later share skip the save that its
// test counts.
class ShareSheetAndroidTest : public Testing::AndroidTest {
protected:
    void SetUp() override {
        AndroidTest::SetUp();
        SocialMediaManager::Reset();
        NativeGallery::Reset();
    }
    void TearDown() override {
        SocialMediaManager::Reset();
        NativeGallery::Reset();
        AndroidTest::TearDown();
    }
    // The chooser the activity started last and the intent inside it.
    ObjectPtr Chooser() { return android.startedIntents.empty() ? nullptr : android.startedIntents.back(); }
    // Needs a started intent, since Chooser() is null without one. The tests therefore assert the
    // number of started intents before they call this.
    ObjectPtr Target() { return FakeJavaRuntime::Obj(Chooser()->fields.at("target")); }
};

TEST_F(ShareSheetAndroidTest, ATextGoesThroughAChooserTitledShareTo) {
    // Counted before the share, because handles from the set-up may already be live; only the
    // difference shows a leak.
    const std::size_t baseline = Java().LiveHandles();
    SocialMediaManager::Share(std::string("Try this puzzle"));
    ASSERT_EQ(android.startedIntents.size(), 1u);
    EXPECT_EQ(FieldText(Chooser(), "chooserTitle"), "Share to");
    EXPECT_EQ(FieldText(Target(), "action"), "android.intent.action.SEND");
    EXPECT_EQ(FieldText(Target(), "type"), "text/plain");
    EXPECT_EQ(FieldText(Target(), "extra:android.intent.extra.TEXT"), "Try this puzzle");
    EXPECT_EQ(Java().LiveHandles(), baseline) << "every handle given back";
}

TEST_F(ShareSheetAndroidTest, APictureIsSavedOncePerNameAndBytesAndSharedReadOnly) {
    const ImageBytes first{1, 2, 3}, second{9, 9};
    SocialMediaManager::Share(first, "card.png");
    SocialMediaManager::Share(first, "card.png");
    ASSERT_EQ(android.galleryImages.size(), 1u) << "the same picture under its name is saved once";
    SocialMediaManager::Share(second, "card.png");
    ASSERT_EQ(android.galleryImages.size(), 2u) << "new bytes under a used name are saved anew";
    EXPECT_EQ(android.galleryImages[1].second, second);
    // Three shares start three choosers although only two pictures were saved: the repeated share
    // reuses the saved item but still opens the sheet.
    ASSERT_EQ(android.startedIntents.size(), 3u);
    EXPECT_EQ(FieldText(Chooser(), "chooserTitle"), "Share Image");
    EXPECT_EQ(FieldText(Target(), "type"), "image/png");
    // Chooser() looks at the last intent, so this is the stream of the third share, whose picture
    // was the second save.
    const ObjectPtr stream = FakeJavaRuntime::Obj(Target()->fields.at("extra:android.intent.extra.STREAM"));
    EXPECT_EQ(FieldText(stream, "text"), "content://gallery/2") << "the new picture is the one shared";
    // On Android the value 1 is FLAG_GRANT_READ_URI_PERMISSION. Comparing for equality also rules
    // out the write permission, which is 2.
    EXPECT_EQ(FakeJavaRuntime::Int(Target()->fields.at("flags")), 1) << "read access only";
}

TEST_F(ShareSheetAndroidTest, AFailedSaveSharesNothingAndIsTriedAgain) {
    Engine::Debug::Capture log;
    Device().gallerySaveFails = true;
    SocialMediaManager::Share(ImageBytes{1}, "card.png");
    EXPECT_TRUE(android.startedIntents.empty());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "MEDIA: Failed to save image to gallery"));
    Device().gallerySaveFails = false;
    // Same name and bytes as the failed attempt. Had the failure been remembered as a save, this
    // share would skip the gallery and the image count below would stay 0.
    SocialMediaManager::Share(ImageBytes{1}, "card.png");
    EXPECT_EQ(android.galleryImages.size(), 1u);
    EXPECT_EQ(android.startedIntents.size(), 1u);
}

TEST_F(ShareSheetAndroidTest, TheGalleryAnswersTheSavedItemsAddressOrNone) {
    // The second argument is the number of bytes, here 2 for {5, 6}. The fake gallery numbers its
    // addresses from 1.
    EXPECT_EQ(NativeGallery::SaveImageToGallery({5, 6}, 2, "a.png"), std::optional<std::string>("content://gallery/1"));
    EXPECT_EQ(android.galleryImages.at(0).first, "a.png");
    Device().gallerySaveFails = true;
    EXPECT_EQ(NativeGallery::SaveImageToGallery({5, 6}, 2, "b.png"), std::nullopt);
    NativeGallery::SetScreenResolution(720, 1280);
    EXPECT_EQ(Engine::Application::ScreenWidth(), 720);
}

// Works on real files, so it starts by emptying the share folder; otherwise a picture from an
// earlier run could satisfy the size and existence checks.
class ShareSheetDesktopTest : public Testing::DesktopPlatformTest {
protected:
    void SetUp() override {
        DesktopPlatformTest::SetUp();
        SocialMediaManager::Reset();
        NativeGallery::Reset();
        DesktopShare::Reset();
        Engine::Clipboard::Reset();
        // With an error code the removal reports trouble there instead of throwing, so a file that
        // cannot be removed does not end the set-up.
        std::error_code ignored;
        std::filesystem::remove_all(DesktopShare::Folder(), ignored);
    }
    void TearDown() override {
        SocialMediaManager::Reset();
        NativeGallery::Reset();
        DesktopShare::Reset();
        // The back key test registers lambdas that hold references to its local counters. Clearing
        // the listener here keeps a later key press from reaching counters that are gone, even
        // when the test stopped early.
        BackButtonHelper::Clear();
        BaseEngineHub::Reset();
        Engine::Input::Reset();
        DesktopPlatformTest::TearDown();
    }
};

TEST_F(ShareSheetDesktopTest, TextsGoToTheClipboardAndPicturesToTheShareFolder) {
    SocialMediaManager::Share(std::string("hello"));
    EXPECT_EQ(Engine::Clipboard::LastText(), "hello");
    // The name has no extension, and ".png" is added to it. The file holds the three bytes as
    // given, with no encoding step, hence the size of 3.
    SocialMediaManager::Share(ImageBytes{7, 8, 9}, "card");
    const std::filesystem::path png = std::filesystem::path(DesktopShare::Folder()) / "card.png";
    EXPECT_EQ(std::filesystem::file_size(png), 3u);
    // Texts and pictures go into one history in the order shared, so the picture is at index 1.
    ASSERT_EQ(DesktopShare::History().size(), 2u);
    EXPECT_EQ(DesktopShare::History()[1].imagePath, png.string());

    // A text given with a picture goes into a file beside it, with the same stem and the extension
    // .txt.
    DesktopShare::ShareImage({1}, "look", "with_text.png");
    std::ifstream text(std::filesystem::path(DesktopShare::Folder()) / "with_text.txt");
    std::string line;
    std::getline(text, line);
    EXPECT_EQ(line, "look");
}

TEST_F(ShareSheetDesktopTest, NamesThatWouldLeaveTheirFolderAreRefused) {
    // The names cover a step upwards, a subfolder, an empty name, the parent folder itself and a
    // control character.
    for (const char* name : {"../escape", "a/b", "", "..", "tab\there"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(DesktopShare::ShareImage({1}, "", name), std::nullopt);
        EXPECT_EQ(NativeGallery::SaveImageToGallery({1}, 1, name), std::nullopt);
    }
    EXPECT_TRUE(DesktopShare::History().empty());
    // With ".png" added, "../escape" would land here if it were joined to a share folder directly
    // below the temporary cache path.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(Engine::Application::TemporaryCachePath()) / "escape.png"));
}

// No address does not mean a failed save here: the placeholder has no gallery item to point to, so
// the test looks for the file itself.
TEST_F(ShareSheetDesktopTest, ThePlaceholderGalleryKeepsThePictureInItsFolderAndAnswersNone) {
    EXPECT_EQ(NativeGallery::SaveImageToGallery({4, 4, 4, 4}, 4, "kept.png"), std::nullopt);
    const auto path = std::filesystem::path(Engine::Application::PersistentDataPath()) / NativeGalleryPlaceholder::FOLDER / "kept.png";
    EXPECT_EQ(std::filesystem::file_size(path), 4u);
}

TEST_F(ShareSheetDesktopTest, TheBackKeyCallsTheOneListenerOncePerPress) {
    Engine::Input::InstallFrameHook();
    int first = 0, second = 0;
    BackButtonHelper::SetBackButtonListener(Listener<>([&first] { ++first; }));
    // Replaces the first listener rather than joining it, which is why `first` stays 0 after the
    // press below.
    BackButtonHelper::SetBackButtonListener(Listener<>([&second] { ++second; }));
    EXPECT_TRUE(BackButtonHelper::IsListening());
    // Key down and key up each get a frame of their own, so the input code sees a full press and
    // release, and the counter shows that only one of the two calls the listener.
    auto press = [this] {
        Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
        Frame();
        Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
        Frame();
    };
    press();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    BackButtonHelper::Clear();
    press();
    EXPECT_EQ(second, 1) << "after Clear a press calls nothing";
    EXPECT_FALSE(BackButtonHelper::IsListening());

    // The store is set before the listener, because the refusal is expected when the listener is
    // handed over.
    ResourceData::Instance()->BuildStore = Store::AppStore;
    BackButtonHelper::SetBackButtonListener(Listener<>([&first] { ++first; }));
    EXPECT_FALSE(BackButtonHelper::IsListening()) << "an App Store build has no back key";
}

}  // namespace
}  // namespace Quenor::Ostrel
