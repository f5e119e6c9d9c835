// The window half of the end-to-end player: its input goes through SDL's own event queue, as a
// player's mouse does, and is read back by the window backend's frame poll.
#include "app/tests/EndToEndSupport.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "framework/user/UserData.h"
#include "game/core/data/PersistentDataService.h"

namespace Lexora::EndToEnd {

namespace {

// The window whose GL context is current, else the one with ID 1, the first ID SDL gives out in a
// process. The result is null when there is neither.
SDL_Window* GameWindow() {
    if (SDL_Window* w = SDL_GL_GetCurrentWindow()) return w;
    return SDL_GetWindowFromID(1);
}

// Screen pixels (bottom-left origin) to the window's coordinates (top-left origin).
void ToWindow(Engine::Vector2 at, int& x, int& y) {
    SDL_Window* window = GameWindow();
    int winW = 1, winH = 1, pixW = 1, pixH = 1;
    SDL_GetWindowSize(window, &winW, &winH);
    SDL_GL_GetDrawableSize(window, &pixW, &pixH);
    // The drawable may have more pixels than the window has units. With a 540 x 960 window drawn
    // at 1080 x 1920, pixel (540, 1919) becomes (270, 0).
    x = static_cast<int>(at.x * winW / std::max(1, pixW));
    // Rows run from 0 to pixH - 1, so the flip subtracts 1: at scale 1 and height 960, bottom row
    // 0 becomes 959, not 960.
    y = static_cast<int>((static_cast<float>(pixH) - 1 - at.y) * winH / std::max(1, pixH));
}

}  // namespace

// Only queues the event. A frame must run before the game sees it, which is why Tap, Drag and
// Trace call Step after each one.
void Player::Pointer(Engine::PointerPhase phase, Engine::Vector2 at) {
    if (!InWindow()) {
        if (phase == Engine::PointerPhase::Move) Engine::Input::QueueMouseMove(at);
        else Engine::Input::QueueMouseButton(0, phase == Engine::PointerPhase::Down, at);
        return;
    }
    int x = 0, y = 0;
    ToWindow(at, x, y);
    // Zeroed, so a motion's xrel and yrel stay 0: only the absolute position carries the move.
    SDL_Event e{};
    if (phase == Engine::PointerPhase::Move) {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(GameWindow());
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.type = phase == Engine::PointerPhase::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(GameWindow());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = phase == Engine::PointerPhase::Down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    // SDL copies the event into its queue, so the local may go out of scope here.
    SDL_PushEvent(&e);
}

void Player::ResizeWindow(int width, int height) {
    SDL_Window* window = GameWindow();
    SDL_SetWindowSize(window, width, height);
    // The offscreen driver applies the size at once but does not always announce it.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = width;
    e.window.data2 = height;
    SDL_PushEvent(&e);
}

// The window stays open until a later frame handles the event, so the caller steps until
// QuitRequested.
void Player::CloseWindow() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(GameWindow());
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
}

::testing::AssertionResult SeedReturningPlayer(const std::filesystem::path& data, const std::string& language, int level,
                                               const std::filesystem::path& savedGames, const std::function<void()>& more) {
    return RunProcess([&] {
        Player p(data, false, savedGames);
        // Needs a data folder with no stored language, since that is what makes the loader open
        // this scene.
        ASSERT_TRUE(p.WaitForScene("LanguageSelection"));
        PersistentDataService::SetString("Language", language);
        PersistentDataService::SetInt("CurrentLevel", level);
        PersistentDataService::SetBool("IsDailyQuestSeen", true);
        // Runs after the defaults above, so it can overwrite them. It runs in the child: only what
        // reaches the disk outlives it.
        if (more) more();
        // Player's constructor installed the handler that turns this into a quit request, taken up
        // in a following frame.
        std::raise(SIGTERM);
        ASSERT_TRUE(p.StepUntil([] { return Engine::Application::QuitRequested(); }, 3));
    });
}

void SeedReturningEnglishPlayer(const std::filesystem::path& data, int level, const std::function<void()>& more) {
    ASSERT_TRUE(SeedReturningPlayer(data, "EN", level, {}, [&] {
        Quenor::Ostrel::UserData::SetProgress(level);
        if (more) more();
    }));
}

// A failed ASSERT leaves only this function, so callers check HasFatalFailure before going on.
void PlayFromTheMenu(Player& p) {
    ASSERT_TRUE(p.WaitForScene("MainMenu"));
    ASSERT_TRUE(p.TapObject("PlayButton"));
    ASSERT_TRUE(p.WaitForScene("Gameplay"));
    ASSERT_TRUE(p.WaitForInteractableBoard());
}

// Compares every pair: centres at (100, 200), (160, 200) and (100, 320) are at least 60 apart,
// giving 30. With fewer than two tiles the start value remains and the result is 5e8.
float TileRadius() {
    const auto& tiles = Player::Driver()->Tiles();
    float nearest = 1e9f;
    for (std::size_t i = 0; i < tiles.size(); ++i)
        for (std::size_t j = i + 1; j < tiles.size(); ++j)
            nearest = std::min(nearest, Engine::Vector2::Distance(Player::TileCentre(tiles[i]), Player::TileCentre(tiles[j])));
    return nearest / 2;
}

::testing::AssertionResult BoardInsideSafeArea() {
    const Engine::Rect safe = Engine::Application::SafeArea();
    const float radius = TileRadius();
    for (HexagonTileController* t : Player::Driver()->Tiles()) {
        const Engine::Vector2 c = Player::TileCentre(t);
        // Half a pixel of slack absorbs rounding: with safe.x 0 and radius 30, a centre at x 29.6
        // passes and one at 29.4 fails.
        if (c.x - radius < safe.x - 0.5f || c.x + radius > safe.x + safe.width + 0.5f || c.y - radius < safe.y - 0.5f ||
            c.y + radius > safe.y + safe.height + 0.5f)
            return ::testing::AssertionFailure() << "tile at (" << c.x << ", " << c.y << ") radius " << radius << " outside "
                                                 << safe.width << " x " << safe.height;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace Lexora::EndToEnd
