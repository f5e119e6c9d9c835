// The steps the word-submit animators share: clearing the word from the path, the preview leaving,
// the outline leaving with the level's last word, the found-words icon's shake and the praise.
#pragma once

#include <vector>

#include "engine/tween/Tween.h"

class BoardPreview;
class BoardRenderingManager;
class HexagonTileController;
class HUDView;
class ICongratsView;
namespace Engine {
class CanvasGroup;
}

class WordSubmitAnimationUtility {
public:
    // At once: the path's tiles go back to the normal renderer, the path empties, the tiles look plain.
    static void ClearTiles(BoardRenderingManager* manager, const std::vector<HexagonTileController*>& tiles);
    // 0.25 s: the preview rises by 15 and fades; its position and alpha are put back and it is hidden.
    static Engine::Sequence AnimatePreviewDisappear(BoardPreview* preview);
    // Only for the level's last word, in outline mode, with an outline drawn: it fades as a whole.
    static bool AnimateHintedTilesDisappear(bool isLastWord, BoardRenderingManager* manager, Engine::Sequence& sequence);
    // A shake and a punch of the HUD's found-words icon, the punch growing with the word's length.
    static Engine::Sequence GetFoundWordsShakeAnimation(HUDView* hudView, int wordLength);
    // The punch of the found-words icon: 0 for 3 letters up to 0.2 from 8 letters on.
    static float FoundWordsPunch(int wordLength);
    // The HUD's level box, which gives way to the praise; null without a HUD.
    static Engine::CanvasGroup* LevelBoxGroup(HUDView* hudView);
    // The level's last word: the box fades as the special praise plays. A word of five letters or more:
    // the box fades, the praise plays and the box comes back as it fades out. Shorter words: nothing.
    static void AddPraise(Engine::Sequence& sequence, ICongratsView& congrats, Engine::CanvasGroup& levelBox, int wordLength, bool isLastWord);
};
