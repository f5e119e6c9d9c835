// Launcher shortcuts: one shortcut's record and the platform family that publishes them. The list
// is kept in the preferences store under ACTIONS_KEY as the serializer's JSON; icons are PNG files
// in the persistent-data folder's ICON_FOLDER, one per intent.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "engine/render/RenderTypes.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Quenor::Ostrel {

struct QuickAction {
    static constexpr const char* ICON_FOLDER = "ostrel_icons";

    std::string Id;   // always the intent
    std::string title;
    std::string description;
    std::string intent;   // what comes back when the shortcut is chosen
    std::shared_ptr<Engine::Texture> icon;   // not stored: ReadTexture finds it again
    std::string iconPath;
    std::string iconName;
    int iconIndex = 0;

    QuickAction() = default;
    // The icon must be one of DeveloperData::QuickActionIcons (matched by name); another is logged
    // and replaced by a 1x1 texture of that name.
    QuickAction(std::string title, std::string description, std::string intent, std::shared_ptr<Engine::Texture> icon);
    QuickAction(std::string title, std::string description, std::string intent, const std::string& iconName);

    // Gives an action without a texture the allowed icon at iconIndex.
    void ReadTexture();
    // Deletes the icon file when it exists.
    void RemoveIcon() const;

    // The allowed icons: each name of DeveloperData::QuickActionIcons read as "<name>.png" from
    // the streaming-assets folder's ICON_FOLDER (a name that is not a plain file name is skipped).
    static std::vector<std::shared_ptr<Engine::Texture>> AllowedIcons();

private:
    // The allowed icon of that name (the given texture when there is one), else the stand-in.
    QuickAction(std::string title, std::string description, std::string intent, const std::string& iconName,
                std::shared_ptr<Engine::Texture> given);
};

class BaseQuickActionManager {
public:
    static constexpr const char* ACTIONS_KEY = "DEZ.QuickActions";

    virtual ~BaseQuickActionManager() = default;
    virtual void Init() = 0;
    virtual void AddQuickAction(const QuickAction& quickAction) = 0;
    virtual void UpdateQuickAction(const QuickAction& quickAction) = 0;
    virtual void RemoveQuickAction(const std::string& id) = 0;
    virtual void RemoveAllQuickActions() = 0;

    std::map<std::string, QuickAction> quickActions;
    static inline std::optional<std::string> LastIntent;
    static inline ListenerDelegate<const std::string&> OnQuickActionReceived;

protected:
    // Writes the icon's PNG to the action's icon path, making the folder when missing.
    static void WriteIcon(const QuickAction& quickAction);
    void LoadQuickActions();
    void SaveQuickActions() const;
};

class QuickActionManagerPlaceholder : public BaseQuickActionManager {
public:
    void Init() override;
    void AddQuickAction(const QuickAction&) override {}
    void UpdateQuickAction(const QuickAction&) override {}
    void RemoveQuickAction(const std::string&) override {}
    void RemoveAllQuickActions() override {}
};

LEXORA_DECLARE_TYPE(QuickAction);
LEXORA_DECLARE_TYPE(BaseQuickActionManager);
LEXORA_DECLARE_TYPE(QuickActionManagerPlaceholder);

}  // namespace Quenor::Ostrel
