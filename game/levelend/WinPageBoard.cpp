/*
 * Fits a small board into a frame and builds the timed sequences that replay words on it or bring
 * in its tiles. InitializeBoardGraphics has to come first, since the word replays return an empty
 * sequence until the manager is initialised. A replay moves tile ids between the normal and the
 * selected renderer's lists while tweens drive the touch sphere and the fill amount; after a list
 * changes, its lookup is rebuilt and its vertices are marked dirty. The callbacks hold raw
 * pointers to the manager and its parts, so these sequences are linked to its game object. The
 * fade, rise and scale helpers at the end set their start state at once and return the tween back
 * to rest.
 */
#include "game/levelend/WinPageBoard.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/sdf/SDFRendererAnimationExtensions.h"
#include "game/ui/widgets/RectTransformUtilities.h"

using Engine::Ease;
using Engine::Sequence;
using Engine::Tween;
using Engine::Vector2;

namespace WinPageBoard {

namespace {

// Drops every occurrence of the id and keeps the order of the rest. An absent id changes nothing,
// so the replays can remove the same id twice.
void Remove(std::vector<int>& list, int id) { list.erase(std::remove(list.begin(), list.end(), id), list.end()); }

// The ids of the path's cells that the small board holds, in path order (-1 where it holds none).
std::vector<int> IdsOf(const BoardRenderingManager& manager, const CellPath& path) {
    std::vector<int> ids;
    ids.reserve(path.size());
    for (const Engine::Vector2Int& c : path) {
        int id = -1;
        // Set again on failure, in case the lookup wrote to id. The result keeps one entry per
        // path cell either way.
        if (!manager.Initialized() || !manager.TryGetTileID(HexCoord(c.x, c.y), id)) id = -1;
        ids.push_back(id);
    }
    return ids;
}

// A tile's id is also the index of its view. Ids of -1 or past the end give null, as does an empty
// slot, so callers must check.
BoardTileView* ViewOf(const BoardRenderingManager& manager, int id) {
    const auto& views = manager.TilesHolder()->Tiles();
    return id >= 0 && id < static_cast<int>(views.size()) ? views[static_cast<std::size_t>(id)] : nullptr;
}

// Has no range check: pass only ids that IdsOf found, on an initialised manager.
Vector2 PositionOf(const BoardRenderingManager& manager, int id) { return (*manager.Tiles())[static_cast<std::size_t>(id)]->position; }

}  // namespace

void InitializeBoardGraphics(BoardRenderingManager& manager, Engine::RectTransform& fitTarget, Engine::GameObject& fitHolder,
                             int width, int height, const std::vector<BoardTileView*>& tileViews,
                             const std::vector<Engine::Vector2Int>& cells) {
    auto data = std::make_shared<BoardRenderingData>(width, height, TileRadius);
    std::vector<HexCoord> coords;
    coords.reserve(cells.size());
    for (const auto& c : cells) coords.emplace_back(c.x, c.y);
    data->InitializeTilesFromCoords(coords);
    manager.Initialize(data, tileViews);
    Engine::RectTransform* reference = manager.BoardRectReference();
    if (!reference || !manager.Initialized()) return;
    const Engine::Rect fit = RectTransformUtilities::GetWorldRect(&fitTarget);
    const Engine::Rect board = RectTransformUtilities::GetWorldRect(reference);
    // Guards the divisions below against an empty board rect.
    if (board.width <= 0 || board.height <= 0) return;
    // The smaller ratio keeps the proportions and the whole board inside. A 300 by 200 frame and a
    // 200 by 400 board give min(1.5, 0.5) = 0.5, so the board becomes 100 by 200.
    const float s = std::min(fit.width / board.width, fit.height / board.height);
    const Engine::Vector3 scale = fitHolder.LocalScale();
    // Multiplied into the present scale, because the measured world rect already includes it.
    fitHolder.SetLocalScale({scale.x * s, scale.y * s, scale.z * s});
    // Measured again, since scaling the holder can also shift the board's centre.
    const Engine::Rect fitted = RectTransformUtilities::GetWorldRect(reference);
    const Engine::Vector3 p = fitHolder.Position();
    // Moves the holder by the distance between the two centres: a frame centre at 150 and a board
    // centre at 130 add 20. Z is kept.
    fitHolder.SetPosition({p.x + (fit.x + fit.width / 2) - (fitted.x + fitted.width / 2),
                           p.y + (fit.y + fit.height / 2) - (fitted.y + fitted.height / 2), p.z});
}

// The lists, styles and sphere are reset here at build time, not when the sequence starts, so
// build it only when the old trace may disappear.
Sequence GetWordSelectAnimation(BoardRenderingManager& manager, const CellPath& path, float totalDuration,
                                std::function<void()> letterCue) {
    Sequence seq = Engine::Tweens::Sequence();
    if (!manager.Initialized() || path.empty()) return seq;
    BoardRenderingManager* m = &manager;
    NormalBoardRenderer* normal = m->NormalRenderer();
    BoardConnectedRenderer* selected = m->SelectedRenderer();
    // One letter's share of the time: 4 cells over 2 s give 0.5 s each. Cells without a tile count
    // here too, although they get no step.
    const float d = totalDuration / static_cast<float>(path.size());

    // A clean board: the previous trace goes back to the plain tiles.
    for (int id : selected->RenderedTileIndices())
        if (std::find(normal->RenderedTileIndices().begin(), normal->RenderedTileIndices().end(), id) == normal->RenderedTileIndices().end())
            normal->RenderedTileIndices().push_back(id);
    for (BoardTileView* view : m->TilesHolder()->Tiles())
        if (view) view->SetStyle(SubmitState::Default);
    selected->RenderedTileIndices().clear();
    selected->SetFillAmount(0);
    normal->UpdateFilledCoordsLookup();
    normal->SetVerticesDirty();
    selected->SetVerticesDirty();

    std::vector<int> found;
    for (int id : IdsOf(manager, path))
        if (id >= 0) found.push_back(id);
    for (std::size_t k = 0; k < found.size(); ++k) {
        // The whole word joins the list now but stays unseen at fill 0. The fill tweens then count
        // up along the list, so it must be in path order.
        selected->RenderedTileIndices().push_back(found[k]);
        if (k == 0) {
            selected->SetFillAmount(0);
            m->TouchSphere()->position = PositionOf(*m, found[0]);
            m->TouchSphere()->radius = 0;
            m->UpdateTouchSphereMaterialSettings();
        }
    }
    selected->UpdateFilledCoordsLookup();
    m->SetStyle(SubmitState::Selected);

    // A tile leaves the plain renderer only after its own step, so it is still drawn there while
    // the selected fill reaches it.
    auto leaveNormal = [m, normal](int id) {
        Remove(normal->RenderedTileIndices(), id);
        normal->UpdateFilledCoordsLookup();
        normal->SetVerticesDirty();
    };
    for (std::size_t k = 0; k < found.size(); ++k) {
        const int id = found[k];
        const float at = static_cast<float>(k) * d;
        seq.InsertCallback(at, [m, id, letterCue] {
            if (BoardTileView* view = ViewOf(*m, id)) view->SetStyle(SubmitState::Selected);
            if (letterCue) letterCue();
        });
        BoardTouchSphere* sphere = m->TouchSphere();
        // The first letter grows the sphere in place; later ones move it on. With d = 0.5, the
        // second letter starts at 0.5, takes the fill from 1 to 2 and leaves the plain list at
        // 1.0.
        if (k == 0) {
            seq.Insert(at, sphere->DORadius(28, d).SetEase(Ease::OutBack, 2.3f));
            seq.Insert(at, selected->DOTilesFillAmount(1, d));
        } else {
            seq.Insert(at, sphere->DOMove(PositionOf(*m, id), d).SetEase(Ease::OutBack));
            seq.Insert(at, selected->DOTilesFillAmount(static_cast<float>(k + 1), d).SetEase(Ease::OutQuad));
        }
        seq.InsertCallback(at + d, [leaveNormal, id] { leaveNormal(id); });
    }
    // A last sweep, so that no traced tile remains in the plain list at the end; ids already gone
    // are unaffected.
    seq.InsertCallback(totalDuration, [leaveNormal, found] {
        for (int id : found) leaveNormal(id);
    });
    // The tweens change only the sphere's and the fill's values, so the material and the mesh have
    // to be refreshed on each update.
    seq.OnUpdate([m, selected] {
        m->UpdateTouchSphereMaterialSettings();
        selected->SetVerticesDirty();
    });
    seq.SetLink(m->GameObject());
    return seq;
}

// Runs in two halves measured in steps of s: the word is traced, then its letters vanish in the
// same order. With 4 cells and 2 s, s is 0.25, the trace ends at P = 1.0, the last letter is gone
// at 2.25 and the cleanup comes at 2.5.
Sequence GetWordTilesSubmitAnimation(BoardRenderingManager& manager, const CellPath& path, float totalDuration) {
    Sequence seq = Engine::Tweens::Sequence();
    if (!manager.Initialized() || path.empty()) return seq;
    BoardRenderingManager* m = &manager;
    NormalBoardRenderer* normal = m->NormalRenderer();
    BoardConnectedRenderer* selected = m->SelectedRenderer();
    BoardTouchSphere* sphere = m->TouchSphere();
    const int L = static_cast<int>(path.size());
    const float s = totalDuration / static_cast<float>(L) * 0.5f;
    m->SetStyle(SubmitState::Selected);
    // The ids of the found tiles, -1 where the board holds no tile.
    auto ids = std::make_shared<std::vector<int>>(IdsOf(manager, path));
    std::vector<int> found;
    for (int id : *ids)
        if (id >= 0) found.push_back(id);

    // Unlike the select replay, the tiles join the selected list when the sequence starts, not
    // when it is built.
    seq.InsertCallback(0, [m, selected, sphere, found] {
        for (std::size_t k = 0; k < found.size(); ++k) {
            if (BoardTileView* view = ViewOf(*m, found[k])) view->SetStyle(SubmitState::Default);
            selected->RenderedTileIndices().push_back(found[k]);
            if (k == 0) {
                selected->SetFillAmount(0);
                sphere->position = PositionOf(*m, found[0]);
                sphere->radius = 0;
            }
        }
        selected->UpdateFilledCoordsLookup();
        selected->SetVerticesDirty();
    });
    auto leaveNormal = [normal](int id) {
        Remove(normal->RenderedTileIndices(), id);
        normal->UpdateFilledCoordsLookup();
        normal->SetVerticesDirty();
    };
    for (std::size_t k = 0; k < found.size(); ++k) {
        const int id = found[k];
        const float at = static_cast<float>(k) * s;
        seq.InsertCallback(at, [m, id] {
            if (BoardTileView* view = ViewOf(*m, id)) view->SetStyle(SubmitState::Selected);
        });
        if (k == 0) {
            seq.Insert(at, sphere->DORadius(28, s).SetEase(Ease::OutBack, 2.3f));
            seq.Insert(at, selected->DOTilesFillAmount(1, s));
        } else {
            seq.Insert(at, sphere->DOMove(PositionOf(*m, id), s).SetEase(Ease::OutBack));
            seq.Insert(at, selected->DOTilesFillAmount(static_cast<float>(k + 1), s).SetEase(Ease::OutQuad));
        }
        seq.InsertCallback(at + s, [leaveNormal, id] { leaveNormal(id); });
    }
    const float P = static_cast<float>(L) * s;
    seq.InsertCallback(P, [normal, selected] {
        auto& list = selected->RenderedTileIndices();
        // Reversed so that a shrinking fill drops the word's first letters first: ABCD becomes
        // DCBA, and a fill of 3 leaves DCB.
        std::reverse(list.begin(), list.end());
        selected->UpdateFilledCoordsLookup();
        normal->UpdateFilledCoordsLookup();
        normal->SetVerticesDirty();
    });
    for (std::size_t i = 0; i < found.size(); ++i) {
        const int id = found[i];
        BoardTileView* view = ViewOf(*m, id);
        // Null when the tile has no view or no text; the sphere and fill steps below still run.
        Engine::GameObject* letter = view && view->LetterText() ? view->LetterText()->GameObject() : nullptr;
        const float at = P + static_cast<float>(i) * s;
        if (letter) {
            // The letter swells for one step and shrinks away in the next. With s = 0.25 and P =
            // 1.0, the second letter swells from 1.25 and vanishes from 1.5 to 1.75.
            seq.Insert(at, Engine::DOScale(*letter, 1.3f, s).SetEase(Ease::InOutSine));
            Tween vanish = Engine::DOScale(*letter, 0.0f, s).SetEase(Ease::OutSine);
            vanish.OnComplete([view] {
                // The tile may have been destroyed before the tween ends. Switching off the view's
                // object hides the whole tile view, not just the letter.
                if (view && !view->GameObject()->IsDestroyed()) view->GameObject()->SetActive(false);
            });
            seq.Insert(at + s, vanish);
        }
        seq.Insert(at + s, sphere->DOMove(PositionOf(*m, id), s).SetEase(Ease::Linear));
        seq.Insert(at + s, selected->DOTilesFillAmount(static_cast<float>(L - static_cast<int>(i)), s / 2).SetEase(Ease::OutQuint));
        if (i == 0) {
            // The trace left the sphere on the last letter, so it goes back to the first at radius
            // 0 before growing again.
            seq.InsertCallback(P, [sphere, m, id] {
                sphere->position = PositionOf(*m, id);
                sphere->radius = 0;
            });
            seq.Insert(P, sphere->DORadius(35, s));
        }
    }
    // The last letter starts to swell at (2L - 1)s and vanishes two steps later, which is this
    // moment.
    const float end1 = (2.0f * L + 1) * s;
    seq.Insert(end1, sphere->DORadius(0, s).SetEase(Ease::OutQuad));
    seq.Insert(end1, selected->DOTilesFillAmount(0, s / 3).SetEase(Ease::OutQuint));
    // Takes the word out of both lists, so its tiles do not return to the plain board. The fill
    // goes back to 0 for the next use of the selected renderer.
    seq.InsertCallback((2.0f * L + 2) * s, [normal, selected, ids] {
        for (int id : *ids) {
            if (id < 0) continue;
            Remove(normal->RenderedTileIndices(), id);
            Remove(selected->RenderedTileIndices(), id);
        }
        normal->UpdateFilledCoordsLookup();
        normal->SetVerticesDirty();
        selected->UpdateFilledCoordsLookup();
        selected->SetFillAmount(0);
        selected->SetVerticesDirty();
    });
    seq.OnUpdate([m, selected] {
        m->UpdateTouchSphereMaterialSettings();
        selected->SetVerticesDirty();
    });
    seq.SetLink(m->GameObject());
    return seq;
}

Sequence GetTilesAppearAnimation(BoardRenderingManager& manager, bool daily) {
    Sequence seq = Engine::Tweens::Sequence();
    BoardRenderingManager* m = &manager;
    // Hidden from now until the sequence starts, so the board does not show early.
    m->GameObject()->SetActive(false);
    seq.InsertCallback(0, [m] { m->GameObject()->SetActive(true); });
    if (!manager.Initialized()) {
        // Keeps the usual length, so that a page timing itself by this sequence is not thrown off.
        seq.AppendInterval(0.9f);
        return seq;
    }
    const auto& tiles = *manager.Tiles();
    int minY = 0, maxY = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const int y = tiles[i]->coordinate.Y;
        // The first tile sets both bounds, which matters for negative rows: -3 to -1 must give a
        // maximum of -1, not the initial 0.
        if (i == 0 || y < minY) minY = y;
        if (i == 0 || y > maxY) maxY = y;
    }
    for (const auto& tile : tiles) {
        // From 0 in the lowest row to 1 in the highest, and 0 for a single row, where the division
        // would be by zero. Rows 0, 1 and 2 start at 0.2, 0.1 and 0 s.
        const float t = maxY > minY ? std::clamp(static_cast<float>(tile->coordinate.Y - minY) / static_cast<float>(maxY - minY), 0.0f, 1.0f) : 0.0f;
        const float at = 0.2f * (1 - t);
        // The current values are taken as the resting ones before being overwritten, so the tiles
        // must be at rest when this is built.
        const Vector2 rest = tile->position;
        const float restScale = tile->scale;
        const float restOpacity = daily ? 1.0f : tile->opacity;
        BoardRenderingHexTile* raw = tile.get();
        raw->opacity = 0;
        raw->scale = restScale * 0.5f;
        if (daily) seq.InsertCallback(0, [raw, rest] { raw->position = {rest.x, rest.y - 25}; });
        else raw->position = {rest.x, rest.y - 25};
        seq.Insert(at, raw->DOFade(restOpacity, 0.3f).SetEase(Ease::OutSine));
        seq.Insert(at, raw->DOMove(rest, 0.7f).SetEase(Ease::OutExpo));
        seq.Insert(at, raw->DOScale(restScale, 0.7f).SetEase(Ease::OutExpo));
    }
    // The lowest row starts at 0.2 and moves for 0.7, which makes 0.9; the padding matters for a
    // board without tiles.
    if (seq.Duration() < 0.9f) seq.AppendInterval(0.9f - seq.Duration());
    seq.OnUpdate([m] {
        m->UpdateAllSubRenderers();
        m->SelectedRenderer()->SetVerticesDirty();
    });
    seq.SetLink(m->GameObject());
    return seq;
}

}  // namespace WinPageBoard

