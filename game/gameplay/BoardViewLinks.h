#pragma once

class BoardRendererAnimator;
class BoardView;
class GameplayHint;
class HUDView;

// The views the hints and the submit animators draw on, handed over by the board view once it is built.
struct BoardViewLinks {
    BoardRendererAnimator* animator = nullptr;
    BoardView* boardView = nullptr;
    GameplayHint* hintStrip = nullptr;
    HUDView* hudView = nullptr;
};
