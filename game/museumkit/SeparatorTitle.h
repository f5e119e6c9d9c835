// The animated title line above an exhibit's texts (text between two lines and two icons), and the
// letter tiles whose letters come from one localised text.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace Engine {
class CanvasGroup;
class Image;
}  // namespace Engine
class QuenorTMP;

class SeparatorTitle : public Engine::Component {
public:
    struct PieceInfo {
        Engine::Vector3 scale{1, 1, 1};
        float anchorX = 0;
        float alpha = 1;
    };

    Engine::CanvasGroup* _canvasGroup = nullptr;
    QuenorTMP* _text = nullptr;
    Engine::Image* _lineLeft = nullptr;
    Engine::Image* _lineRight = nullptr;
    Engine::Image* _iconLeft = nullptr;
    Engine::Image* _iconRight = nullptr;

    QuenorTMP* Text() const { return _text; }
    Engine::CanvasGroup* CanvasGroup() const { return _canvasGroup; }
    Engine::Image* LineLeft() const { return _lineLeft; }
    Engine::Image* LineRight() const { return _lineRight; }

    // Every piece in from its closed state to how it stands now, all together, for the caller's sequence.
    Engine::Sequence DOAppear(float duration, bool scaleText);
    // The same from the closed state to the saved one (build it before SetToClosedVersion).
    Engine::Sequence DOAppearFromClosedVersion(float duration);
    void SetToClosedVersion();
    // The pieces as the component found them (saved once).
    void SaveValues();
    const PieceInfo& SavedIcon(bool left) const { return left ? _iconL : _iconR; }
    void Awake() override { SaveValues(); }

private:
    bool _valuesSaved = false;
    PieceInfo _lineL, _lineR, _iconL, _iconR;
    float _textAlpha = 1;
};

class LetterTilesView : public Engine::Component {
public:
    std::vector<QuenorTMP*> tileLetters;
    void Initialize() { SetLetters(); }
    // Piece i of the text of "TutorialsInfoLetterAsset" split at '-' into tile i.
    void SetLetters();
};

LEXORA_DECLARE_TYPE(SeparatorTitle);
LEXORA_DECLARE_TYPE(LetterTilesView);
