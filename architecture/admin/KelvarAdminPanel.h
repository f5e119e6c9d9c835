// The library's admin screen, built only from the admin registries: a root list of folders, a folder
// page of fields (text, on/off, enumeration, list) and method buttons with sub-folder buttons, and a bar
// of three pin slots (PinnedAdminValues) that keeps chosen fields and buttons usable in every folder.
// A long press (over 0.75 s) on a method button, or a tap on a field's label, pins or unpins it.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "architecture/Admin.h"
#include "architecture/Delegate.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
class Dropdown;
class GridLayoutGroup;
class HorizontalLayoutGroup;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace Engine

namespace Quenor::Kelvar {

// A tap target with guarded press, release and click events.
class AdminClickable : public Engine::Component,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler,
                       public Engine::IPointerClickHandler {
public:
    Engine::UIEvent<> onDown, onUp, onClick;
    Engine::Image* image = nullptr;   // the button's face (null on a label)
    Engine::Text* label = nullptr;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnPointerClick(Engine::PointerEventData& e) override;
};

// Colours the two buttons of an on/off field by the value; both stay clickable.
class AdminBoolMultiselect {
public:
    static Engine::Color HighlightedColor() { return {0.9f, 0.9f, 0.9f, 1}; }
    static Engine::Color DisabledColor() { return {0.5f, 0.5f, 0.5f, 1}; }
    AdminClickable* trueButton = nullptr;
    AdminClickable* falseButton = nullptr;
    AdminBoolMultiselect(AdminClickable* t, AdminClickable* f) : trueButton(t), falseButton(f) {}
    AdminBoolMultiselect(AdminClickable* t, AdminClickable* f, bool value) : AdminBoolMultiselect(t, f) { SetButtons(value); }
    void TrueButtonAction();
    void FalseButtonAction();
    void SetButtons(bool value) { value ? TrueButtonAction() : FalseButtonAction(); }
};

enum class AdminFieldKind { Text, Bool, Enum, List };

// The kind of field a value gets: choices make a list, then a boolean, an enumeration, else text.
AdminFieldKind AdminFieldKindOf(AdminMember member);

// One field object as the panel and the pins build it: the label button first, then its control.
struct AdminField {
    Engine::GameObject* object = nullptr;
    AdminClickable* labelButton = nullptr;
    Engine::InputField* input = nullptr;
    Engine::Dropdown* dropdown = nullptr;
    AdminClickable* trueButton = nullptr;
    AdminClickable* falseButton = nullptr;
    AdminFieldKind kind = AdminFieldKind::Text;
    // Shows a value text in the control.
    void Show(const std::string& text) const;
};

// The panel's building blocks (the scene's templates).
struct KelvarAdminLook {
    static Engine::Color Ink() { return {0.95f, 0.96f, 0.97f, 1}; }
    static Engine::Color FieldBack() { return {0.06f, 0.07f, 0.08f, 1}; }
    static Engine::Color RowBack() { return {0.2f, 0.21f, 0.25f, 1}; }
    static Engine::Color FolderButton() { return {0.27f, 0.33f, 0.45f, 1}; }
    static Engine::Color SlotBack() { return {0.11f, 0.12f, 0.14f, 1}; }
    // A field object of `size` under `parent` with the label `name` and the control for `kind`.
    static AdminField BuildField(Engine::GameObject* parent, const std::string& name, AdminFieldKind kind, Engine::Vector2 size);
    // A button with a label (a root-folder, sub-folder, method or pinned button).
    static AdminClickable* BuildButton(Engine::GameObject* parent, const std::string& name, const std::string& label,
                                       Engine::Color face, Engine::Color ink);
};

class PinnedAdminValues : public Engine::Component {
public:
    Engine::HorizontalLayoutGroup* _pinnedFields = nullptr;
    std::map<AdminPinPosition, Engine::GameObject*> _pinnedFieldObjects;
    std::array<std::string, 3> _pinnedPaths;
    std::array<Engine::GameObject*, 3> _pinnedFieldCopies{};
    float _pinnedFieldWidth = 0;

    static PinnedAdminValues* Instance() { return _Instance; }
    static std::vector<std::string> PinnedPaths();
    static bool AddPinnedField(AdminMember member, const std::string& path, AdminPinPosition position);
    static void RemovePinnedField(const std::string& path);
    static bool AddPinnedButton(const std::string& path, AdminPinPosition position);
    static void RemovePinnedButton(const std::string& path);
    static void RefreshPinnedFields();
    static void RecheckAndUpdateFields(const std::string& changedPath);
    static AdminPinPosition GetFirstFreePosition();

