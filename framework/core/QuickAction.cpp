/*
 * Builds launcher shortcut records, finds their icons and keeps the list in the preferences store.
 * A record takes its icon from the allowed icons by name when it is constructed and by index when
 * it is loaded, because the texture itself is not serialized. The load, save and icon-writing
 * helpers are for managers derived from the base; a stored list that does not read, or an icon
 * that cannot be written, is logged.
 */
#include "framework/core/QuickAction.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/core/DeveloperData.h"
#include "framework/core/Log.h"
#include "framework/core/NativeData.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/TextHelpers.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

namespace fs = std::filesystem;
constexpr const char* QUICK_ACTION_TAG = "QUICKACTION";

// The file name comes from the intent alone, so two actions with the same intent share one icon
// file.
std::string IconPathFor(const std::string& intent) {
    return (fs::path(NativeData::PersistentDataPath()) / QuickAction::ICON_FOLDER / (intent + ".png")).string();
}

// Writes `index` only on a match, so a miss leaves the caller's value as it was. With duplicate
// names the first one wins. Each call loads the allowed icons again.
std::shared_ptr<Engine::Texture> FindAllowedIcon(const std::string& name, int& index) {
    auto icons = QuickAction::AllowedIcons();
    for (std::size_t i = 0; i < icons.size(); ++i)
        if (icons[i] && icons[i]->name == name) {
            index = static_cast<int>(i);
            return icons[i];
        }
    return nullptr;
}

}  // namespace

std::vector<std::shared_ptr<Engine::Texture>> QuickAction::AllowedIcons() {
    std::vector<std::shared_ptr<Engine::Texture>> icons;
    auto developer = DeveloperData::Instance();
    if (!developer) return icons;
    for (const auto& name : developer->QuickActionIcons) {
        // A skipped name takes no slot: if the second of three names is skipped, the third gets
        // index 1.
        if (!TextHelpers::IsPlainFileName(name)) continue;
        auto texture = Engine::Texture::LoadPng((fs::path(Engine::Application::StreamingAssetsPath()) / ICON_FOLDER / (name + ".png")).string());
        // A PNG that does not load still takes its slot, so the indexes of the icons after it do
        // not depend on it.
        if (!texture) texture = Engine::Texture::Create(1, 1);
        texture->name = name;
        icons.push_back(std::move(texture));
    }
    return icons;
}

QuickAction::QuickAction(std::string title_, std::string description_, std::string intent_, std::shared_ptr<Engine::Texture> icon_)
    : QuickAction(std::move(title_), std::move(description_), std::move(intent_), icon_ ? icon_->name : std::string(), icon_) {}

QuickAction::QuickAction(std::string title_, std::string description_, std::string intent_, const std::string& iconName_)
    : QuickAction(std::move(title_), std::move(description_), std::move(intent_), iconName_, nullptr) {}

// Id copies the intent before `intent` moves from it. This relies on Id being declared first in
// the struct, since members are initialized in declaration order.
QuickAction::QuickAction(std::string title_, std::string description_, std::string intent_, const std::string& iconName_,
                         std::shared_ptr<Engine::Texture> given)
    : Id(intent_), title(std::move(title_)), description(std::move(description_)), intent(std::move(intent_)), iconName(iconName_) {
    icon = FindAllowedIcon(iconName, iconIndex);
    // The caller's texture is used only when its name is on the list; iconIndex still points at
    // the listed icon, which is the one a later load brings back.
    if (icon && given) icon = std::move(given);
    if (!icon) {
        Log::Error(QUICK_ACTION_TAG, "Error creating action with icon: " + iconName +
                                         ". Icon must be from DeveloperData.Instance.QuickActionIcons list.");
        icon = Engine::Texture::Create(1, 1);
        icon->name = iconName;
    }
    iconPath = IconPathFor(intent);
}

void QuickAction::ReadTexture() {
    if (icon) return;
    auto icons = AllowedIcons();
    // An index outside the current list leaves the icon null, which WriteIcon would log.
    if (iconIndex >= 0 && static_cast<std::size_t>(iconIndex) < icons.size()) icon = icons[iconIndex];
}

void QuickAction::RemoveIcon() const {
    std::error_code ec;
    if (!iconPath.empty() && fs::exists(iconPath, ec)) fs::remove(iconPath, ec);
}

void BaseQuickActionManager::WriteIcon(const QuickAction& quickAction) {
    std::error_code ec;
    // A failure to make the folder is not checked here; it shows as a failed write below.
    fs::create_directories(fs::path(quickAction.iconPath).parent_path(), ec);
    if (!quickAction.icon || !Engine::Texture::WriteFile(quickAction.iconPath, quickAction.icon->EncodePng()))
        Log::Error(QUICK_ACTION_TAG, "Could not write the icon of " + quickAction.Id);
}

void BaseQuickActionManager::LoadQuickActions() {
    // The default is an empty JSON object, so a first run gives an empty map.
    const std::string text = Engine::PlayerPrefs::GetString(ACTIONS_KEY, "{}");
    try {
        quickActions = OstrelJson::Deserialize<std::map<std::string, QuickAction>>(std::string_view(text));
    } catch (const std::exception& e) {
        Log::Error(QUICK_ACTION_TAG, std::string("The stored quick actions do not read: ") + e.what());
        // When Deserialize throws, the assignment never happens and an earlier list would stay in
        // memory. The stored text is left alone until the next save.
        quickActions.clear();
    }
    for (auto& [id, action] : quickActions) action.ReadTexture();
}

void BaseQuickActionManager::SaveQuickActions() const {
    Engine::PlayerPrefs::SetString(ACTIONS_KEY, OstrelJson::Serialize(quickActions));
}

// Does not load the stored list, so quickActions stays as it was.
void QuickActionManagerPlaceholder::Init() { Engine::Debug::Log("QuickActionManagerPlaceholder Init"); }

}  // namespace Quenor::Ostrel

// Type descriptions of QuickAction.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(QuickAction, "Quenor.Ostrel.QuickAction") {
    t.Mark(JsonSerializable{});
    LEXORA_FIELD(Id); LEXORA_FIELD(title); LEXORA_FIELD(description); LEXORA_FIELD(intent);
    LEXORA_FIELD(iconPath); LEXORA_FIELD(iconName); LEXORA_FIELD(iconIndex);
}
LEXORA_TYPE(BaseQuickActionManager, "Quenor.Ostrel.Core.BaseQuickActionManager") { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(QuickActionManagerPlaceholder, "Quenor.Ostrel.Core.QuickActionManagerPlaceholder") {
    t.Module("Quenor.Ostrel").Base<BaseQuickActionManager>();
}
}  // namespace Quenor::Ostrel
