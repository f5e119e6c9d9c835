// A drop-down choice: a tap opens a scrolled list of the options under the control (over everything
// else, with a blocker behind it that closes the list), a tap on a row chooses it. The chosen index is
// -1 while nothing is chosen. Rows of options that are not selectable (section titles) show but
// cannot be chosen. The change listeners are guarded: a failing one is logged and the frame goes on.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

class Text;
class Dropdown;

// One row of the open list.
class DropdownItem : public Selectable, public IPointerClickHandler {
public:
    int index = -1;
    Text* text = nullptr;
    Dropdown* owner = nullptr;
    void OnPointerClick(PointerEventData& e) override;
};

// The full-screen catcher behind the open list: a tap anywhere else closes it.
class DropdownBlocker : public Component, public IPointerClickHandler {
public:
    Dropdown* owner = nullptr;
    void OnPointerClick(PointerEventData& e) override;
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        bool selectable = true;
    };

    // Shows the chosen option's text (empty while none).
    Text* captionText = nullptr;
    // The look of the open list.
    float itemHeight = 64;
    float maxListHeight = 640;
    float itemFontSize = 30;
    Color listColor{0.15f, 0.16f, 0.19f, 1};
    Color itemColor{0.93f, 0.94f, 0.96f, 1};
    Color titleColor{0.55f, 0.75f, 1, 1};
    Color chosenColor{0.27f, 0.33f, 0.45f, 1};

    const std::vector<OptionData>& Options() const { return _options; }
    // Replace the options; the chosen index stays when it still names an option, else becomes -1.
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    int Value() const { return _value; }
    // Clamped to -1 .. the last option; the listeners hear of a change.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // The chosen option's text, empty while none.
    std::string SelectedText() const;
    UIEvent<int>& OnValueChanged() { return _onValueChanged; }
    // Called when the list has opened (its rows exist).
    UIEvent<>& OnShow() { return _onShow; }

    void Show();
    void Hide();
    bool IsExpanded() const { return _list != nullptr; }
    // The open list's rows in option order (empty while closed).
    const std::vector<DropdownItem*>& ListItems() const { return _items; }
    void RefreshShownValue();

    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override;
    void OnDestroy() override;
    void Choose(int index);

private:
    void Set(int index, bool notify);
    std::vector<OptionData> _options;
    int _value = -1;
    UIEvent<int> _onValueChanged;
    UIEvent<> _onShow;
    Engine::GameObject* _list = nullptr;
    Engine::GameObject* _blocker = nullptr;
    std::vector<DropdownItem*> _items;
};

LEXORA_DECLARE_TYPE(DropdownItem);
LEXORA_DECLARE_TYPE(DropdownBlocker);
LEXORA_DECLARE_TYPE(Dropdown);

}  // namespace Engine