    void Awake() override;
    void OnDestroy() override;

private:
    static void ClearSlot(const std::string& path);
    std::array<AdminField, 3> _copies{};
    static inline PinnedAdminValues* _Instance = nullptr;
};

class KelvarAdminPanel : public Engine::Component {
public:
    static constexpr float HoldThreshold = 0.75f;
    static Engine::Color NormalTextColor() { return {0.62f, 0.62f, 0.62f, 1}; }
    static Engine::Color HighlightedTextColor() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static Engine::Color NormalButtonTextColor() { return {0.75f, 0.75f, 0.75f, 1}; }
    static Engine::Color HighlightedButtonTextColor() { return {0, 0, 0, 1}; }
    static Engine::Color NormalButtonColor() { return {0.17f, 0.22f, 1, 1}; }
    static Engine::Color HighlightedButtonColor() { return {1, 0.92156863f, 0.015686275f, 1}; }

    Engine::GameObject* _inputScrollView = nullptr;
    Engine::RectTransform* _inputPanel = nullptr;
    Engine::GridLayoutGroup* _inputGridLayoutGroup = nullptr;
    Engine::GridLayoutGroup* _methodGridLayoutGroup = nullptr;
    Engine::ScrollRect* _buttonScrollRect = nullptr;
    Engine::GridLayoutGroup* _buttonGridLayoutGroup = nullptr;
    Engine::GameObject* _buttonPanel = nullptr;
    AdminClickable* _backButton = nullptr;
    Engine::Text* _title = nullptr;

    const std::string& SelectedPath() const { return _selectedPath; }
    // The live control of each field of the open folder, by name.
    const std::map<std::string, AdminField>& Fields() const { return _fields; }

    void ConstructKelvarAdminPanel();
    void NavigateToPath(const std::string& path);
    void ShowInputFields(const std::string& path);
    void ShowButtons();
    void RefreshFieldValues(const std::string& path, std::optional<AdminMember> skip);
    void ClearInputFields();
    void HandleContextChange(Context* context);

    static std::string GetRootPath(const std::string& path);
    static std::string GetParentPath(const std::string& path);
    static std::vector<std::string> GetInputFieldNames(const std::string& path);
    static std::vector<std::string> GetMethodsWithAdminMethodAttribute(const std::string& path);
    static std::vector<std::string> GetChildDirectories(const std::string& path);
    static std::optional<AdminMember> GetFieldMemberFromPath(const std::string& path);

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void AddButton(const std::string& name);
    void AddMethodButton(const std::string& path);
    void AddDirectoryButton(const std::string& path);
    void AddField(const std::string& name, AdminMember member);
    void AddButtonToText(AdminField& field, const std::string& name, AdminMember member);
    void TextButtonClicked(AdminField& field, const std::string& path, AdminMember member);
    void SetButtonColor(AdminClickable* button, bool highlighted);
    void OnMethodPointerDown();
    void OnMethodPointerUp();
    void LayOut();

    std::string _selectedPath;
    std::map<std::string, AdminField> _fields;
    bool _isButtonHeldTooLong = false;
    double _buttonDownTime = 0;
    bool _started = false;
    Callback<Context*> _contextListener;
};

// Hides the library tab's button while both registries are empty; every context change also closes
// an open library page.
class AdminEmptyChecker : public Engine::Component {
public:
    static Engine::Color InactiveColor() { return {0.51f, 0.506f, 0.514f, 1}; }
    Engine::GameObject* _mainPanel = nullptr;
    Engine::GameObject* _kvPanel = nullptr;
    Engine::Image* _kvButton = nullptr;

    void Start() override;
    void OnDestroy() override;
    void CheckAndDisableButtonIfEmpty();

private:
    Callback<Context*> _listener;
    bool _subscribed = false;
};

namespace KelvarAdminTemplates {
inline constexpr const char* PANEL = "KelvarAdminPanel";
// Registers the panel's template (its root holds the panel, the pin bar and the two pages).
void Register();
}  // namespace KelvarAdminTemplates

LEXORA_DECLARE_TYPE(Quenor::Kelvar::AdminClickable);
LEXORA_DECLARE_TYPE(Quenor::Kelvar::PinnedAdminValues);
LEXORA_DECLARE_TYPE(Quenor::Kelvar::KelvarAdminPanel);
LEXORA_DECLARE_TYPE(Quenor::Kelvar::AdminEmptyChecker);

}  // namespace Quenor::Kelvar
