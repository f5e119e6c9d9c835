// The single-line input: focus by a tap, typed text and Backspace while focused, the limit in
// letters, the placeholder, the caret at the end and the listeners.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/tests/UITestSupport.h"

namespace Engine::UITesting {
namespace {

class InputFieldTest : public UITest {
protected:
    // The listener is added after MakeField, so changes holds what a test does and nothing from
    // building the field.
    void SetUp() override {
        UITest::SetUp();
        Input::InstallFrameHook();
        es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        field = MakeField("Field", {0, 0});
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    }
    // Both child texts are assigned before SetTextWithoutNotify, so the field has its displays
    // when its text is first set.
    InputField* MakeField(const char* name, Vector2 pos) {
        auto* rect = Rect(name, nullptr, {400, 80}, pos);
        rect->GameObject()->AddComponent<Image>();
        auto* f = rect->GameObject()->AddComponent<InputField>();
        f->textComponent = Rect("Text", rect->GameObject(), {380, 60})->GameObject()->AddComponent<Text>();
        f->placeholder = Rect("Placeholder", rect->GameObject(), {380, 60})->GameObject()->AddComponent<Text>();
        f->placeholder->SetText("Player1234");
        f->SetTextWithoutNotify("");
        return f;
    }
    // Press and release go into separate frames, as with a real tap. Points are in screen units:
    // (500, 1000) is the middle of a field placed at {0, 0}.
    void Tap(Vector2 p) {
        Input::QueueMouseButton(0, true, p);
        Frame();
        Input::QueueMouseButton(0, false, p);
        Frame();
    }
    // The whole string arrives in one frame and is reported as one change, not one per letter.
    void Type(const std::string& utf8) {
        Input::QueueText(utf8);
        Frame();
    }
    void Key(KeyCode key) {
        Input::QueueKey(key, true);
        Frame();
        Input::QueueKey(key, false);
        Frame();
    }
    EventSystem* es = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> changes;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndEndsWithTheCaretAfterTheText) {
    // Nothing has the focus yet, so the text is dropped, leaves no entry in changes and keeps the
    // placeholder visible.
    Type("ignored");
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(field->placeholder->GameObject()->ActiveSelf());
    Tap({500, 1000});
    ASSERT_TRUE(field->IsFocused());
    Type("Ana");
    Type("\xC3\xAF");   // ï, two bytes
    EXPECT_EQ(field->GetText(), "Ana\xC3\xAF");
    // The caret is part of the displayed text only; GetText stays without it.
    EXPECT_EQ(field->textComponent->GetText(), "Ana\xC3\xAF|");
    EXPECT_FALSE(field->placeholder->GameObject()->ActiveSelf());
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->GetText(), "Ana") << "one letter, not one byte";
    EXPECT_EQ(changes, (std::vector<std::string>{"Ana", "Ana\xC3\xAF", "Ana"}));
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
    // Return ends the edit: the focus goes, onEndEdit gets the final text and the caret
    // disappears.
    Key(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, "Ana");
    EXPECT_EQ(field->textComponent->GetText(), "Ana");
}

TEST_F(InputFieldTest, TheLimitCountsLettersAndOneFieldHasTheFocus) {
    field->characterLimit = 3;
    // İ takes two bytes but counts as one letter, so a limit of 3 keeps "İst", which is four
    // bytes. Counting bytes would lose the t.
    field->SetText("\xC4\xB0stanbul");   // İstanbul
    EXPECT_EQ(field->GetText(), "\xC4\xB0st");
    field->ActivateInputField();
    Type("x");
    EXPECT_EQ(field->GetText(), "\xC4\xB0st") << "full";
    // The one entry comes from SetText; the refused "x" changed nothing and notified nobody.
    EXPECT_EQ(changes.size(), 1u);

    InputField* other = MakeField("Other", {0, 300});
    other->ActivateInputField();
    EXPECT_FALSE(field->IsFocused());
    Type("b");
    EXPECT_EQ(other->GetText(), "b");
    EXPECT_EQ(field->GetText(), "\xC4\xB0st");
    // Hiding the focused field must release the focus, or typed text would still go to a field
    // nobody sees.
    other->GameObject()->SetActive(false);
    EXPECT_EQ(InputField::Focused(), nullptr);
}

TEST_F(InputFieldTest, NumberFieldsKeepOnlyWhatReadsAsTheirNumber) {
    struct Case {
        InputField::ContentType type;
        std::vector<std::string> typed;
        std::string text;
    };
    using T = InputField::ContentType;
    // Characters are judged one at a time, so a refused one does not take its neighbours with it.
    // In the second case "3.5" loses its point and adds 35, and the last minus is refused because
    // it is not at the start: -1235. In the fourth, ".25" loses its point because the text already
    // has one: -0.525. A lone "." is accepted, as a digit may follow.
    const Case cases[] = {
        {T::Standard, {"-1.5", "a.b"}, "-1.5a.b"},
        {T::IntegerNumber, {"-12", "a", "3.5", "-"}, "-1235"},
        {T::IntegerNumber, {"4", "-2"}, "42"},
        {T::DecimalNumber, {"-0.5", ".25", "x"}, "-0.525"},
        {T::DecimalNumber, {".", "5"}, ".5"},
    };
    for (const Case& c : cases) {
        field->SetTextWithoutNotify("");
        field->contentType = c.type;
        field->ActivateInputField();
        for (const auto& t : c.typed) Type(t);
        EXPECT_EQ(field->GetText(), c.text) << c.typed.front();
        // Ends the edit, so the next case is activated afresh under its own type.
        field->DeactivateInputField();
    }
    field->contentType = T::IntegerNumber;
    field->SetText("level 12");
    EXPECT_EQ(field->GetText(), "12") << "a set text is kept to the type too";
}

TEST_F(InputFieldTest, AFailingEndEditListenerIsLoggedAndTheOthersStillHear) {
    std::vector<std::string> ended;
    // The failing listener is added first on purpose: if its exception escaped, the second would
    // not be called and ended would stay empty.
    field->onEndEdit.AddListener([](const std::string&) { throw std::runtime_error("broken handler"); });
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    Tap({500, 1000});
    Type("7");
    Debug::Capture capture;
    Key(KeyCode::Return);
    EXPECT_TRUE(capture.Contains(LogType::Exception, "broken handler"));
    EXPECT_EQ(ended, (std::vector<std::string>{"7"}));
    // The edit must be finished despite the exception, so the focus is gone and "8" is dropped.
    Type("8");
    EXPECT_EQ(field->GetText(), "7") << "ended: typing no longer reaches it";
}

}  // namespace
}  // namespace Engine::UITesting
