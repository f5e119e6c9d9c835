/*
 * Builds a small overlay canvas in Start and lets its number field set the target's vertical bias.
 * A tap begins an edit, Update gathers keys into the typed text, and EndEdit parses that text,
 * hands a usable number to the target and formats the target's bias for display. Show redraws the
 * field from whichever text is current, so a change to the edit state has to be followed by it.
 */
#include "game/museumkit/ScrollBiasTunerDevTool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>

#include "architecture/view/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/scroll/ForwardVerticalScroll.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/TemplateBuilders.h"
#include "engine/core/TypeRegistry.h"

using namespace TemplateBuilders;

namespace {

constexpr int SansFont = 2;

// Anchors and pivot all sit at the lower left, so `position` is the gap between the parent's lower
// left corner and this one's.
Engine::RectTransform* Corner(Engine::GameObject* go, Engine::Vector2 position, Engine::Vector2 size) {
    auto* rect = Engine::RectTransform::Ensure(go);
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

}  // namespace

// `bias` is written only on success, so a caller's value survives a bad text.
bool ScrollBiasTunerDevTool::ParseBias(const std::string& text, float& bias) {
    // Read as the invariant culture writes numbers: a point before the decimals, whatever the locale.
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    in >> std::ws >> value;
    // Tested before the trailing blanks are skipped, because that skip may itself set the fail
    // flag at the end of the text.
    if (in.fail()) return false;
    in >> std::ws;
    // The number must be the whole text: "1.5 " passes, "1.5x" does not.
    if (!in.eof() || !std::isfinite(value)) return false;
    // Low and negative numbers are raised, not refused: "-3" gives 0.1.
    bias = std::max(MinimumBias, static_cast<float>(value));
    return true;
}

std::string ScrollBiasTunerDevTool::Format(float bias) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed);
    out.precision(2);
    out << bias;
    return out.str();
}

void ScrollBiasTunerDevTool::Start() {
    // A second Start would otherwise build a second overlay.
    if (_canvas) return;
    // A root of its own, so that it draws over every page whatever canvas the tool sits under.
    _canvas = Engine::GameObject::Create(CanvasName);
    auto* canvas = _canvas->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(9999);
    auto* scaler = _canvas->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({375, 813});
    _canvas->AddComponent<Engine::GraphicRaycaster>();

    auto* panel = Engine::GameObject::Create("Panel", _canvas);
    // The sizes fit together in reference units: 124 + 88 leaves 8 of the 220 width, and 8 + 32
    // leaves 8 of the 48 height.
    Corner(panel, {16, 16}, {220, 48});
    panel->AddComponent<Engine::Image>()->SetColor(Engine::Color(0, 0, 0, 0.75f));

    auto* label = Label("Label", panel, {0, 0}, {110, 32}, 13, Engine::Color::White(), SansFont);
    Corner(label->GameObject(), {10, 8}, {110, 32});
    label->SetText("Scroll Bias:");

    _field = Engine::GameObject::Create("Field", panel);
    Corner(_field, {124, 8}, {88, 32});
    auto* face = _field->AddComponent<Engine::Image>();
    face->SetColor(Engine::Color(1, 1, 1, 0.92f));
    face->SetRaycastTarget(true);
    Clickable(face)->ButtonClickEvent += Quenor::Kelvar::Callback<>([this] { BeginEdit(); });
    _placeholder = FillLabel("Placeholder", _field, 13, Engine::Color(0, 0, 0, 0.35f), SansFont);
    _placeholder->SetText("1.00");
    _fieldText = FillLabel("Text", _field, 13, Engine::Color(0, 0, 0, 1), SansFont);
    _shown = Format(target ? target->VerticalBias() : 1.0f);
    Show();
}

void ScrollBiasTunerDevTool::BeginEdit() {
    if (_editing) return;
    _editing = true;
    _typed.clear();   // the placeholder shows until something is typed
    Show();
}

void ScrollBiasTunerDevTool::Update() {
    if (!_editing) return;
    const std::string before = _typed;
    for (char c : Engine::Input::InputString())
        if ((c >= '0' && c <= '9') || c == '.' || c == '-') _typed += c;   // a decimal-number field
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Backspace) && !_typed.empty()) _typed.pop_back();
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Return)) {
        EndEdit(_typed);
        // EndEdit has already redrawn the field.
        return;
    }
    if (_typed != before) Show();
}

void ScrollBiasTunerDevTool::EndEdit(const std::string& text) {
    _editing = false;
    float bias = 0;
    if (target && ParseBias(text, bias)) target->SetVerticalBias(bias);
    // Read back from the target, so after a refused text the field returns to the bias still in
    // force.
    _shown = Format(target ? target->VerticalBias() : 1.0f);
    Show();
}

void ScrollBiasTunerDevTool::Show() {
    const std::string text = FieldText();
    // The caret is added to the label only; the placeholder is judged by the bare text and so
    // stays up beside the caret until a key is typed.
    if (_fieldText) _fieldText->SetText(_editing ? text + "|" : text);
    if (_placeholder) _placeholder->GameObject()->SetActive(text.empty());
}

void ScrollBiasTunerDevTool::OnDestroy() {
    // The canvas is a root of its own and would outlive the tool's object if it were not destroyed
    // here.
    if (_canvas) Engine::Destroy(_canvas);
    _canvas = nullptr;
}

// Type descriptions of ScrollBiasTunerDevTool.h.
LEXORA_TYPE(ScrollBiasTunerDevTool, "ScrollBiasTunerDevTool") { t.Module("Game").Base<Engine::Component>(); }
