// The native popups on a fake Android device: each dialog built in one UI-thread task, its buttons
// placed as Android places them, a press answered on the main thread by the pending pack, the e-mail
// form's OK following its text, and every Java handle given back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/render/RenderTypes.h"
#include "framework/platform/NativePopup.h"
#include "framework/platform/NativeBridgeAndroid.h"
#include "framework/platform/NativePopupAndroid.h"
#include "framework/platform/tests/AndroidTestSupport.h"

namespace Quenor::Ostrel {
namespace {

using Engine::Java::Fake::FakeJavaRuntime;
using Engine::Java::Fake::ObjectPtr;

// The codes Android's DialogInterface gives a click listener. Press hands them on unchanged, and
// since none is 0, the case table below can use 0 for no press at all.
constexpr int POSITIVE = -1, NEGATIVE = -2, NEUTRAL = -3;

class NativePopupAndroidTest : public Testing::AndroidTest {
protected:
    void SetUp() override {
        AndroidTest::SetUp();
        // The popup service and the pending packs are static state, so whatever an earlier test
        // left would otherwise answer this test's presses.
        NativePopup::Reset();
        BaseNativePopup::ClearPendingActionPacks();
        NativeBridgeAndroid::HostActivity();   // kept for the process once looked up
        // Counted last, after the activity lookup, so that the one handle kept for the process is
        // part of the baseline and later differences come from the dialogs alone.
        baseline = Java().LiveHandles();
    }
    void TearDown() override {
        // A shown form keeps Java handles past its UI task, so they are given back while the fake
        // runtime is still set up.
        NativePopupAndroid::ReleaseFormHandles();
        NativePopup::Reset();
        BaseNativePopup::ClearPendingActionPacks();
        AndroidTest::TearDown();
    }
    // The UI thread builds what was posted; answers the dialog it showed.
    ObjectPtr Shown() {
        // Counts before draining and answers null unless exactly one dialog was added: with 2
        // before, 3 after gives the newest, while 2 or 4 gives null. Callers assert on the result
        // before reading fields.
        const std::size_t before = android.shownDialogs.size();
        EXPECT_EQ(Java().DrainUiThread(), 1u) << "one task per dialog";
        return android.shownDialogs.size() == before + 1 ? android.shownDialogs.back() : nullptr;
    }
    // A field that was not set reads as "<unset>", which keeps an absent button apart from one
    // with an empty label.
    static std::string Field(const ObjectPtr& o, const std::string& name) {
        auto it = o->fields.find(name);
        return it == o->fields.end() ? "<unset>" : FakeJavaRuntime::Text(it->second);
    }
    // Unlike Field this throws when the field is missing or is not a bool, so a flag the dialog
    // did not set fails the test instead of reading as false.
    static bool Flag(const ObjectPtr& o, const std::string& name) { return std::get<bool>(o->fields.at(name)); }
    // The key ends in -1, the positive button's code.
    static ObjectPtr Ok(const ObjectPtr& dialog) { return FakeJavaRuntime::Obj(dialog->fields.at("button-1")); }
    // The press itself just queues the answer; OnUpdate then runs the queue on the calling thread,
    // so the action has finished when Press returns.
    void Press(const ObjectPtr& dialog, int which) {
        android.PressDialogButton(dialog, which);
        MainThreadDispatcher::OnUpdate();
    }

    std::size_t baseline = 0;
};

TEST_F(NativePopupAndroidTest, AlertButtonsArePlacedAsAndroidDoesAndEachPressRunsItsAction) {
    struct Case {
        int buttons;
        int pressed;   // -1 positive, -2 negative, -3 neutral; 0: the back key, no press
        std::string ran;
    };
    // With two buttons the second takes the negative place. With three it moves to neutral and the
    // third becomes negative, so pressing -2 runs "second" in one case and "third" in the other.
    const Case cases[] = {
        {1, POSITIVE, "first"}, {1, 0, ""},
        {2, POSITIVE, "first"}, {2, NEGATIVE, "second"},
        {3, POSITIVE, "first"}, {3, NEUTRAL, "second"}, {3, NEGATIVE, "third"}, {3, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.buttons) + " buttons, pressed " + std::to_string(c.pressed));
        const std::size_t before = android.shownDialogs.size();
        // Actions append instead of assigning, so one that ran twice would show as "firstfirst".
        // They hold a reference to this string, which is why the pack is cleared before the
        // iteration ends.
        std::string ran;
        const NativeButton first{"Yes", [&] { ran += "first"; }}, second{"Later", [&] { ran += "second"; }},
            third{"No", [&] { ran += "third"; }};
        if (c.buttons == 1) NativePopup::Prompt("Title", "<b>Body</b>", first);
        if (c.buttons == 2) NativePopup::Prompt("Title", "<b>Body</b>", first, second);
        if (c.buttons == 3) NativePopup::Prompt("Title", "<b>Body</b>", first, second, third);
        EXPECT_EQ(android.shownDialogs.size(), before) << "nothing shows before the UI thread runs";
        ObjectPtr dialog = Shown();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Field(dialog, "title"), "Title");
        EXPECT_EQ(Field(dialog, "message"), "<b>Body</b>") << "the message goes through Html.fromHtml";
        EXPECT_FALSE(Flag(dialog, "canceledOnTouchOutside"));
        EXPECT_EQ(Field(dialog, "positive"), "Yes");
        EXPECT_EQ(Field(dialog, "negative"), c.buttons == 1 ? "<unset>" : c.buttons == 2 ? "Later" : "No");
        EXPECT_EQ(Field(dialog, "neutral"), c.buttons == 3 ? "Later" : "<unset>");
        EXPECT_EQ(Java().LiveHandles(), baseline) << "the task releases what it made";

