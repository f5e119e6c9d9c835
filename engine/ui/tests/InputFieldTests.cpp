// The single-line input: focus by a tap, typed text and Backspace while focused, the limit in
// letters, the placeholder, the caret at the end and the listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/tests/UITestSupport.h"

namespace Engine::UITesting {
namespace {

class InputFieldTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Input::InstallFrameHook();
        es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        field = MakeField("Field", {0, 0});
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    }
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
    void Tap(Vector2 p) {
        Input::QueueMouseButton(0, true, p);
        Frame();
        Input::QueueMouseButton(0, false, p);
        Frame();
    }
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
    Type("ignored");
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(field->placeholder->GameObject()->ActiveSelf());
    Tap({500, 1000});
    ASSERT_TRUE(field->IsFocused());
    Type("Ana");
    Type("\xC3\xAF");   // ï, two bytes
    EXPECT_EQ(field->GetText(), "Ana\xC3\xAF");
    EXPECT_EQ(field->textComponent->GetText(), "Ana\xC3\xAF|");
    EXPECT_FALSE(field->placeholder->GameObject()->ActiveSelf());
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->GetText(), "Ana") << "one letter, not one byte";
    EXPECT_EQ(changes, (std::vector<std::string>{"Ana", "Ana\xC3\xAF", "Ana"}));
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
    Key(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, "Ana");
    EXPECT_EQ(field->textComponent->GetText(), "Ana");
}

TEST_F(InputFieldTest, TheLimitCountsLettersAndOneFieldHasTheFocus) {
    field->characterLimit = 3;
    field->SetText("\xC4\xB0stanbul");   // İstanbul
    EXPECT_EQ(field->GetText(), "\xC4\xB0st");
    field->ActivateInputField();
    Type("x");
    EXPECT_EQ(field->GetText(), "\xC4\xB0st") << "full";
    EXPECT_EQ(changes.size(), 1u);

    InputField* other = MakeField("Other", {0, 300});
    other->ActivateInputField();
    EXPECT_FALSE(field->IsFocused());
    Type("b");
    EXPECT_EQ(other->GetText(), "b");
    EXPECT_EQ(field->GetText(), "\xC4\xB0st");
    other->GameObject()->SetActive(false);
    EXPECT_EQ(InputField::Focused(), nullptr);
}

}  // namespace
}  // namespace Engine::UITesting
