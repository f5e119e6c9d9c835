// A thin immediate-mode debug UI over engine/ui, for developer overlays: every frame the owner's pass
// calls the drawing operations in order (boxes, areas, a vertical scroll view, rows, labels, buttons,
// spaces); each reuses a pooled object by its place in the pass, so nothing is kept between passes but
// the pool. A button answers true in the pass after a tap on it. Rectangles are screen pixels with y
// going down from the top, as immediate-mode debug UIs have them; labels take rich-text tags.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeDeclare.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace Engine

class ImmediateGui : public Engine::Component {
public:
    struct Style {
        float fontSize = 22;
        bool bold = false;
        bool button = false;
    };
    static constexpr int SortingOrder = 32000;

    // The pass, run once a frame after the updates.
    std::function<void()> onGui;

    void Awake() override;
    void LateUpdate() override;
    // Runs one pass now (tests: a pass without waiting for the frame's end).
    void RunPass();

    void Box(Engine::Rect rect);
    void BeginArea(Engine::Rect rect);
    void EndArea();
    // The scroll position the player left the view at (content offset, y down).
    Engine::Vector2 BeginScrollView(Engine::Vector2 scroll);
    void EndScrollView();
    void BeginHorizontal();
    void EndHorizontal();
    void Space(float pixels);
    void Label(const std::string& text, const Style& style);
    bool Button(const std::string& text, const Style& style);

    // The objects the last pass showed, in pass order (tests and screenshots find their texts here).
    struct Shown {
        Engine::GameObject* object;
        std::string text;
        bool button;
    };
    std::vector<Shown> ShownElements() const;
    // The first shown button with exactly this text; null when none.
    Engine::GameObject* FindButton(const std::string& text) const;

private:
    struct Element {
        Engine::GameObject* object = nullptr;
        Engine::Image* image = nullptr;
        Engine::Text* text = nullptr;
        bool button = false;
    };
    struct RowItem {
        int element;
        float height;
        float fixedWidth;   // a space: its width; an element: -1 (shares what is left)
    };
    Element& Next(bool button, Engine::GameObject* parent);
    void Put(int element, float x, float y, float width, float height);
    void Advance(float height);

    Engine::GameObject* _root = nullptr;
    Engine::GameObject* _viewport = nullptr;
    Engine::GameObject* _content = nullptr;
    Engine::ScrollRect* _scrollRect = nullptr;
    std::vector<Element> _pool;
    std::set<int> _clicked;
    int _used = 0;
    // The pass's layout: the area, the cursor, the open row.
    Engine::Rect _area;
    float _cursor = 0;
    bool _inScroll = false, _inRow = false;
    std::vector<RowItem> _row;
    bool _scrollUsed = false;

    friend class ImmediateGuiClick;
};

// Marks a tap on a pooled button for the next pass.
class ImmediateGuiClick : public Engine::Component, public Engine::IPointerClickHandler {
public:
    ImmediateGui* gui = nullptr;
    int index = 0;
    void OnPointerClick(Engine::PointerEventData& e) override;
};

LEXORA_DECLARE_TYPE(ImmediateGui);
LEXORA_DECLARE_TYPE(ImmediateGuiClick);
