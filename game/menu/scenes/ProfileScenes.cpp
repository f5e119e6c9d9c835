/*
 * Opens the profile panel, or one of its two edit popups, over the main menu. The panel's opener
 * writes the profile flags and sample statistics to the stored data first, then presses the
 * navigation bar's button through its controller; for a first opening it also saves the name. The
 * popup opener does not go through the panel: it creates the popup from its template. Both wait
 * for the navigation bar.
 */
#include "game/menu/scenes/ProfileScenes.h"

#include <memory>

#include "architecture/Context.h"
#include "architecture/RootContextCreator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/economy/PlayerInventory.h"
#include "game/menu/MainMenuInstallers.h"
#include "game/menu/MenuControllers.h"
#include "game/profile/AvatarData.h"
#include "game/profile/ProfilePanel.h"
#include "game/profile/ProfilePopups.h"
#include "game/profile/ProfileTemplates.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;

namespace {

void BuildProfileScene(bool firstOpening) {
    MainMenuScene::Build();
    Engine::GameObject::Create("ProfileSceneOpener")->AddComponent<ProfileSceneOpener>()->firstOpening = firstOpening;
}

// Looks in the menu's own context first and then in its direct children, no deeper. Returns null
// when there is no menu or when neither level has the type.
template <class T> std::shared_ptr<T> InMenuChild() {
    K::Context* menu = K::SceneContextCreator::sceneContext();
    if (!menu) return nullptr;
    if (auto here = menu->Resolve<T>(nullptr, K::ServiceType::DEFAULT_ID, false)) return here;
    for (K::Context* child : menu->ChildContexts())
        if (auto found = child->Resolve<T>(nullptr, K::ServiceType::DEFAULT_ID, false)) return found;
    return nullptr;
}

// A player of some weeks, unless he has played already.
void SampleStatistics() {
    // Zero counts as not played, and each key is judged alone: a stored 5 stays 5, while a 0 next
    // to it gets its sample value.
    const std::pair<const char*, int> stats[] = {{"MaxLevelInOneDayCount", 18}, {"TotalLaunchedDayCount", 23}, {"ClaimedPaintingCount", 7},
                                                 {"TotalWordCount", 1240},     {"MuseumTourCount", 4},        {"TotalCollectedStatueCount", 2}};
    for (const auto& [key, value] : stats)
        if (PersistentDataService::GetInt(key) == 0) PersistentDataService::SetInt(key, value);
}

}  // namespace

void ProfileScene::Build() { BuildProfileScene(false); }
void ProfileAvatarScene::Build() { BuildProfileScene(true); }

void NameEditPopupScene::Build() {
    MainMenuScene::Build();
    Engine::GameObject::Create("ProfilePopupSceneOpener")->AddComponent<ProfilePopupSceneOpener>();
}

void AvatarEditPopupScene::Build() {
    MainMenuScene::Build();
    // The popup opener shows the name popup unless this flag is set, so the name scene leaves it
    // at its default.
    Engine::GameObject::Create("ProfilePopupSceneOpener")->AddComponent<ProfilePopupSceneOpener>()->avatarPopup = true;
}

namespace {

// Shared by both openers, so the panel and the popups wait for the same condition.
bool NavigationBarUp(K::Context& project) {
    auto helper = project.Resolve<AnimationComponentHelper>(nullptr, K::ServiceType::DEFAULT_ID, false);
    return helper && helper->navigationBarView;
}

}  // namespace

bool ProfileSceneOpener::Ready(K::Context& project) { return NavigationBarUp(project); }

bool ProfilePopupSceneOpener::Ready(K::Context& project) { return NavigationBarUp(project); }

// The context is not used, since the popup comes from a template. Initialize runs before Show in
// both branches, so the popup has its content when it appears.
void ProfilePopupSceneOpener::Open(K::Context&) {
    if (avatarPopup) {
        auto* popup = Engine::Templates::Instantiate(ProfileTemplates::AvatarPopup)->GetComponent<AvatarEditPopup>();
        popup->Initialize(*AvatarList::Load());
        popup->Show();
        return;
    }
    auto* popup = Engine::Templates::Instantiate(ProfileTemplates::NamePopup)->GetComponent<NameEditPopup>();
    popup->Initialize();
    popup->Show();
}

void ProfileSceneOpener::Open(K::Context&) {
    PlayerProfile profile;
    // The stored profile is read first and written back whole, so that only the two flags below
    // change.
    PersistentDataService::GetSerializableObject(PlayerProfile::Key, profile, PlayerProfile::Domain);
    // A first opening marks both the name and the avatar as not yet edited; the plain profile
    // marks both as edited. They are stored before the button is pressed, so the panel it opens
    // can read them.
    profile.isEditedUsername = !firstOpening;
    profile.isEditedAvatar = !firstOpening;
    PersistentDataService::SetSerializableObject(PlayerProfile::Key, profile, PlayerProfile::Domain);
    SampleStatistics();
    // As the navigation bar's profile button opens it.
    if (auto bar = InMenuChild<NavigationBarViewController>()) bar->OnProfileButtonClicked();
    // The plain profile ends with the panel open; only a first opening goes on to the next step.
    if (!firstOpening) return;
    // The name kept as it is: the save goes on to the avatars.
    if (auto panel = InMenuChild<ProfilePanelViewController>()) panel->SaveName();
}

// Type descriptions of ProfileScenes.h.
LEXORA_TYPE(ProfileSceneOpener, "ProfileSceneOpener") { t.Base<MenuSceneOpener>(); }
LEXORA_TYPE(ProfilePopupSceneOpener, "ProfilePopupSceneOpener") { t.Base<MenuSceneOpener>(); }