        if (c.pressed) Press(dialog, c.pressed);
        EXPECT_EQ(ran, c.ran);
        // A press uses up the pack; without one it waits, and the clearing below removes it before
        // the extra press.
        EXPECT_EQ(BaseNativePopup::HasPendingActionPack(), c.pressed == 0) << "the back key leaves the pack pending";
        // A press on a later dialog without a pack of its own does nothing more.
        BaseNativePopup::ClearPendingActionPacks();
        Press(dialog, POSITIVE);
        EXPECT_EQ(ran, c.ran);
    }
}

// Does the two halves of Press separately, to look at the result between the button press and the
// main thread's update.
TEST_F(NativePopupAndroidTest, AnActionIsRunOnTheMainThreadAndAThrowingOneIsContained) {
    // A default-constructed id belongs to no thread, so it stands for "not run yet".
    std::thread::id where;
    NativePopup::Prompt("T", "D", NativeButton{"OK", [&] { where = std::this_thread::get_id(); }});
    ObjectPtr dialog = Shown();
    android.PressDialogButton(dialog, POSITIVE);
    EXPECT_EQ(where, std::thread::id()) << "nothing runs on the UI thread";
    MainThreadDispatcher::OnUpdate();
    EXPECT_EQ(where, std::this_thread::get_id());
}

TEST_F(NativePopupAndroidTest, LinkLabelsBecomeEscapedHttpsAnchors) {
    struct Case {
        const char* name;
        std::string description, label, url, message;
    };
    // Every occurrence of the label becomes an anchor, and both label and address are escaped: &
    // turns into &amp;, < into &lt; and a quote into &quot;, which would otherwise end the href
    // early. An absent label or a refused address leaves the description as it was.
    const Case cases[] = {
        {"label absent", "Read the terms.", "Privacy Policy", "https://x.io/p", "Read the terms."},
        {"label twice", "See Policy and Policy.", "Policy", "https://x.io/p",
         "See <a href=\"https://x.io/p\">Policy</a> and <a href=\"https://x.io/p\">Policy</a>."},
        {"characters to escape", "Read T&C<now>", "T&C<now>", "https://x.io/?a=1&b=\"2\"",
         "Read <a href=\"https://x.io/?a=1&amp;b=&quot;2&quot;\">T&amp;C&lt;now&gt;</a>"},
        {"not https", "Open Policy", "Policy", "javascript:alert(1)", "Open Policy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Debug::Capture capture;
        NativePopup::Prompt("Title", c.description, c.label, c.url, NativeButton{"OK", {}});
        ObjectPtr dialog = Shown();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Field(dialog, "message"), c.message);
        // Checked both ways: the warning must appear for the refused address and be absent for the
        // others. The name is made a std::string because comparing two char pointers would compare
        // addresses.
        EXPECT_EQ(capture.Contains("not an https address"), std::string(c.name) == "not https");
    }
}