namespace WinPageTweens {

Tween FadeIn(Engine::Graphic& graphic, float duration) {
    Engine::Color c = graphic.Color();
    // Read before the alpha is zeroed; afterwards every fade would run to 1 and a half-transparent
    // graphic would lose its look.
    const float rest = c.a <= 0 ? 1.0f : c.a;
    c.a = 0;
    graphic.SetColor(c);
    return Engine::DOFade(graphic, rest, duration).SetEase(Ease::InQuad);
}

Tween FadeIn(Engine::CanvasGroup& group, float duration) {
    const float rest = group.Alpha() <= 0 ? 1.0f : group.Alpha();
    group.SetAlpha(0);
    return Engine::DOFade(group, rest, duration).SetEase(Ease::InQuad);
}

Tween RiseFrom(Engine::RectTransform& rect, float below, float duration, Ease ease) {
    const Vector2 rest = rect.AnchoredPosition();
    // Resting at 100 with below 30, the rect jumps to 70 and climbs back to 100. X is untouched.
    rect.SetAnchoredPosition({rest.x, rest.y - below});
    return Engine::DOAnchorPosY(rect, rest.y, duration).SetEase(ease);
}

Tween ScaleFrom(Engine::RectTransform& rect, float from, float duration, Ease ease) {
    Engine::GameObject* go = rect.GameObject();
    const Engine::Vector3 rest = go->LocalScale();
    // Here from is a factor of the resting scale: a rest of 2 and a from of 0.5 start at 1.
    go->SetLocalScale({rest.x * from, rest.y * from, rest.z * from});
    return Engine::DOScale(*go, rest, duration).SetEase(ease);
}

// Leaves the current scale as the start, and to is the target scale itself, not a factor.
Tween Pulse(Engine::RectTransform& rect, float to) {
    return Engine::DOScale(*rect.GameObject(), to, 0.8f).SetEase(Ease::InOutSine);
}

const StrokeAnimationParameters& ButtonStroke() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const StrokeAnimationParameters params(0.8f, 4, 7, 0.1f, 0.5f, 0.2f, 0);
    return params;
}

Engine::RectTransform* RectOf(Engine::Component* c) { return c ? Engine::RectTransform::Of(c->GameObject()) : nullptr; }

}  // namespace WinPageTweens
