// The only code that switches between "LanguageSelection", "MainMenu" and "Gameplay": music, input
// blocking and game mode for the switch, and the scene's stream once the new scene has loaded.
#pragma once

#include <memory>

#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "game/core/level/LevelModel.h"
#include "game/core/services/ISceneManager.h"

class MenuStartStream;

class GameSceneManager : public ISceneManager, public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
public:
    static constexpr const char* MAIN_MENU = "MainMenu";
    static constexpr const char* GAMEPLAY = "Gameplay";
    static constexpr const char* LANGUAGE_SELECTION = "LanguageSelection";

    ~GameSceneManager() override;
    void Initialize() override;
    void Dismiss() override;

    void LoadGameplay() override;
    void LoadMenu(bool isDaily) override;
    void LoadMenuFromAdminPanel() override;
    void LoadLanguageSelection() override;
    void LoadDailyPuzzle() override;
    void LoadGameplayWithMode(GameMode mode);
    static bool IsLoadedScene(const std::string& name);

    void ProcessMenuPopupQueue(MenuStartStream& stream);
    // The level start of the gameplay scene that has just loaded; a scene opened by name (no load
    // pending here) asks for it itself.
    void StartGameplayLevel();
    bool GameplayLoadPending() const { return _gameplayListener >= 0; }

private:
    void SubscribeGameplayLoaded();
    void SubscribeMenuLoaded();
    void OnGameplaySceneLoaded();
    void OnMenuSceneLoaded();
    template <class T> std::shared_ptr<T> Get() const;

    std::shared_ptr<MenuStartStream> _stream;
    std::shared_ptr<MenuStartStream> _played;
    bool _isDaily = false;
    int _gameplayListener = -1;
    int _menuListener = -1;
    bool _following = false;
};

LEXORA_DECLARE_TYPE(GameSceneManager);