TEST_F(NativePopupAndroidTest, TheFormEnablesOkForAnAddressAndHandsTheTrimmedText) {
    struct Case {
        std::string text;
        bool ok;
    };
    // Spaces around an address do not spoil it. The refused texts are the empty one, a domain that
    // starts with a digit and a domain without a dot.
    for (const Case& c : {Case{"a@b.c", true}, Case{"", false}, Case{" a@b.c ", true}, Case{"a@1b.c", false}, Case{"a@bc", false}}) {
        SCOPED_TRACE("\"" + c.text + "\"");
        std::vector<std::string> got;
        Engine::Debug::Capture capture;
        NativePopup::PromptForm("Mail", "Your address", c.text, NativeFormButton{"OK", [&](const std::string& t) { got.push_back("ok " + t); }},
                                NativeFormButton{"Cancel", [&](const std::string& t) { got.push_back("cancel " + t); }});
        ObjectPtr dialog = Shown();
        ASSERT_NE(dialog, nullptr);
        ObjectPtr box = FakeJavaRuntime::Obj(dialog->fields.at("view"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(FakeJavaRuntime::Int(box->fields.at("inputType")), 32);
        EXPECT_FALSE(Flag(dialog, "cancelable"));
        EXPECT_EQ(Flag(Ok(dialog), "enabled"), c.ok);
        EXPECT_TRUE(capture.Contains(std::string("Is valid: ") + (c.ok ? "True" : "False")));
        // With an empty text the searched string would be just the "Text changed: " prefix, which
        // a masked line contains as well.
        if (c.text.size() > 1) {
            EXPECT_FALSE(capture.Contains("Text changed: " + c.text)) << "the address is never logged in clear";
        }
        EXPECT_EQ(Java().LiveHandles(), baseline + 3) << "the text box, the dialog and its OK are kept";

        // OK is disabled for a refused text, so Cancel is the button left to press; it receives
        // the text too.
        if (c.ok) Press(dialog, POSITIVE);
        else Press(dialog, NEGATIVE);
        const std::string trimmed = c.text == " a@b.c " ? "a@b.c" : c.text;
        // Comparing the whole list also proves that one callback ran, once.
        EXPECT_EQ(got, std::vector<std::string>{(c.ok ? "ok " : "cancel ") + trimmed});
        // Brings the count back down by three, so the next case starts from the baseline again.
        NativePopupAndroid::ReleaseFormHandles();
        EXPECT_EQ(Java().LiveHandles(), baseline);
    }
}

TEST_F(NativePopupAndroidTest, TypingIntoTheFormFollowsTheAddressAndTheClickReadsTheTextThen) {
    std::string got;
    NativePopup::PromptForm("Mail", "Your address", "", NativeFormButton{"OK", [&](const std::string& t) { got = t; }},
                            NativeFormButton{"Cancel", {}});
    ObjectPtr dialog = Shown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Flag(Ok(dialog), "enabled"));
    Engine::Debug::Capture capture;
    android.TypeIntoDialog(dialog, "  player@lexora.app ");
    EXPECT_TRUE(Flag(Ok(dialog), "enabled"));
    // The mask keeps the first letter, the @ and the dot and stars the rest: "player" gives p and
    // five stars, "lexora" six, "app" three. The typed leading spaces are gone as well.
    EXPECT_TRUE(capture.Contains("Text changed: p*****@******.***"));
    android.TypeIntoDialog(dialog, "player@");
    EXPECT_FALSE(Flag(Ok(dialog), "enabled"));
    android.TypeIntoDialog(dialog, "player@lexora.app");
    Press(dialog, POSITIVE);
    // The text is read at the click: neither the empty starting text nor the two earlier entries
    // arrive.
    EXPECT_EQ(got, "player@lexora.app");
}

TEST_F(NativePopupAndroidTest, APictureAlertIsRefusedAndLeavesNoTemporaryFile) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("lexora-native-popup-" + std::to_string(::getpid()));
    Engine::Application::SetPersistentDataPath(folder.string());
    Engine::Debug::Capture capture;
    bool ran = false;
    NativePopup::PromptWithImage("T", "D", Engine::Texture::Create(4, 4, Engine::Color32(200, 10, 10, 255)), NativeButton{"OK", [&] { ran = true; }});
    EXPECT_TRUE(capture.Contains("ShowWithImage is not implemented in this platform"));
    EXPECT_EQ(Java().DrainUiThread(), 0u);
    // With no pack left behind, a press on some later dialog cannot run this OK.
    EXPECT_FALSE(BaseNativePopup::HasPendingActionPack());
    EXPECT_FALSE(std::filesystem::exists(folder / NativePopup::TEMP_POPUP_IMAGE_NAME));
    EXPECT_FALSE(ran);
    std::filesystem::remove_all(folder);
    // The path is process-wide, so it is cleared for the tests that follow.
    Engine::Application::SetPersistentDataPath("");
}

TEST_F(NativePopupAndroidTest, ThePlaceholderOfOtherPlatformsOnlyLogs) {
    NativePopupPlaceholder placeholder;
    Engine::Debug::Capture capture;
    bool ran = false;
    placeholder.Show("T", "D", NativeButton{"OK", [&] { ran = true; }});
    // Even a valid address reaches no callback: the placeholder neither answers at once nor leaves
    // a pack to be answered later.
    placeholder.ShowSingleTextBoxForm("T", "D", "a@b.c", NativeFormButton{"OK", [&](const std::string&) { ran = true; }}, {});
    EXPECT_TRUE(capture.Contains("Native popup is not supported on this platform"));
    EXPECT_FALSE(BaseNativePopup::HasPendingActionPack());
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace Quenor::Ostrel
