/*
 * Collects the engine's log into a bounded list and shows its latest lines in a panel filtered by
 * tab. Launch() creates one root object with the component, a log capture and a hidden panel, and
 * the static functions find that console again through a shared weak reference. Each Update()
 * drains the capture into the list, and Refresh() turns the list into text when the panel is
 * showing. Closing hides the panel but leaves the root active, so collecting goes on.
 */
#include "framework/admin/DeveloperConsole.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/admin/AdminUi.h"
#include "framework/core/UIElements.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

// A weak reference does not keep the console alive. Once the object is gone the lock in Instance()
// fails, and Launch() can build a new one.
std::weak_ptr<Engine::GameObject>& Console() {
    static std::weak_ptr<Engine::GameObject> console;
    return console;
}

// The order must match the values of Tab, because Build() casts the index of a name straight to a
// tab.
const char* TabNames[] = {"ALL", "WARNINGS", "ERRORS"};

// Exceptions count as errors. A log type that is neither a warning, an error nor an exception
// appears only under ALL.
bool Shown(Engine::LogType type, DeveloperConsole::Tab tab) {
    switch (tab) {
        case DeveloperConsole::Tab::Warnings: return type == Engine::LogType::Warning;
        case DeveloperConsole::Tab::Errors: return type == Engine::LogType::Error || type == Engine::LogType::Exception;
        default: return true;
    }
}

void Build(Engine::GameObject* root, DeveloperConsole* console) {
    using Engine::Vector2;
    AdminUi::Fill(root);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(1001);
    root->AddComponent<Engine::GraphicRaycaster>();

    Engine::Image* back = AdminUi::Panel(root, "Panel", Engine::Color(0.03f, 0.04f, 0.05f, 1));
    back->SetRaycastTarget(true);
    console->panel = back->GameObject();
    AdminUi::Label(console->panel, "Title", "CONSOLE", {30, 50}, {400, 80}, 40, AdminUi::Accent())->SetBold(true);
    // The tabs start at x 30, 280 and 530 and are 230 wide, which leaves gaps of 20 and ends the
    // row at 760, before the close button at 850.
    for (int i = 0; i < 3; ++i) {
        auto* tab = AdminUi::Button(console->panel, std::string("Tab") + TabNames[i], TabNames[i], {30.0f + 250.0f * static_cast<float>(i), 150},
                                    {230, 80});
        console->tabButtons[i] = tab->image;
        tab->onClick.AddListener([console, i] { console->SetTab(static_cast<DeveloperConsole::Tab>(i)); });
    }
    auto* close = AdminUi::Button(console->panel, "Close", "CLOSE", {850, 150}, {200, 80});
    close->onClick.AddListener([] { DeveloperConsole::Close(); });
    auto* linesObject = Engine::GameObject::Create("Lines", console->panel);
    AdminUi::Fill(linesObject, 30, 260, 30, 40);
    console->lines = linesObject->AddComponent<Engine::Text>();
    console->lines->SetFontSize(24);
    console->lines->SetColor(AdminUi::Ink());
    // Bottom alignment keeps the newest line, which comes last in the text, at the lower edge.
    console->lines->SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Bottom);
    // Log messages may contain markup characters; with rich text off they are shown as written.
    console->lines->SetRichText(false);
    console->lines->SetEnableWordWrapping(true);
    console->lines->SetOverflowMode(Engine::TextOverflowMode::Truncate);
    console->lines->SetRaycastTarget(false);
    // Only the panel is switched off. The component sits on the root, which stays active to keep
    // collecting.
    console->panel->SetActive(false);
}

}  // namespace

void DeveloperConsole::Launch() {
    if (Instance()) return;
    Engine::GameObject* root = Engine::GameObject::Create("DeveloperConsole", UIElements::CanvasTransform());
    Console() = Engine::WeakOf(root);
    auto* console = root->AddComponent<DeveloperConsole>();
    console->_capture = std::make_unique<Engine::Debug::Capture>(true);   // the log still reaches the terminal
    Build(root, console);
    // Gives the tab buttons their first colours, with ALL marked as the current one.
    console->Refresh();
}

// The lock can still succeed for an object the engine has already destroyed, hence the extra
// IsAlive check.
DeveloperConsole* DeveloperConsole::Instance() {
    auto go = Console().lock();
    return go && Engine::IsAlive(go.get()) ? go->GetComponent<DeveloperConsole>() : nullptr;
}

bool DeveloperConsole::IsStarted() { return Instance() != nullptr; }

void DeveloperConsole::Open() {
    Launch();
    DeveloperConsole* console = Instance();
    if (!console) return;
    console->GameObject()->SetAsLastSibling();
    console->panel->SetActive(true);
    // Collecting before the refresh lets the panel open with the lines logged since the last
    // Update().
    console->Collect();
    console->Refresh();
}

void DeveloperConsole::Close() {
    if (DeveloperConsole* console = Instance()) console->panel->SetActive(false);
}

bool DeveloperConsole::IsOpen() {
    DeveloperConsole* console = Instance();
    return console && console->panel->ActiveSelf();
}

void DeveloperConsole::SetTab(Tab tab) {
    _tab = tab;
    Refresh();
    onTabChanged.Invoke(static_cast<int>(tab));
}

// Walks back from the newest line until 34 matching ones are found, and push_front restores the
// time order. Lines of other types do not use up the limit, so the ERRORS tab reaches further back
// than the last 34 entries. The pointers refer into _lines, which must not change while the text
// is built.
std::string DeveloperConsole::ShownText() const {
    std::deque<const Line*> shown;
    for (auto it = _lines.rbegin(); it != _lines.rend() && shown.size() < SHOWN_LINES; ++it)
        if (Shown(it->type, _tab)) shown.push_front(&*it);
    std::string text;
    for (const Line* line : shown) {
        if (!text.empty()) text += '\n';
        text += line->text;
    }
    return text;
}

bool DeveloperConsole::Collect() {
    if (!_capture) return false;
    const auto captured = _capture->Lines();
    for (auto& line : captured) {
        // One screen line per log line: the first line of a long report.
        std::string text = line.text.substr(0, line.text.find('\n'));
        _lines.push_back({line.type, std::move(text)});
        // Drops the oldest entry as soon as a 401st arrives, so the list never stays above
        // KEPT_LINES.
        if (_lines.size() > KEPT_LINES) _lines.pop_front();
    }
    _capture->Clear();
    return !captured.empty();
}

void DeveloperConsole::Refresh() {
    for (int i = 0; i < 3; ++i)
        if (tabButtons[i]) tabButtons[i]->SetColor(i == static_cast<int>(_tab) ? AdminUi::Accent() : AdminUi::ButtonGrey());
    if (lines) lines->SetText(ShownText());
}

void DeveloperConsole::Update() {
    // Collect() has to come first in the condition: behind the panel checks it would be skipped
    // while the panel is hidden.
    if (Collect() && panel && panel->ActiveSelf()) Refresh();
}

// Ends this console's capture; a later Collect() would find none and return false.
void DeveloperConsole::OnDestroy() { _capture.reset(); }

}  // namespace Quenor::Ostrel

// Type descriptions of DeveloperConsole.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(Quenor::Ostrel::DeveloperConsole, "Quenor.Ostrel.DeveloperConsole") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel
