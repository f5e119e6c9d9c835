/*
 * Builds three timelines for one accepted word: the main one runs over the tiles, a flight carries
 * the points to the counter, and a praise may follow. SetupMainAnimation fills all three up front
 * and pauses the last two. The main timeline starts the flight at 0, and the flight starts the
 * praise near its end. Callbacks hold the flight weakly and compare it with _hudPointAnimation to
 * tell an earlier word's flight from the current one. The selected tiles, board and HUD links,
 * scores and OnWordSubmit have to be set before the setup runs.
 */
#include "game/gameplay/submit/CorrectWordSubmitAnimator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Particles.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/events/ProgressiveMissionAnimatableItem.h"
#include "game/gameplay/HexagonTileController.h"
#include "game/gameplay/board/BoardRenderingManager.h"
#include "game/gameplay/board/BoardTileView.h"
#include "game/gameplay/board/BoardView.h"
#include "game/gameplay/board/PreviewPointTrail.h"
#include "game/gameplay/submit/ICongratsView.h"
#include "game/gameplay/submit/SubmitAnimatorSupport.h"
#include "game/gameplay/submit/WordSubmitAnimationUtility.h"
#include "game/hud/HudView.h"
#include "game/core/services/SoundManager.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/text/QuenorTMP.h"

using Engine::Ease;
using Engine::Vector2;
using Engine::Vector3;
using SubmitAnimatorSupport::TryGetCentre;
using SubmitAnimatorSupport::ViewOf;

Quenor::Vibrations::VibrationPreset CorrectWordSubmitAnimator::VibrationPresetOfRun() {
    return AnimationUtilities::SelectForPlatform(Quenor::Vibrations::VibrationPreset::LightSelection, Quenor::Vibrations::VibrationPreset::Selection);
}

// The factor t grows from 0 at three tiles to 1 at ten and is clamped outside that range. Seven
// tiles give t = 4/7, so an ordinary word lasts 0.25 + 0.30 * 4/7, about 0.42 s, and a step is an
// eighth of that, about 0.053 s. The max keeps the divisor at 1 or more even for a negative count.
void CorrectWordSubmitAnimator::CalculateWordSnakeTotalAnimationTime(int tilesCount, bool isLastWord, float& total, float& step) {
    const float t = std::clamp((static_cast<float>(tilesCount) - 3.0f) / 7.0f, 0.0f, 1.0f);
    total = isLastWord ? 0.33f + 0.32f * t : 0.25f + 0.30f * t;
    step = total / static_cast<float>(std::max(0, tilesCount) + 1);
}

// Completes the praise that was started last; one that is only created and still paused is left
// alone.
void CorrectWordSubmitAnimator::SkipCongratsAnim() {
    if (_congratsAnimation) _congratsAnimation->TryComplete();
}

// Without a board this does nothing. The renderer is styled only once it is initialized, while the
// preview is made active and opaque again whatever state the previous run left it in.
void CorrectWordSubmitAnimator::SetInitialStateOfSubmit() {
    const SubmitState state = IsLastWord ? SubmitState::FinalWord : SubmitState::CorrectWord;
    BoardView* board = AnimationComponentHelper.boardView;
    if (!board) return;
    if (BoardRenderingManager* manager = board->GetBoardRenderingManager(); manager && manager->Initialized()) manager->SetStyle(state);
    BoardPreview* preview = board->Preview();
    if (!preview) return;
    preview->GameObject()->SetActive(true);
    if (preview->CanvasGroup()) preview->CanvasGroup()->SetAlpha(1);
    preview->SetStyle(state);
    if (preview->Point()) preview->Point()->GameObject()->SetActive(true);
    preview->SetText("<b>" + Word + "</b>");
    preview->SetScore(PointScore);
    if (preview->Renderer()) preview->Renderer()->UpdatePreviewPointStrokeMaterialSettings();
}

void CorrectWordSubmitAnimator::SetupMainAnimation(GameAnimation& mainAnimation) {
    SetInitialStateOfSubmit();
    // Has to be assigned before SetupHudAnimation, which takes a weak pointer to it for its later
    // identity checks.
    _hudPointAnimation = RequestGameAnimation();
    _hudPointAnimation->SetSkippable(true);
    SetupHudAnimation(_hudPointAnimation->Sequence());
    _hudPointAnimation->Pause();
    // With a started praise on record, a different created one was never played and is killed
    // before it is replaced. If both are the same object, it is the started praise, which may run
    // on until the new flight completes it.
    if (_congratsAnimation && _createdCongratsAnimation && _createdCongratsAnimation != _congratsAnimation) _createdCongratsAnimation->TryKill();
    _createdCongratsAnimation = RequestGameAnimation();
    SetupCongratsAnimation(_createdCongratsAnimation->Sequence());
    _createdCongratsAnimation->Pause();

    float total = 0, step = 0;
    CalculateWordSnakeTotalAnimationTime(static_cast<int>(SelectedTiles.size()), IsLastWord, total, step);
    Engine::Sequence& main = mainAnimation.Sequence();
    BoardView* board = AnimationComponentHelper.boardView;
    BoardRenderingManager* manager = board ? board->GetBoardRenderingManager() : nullptr;
    BoardPreview* preview = board ? board->Preview() : nullptr;
    // Held weakly so the main sequence does not keep a replaced flight alive; if it is gone when
    // the callback fires, nothing plays.
    std::weak_ptr<GameAnimation> flight = _hudPointAnimation;
    main.InsertCallback(0, [preview, flight] {
        if (preview && preview->Point()) preview->Point()->GameObject()->SetActive(true);
        if (auto f = flight.lock()) f->Play();
    });
    main.Insert(0, WordSubmitAnimationUtility::GetFoundWordsShakeAnimation(AnimationComponentHelper.hudView, static_cast<int>(SelectedTiles.size())));
    main.Insert(0, AnimateBoardTilesSnakeAndDisappear(total, step));
    main.Insert(0.4f, WordSubmitAnimationUtility::AnimatePreviewDisappear(preview));
    Engine::Sequence outline;
    if (WordSubmitAnimationUtility::AnimateHintedTilesDisappear(IsLastWord, manager, outline)) main.Insert(total, outline);
    // A copy, so the callback clears this word's tiles even if SelectedTiles has changed by then.
    std::vector<HexagonTileController*> tiles = SelectedTiles;
    main.InsertCallback(total + 0.4f, [manager, tiles] { WordSubmitAnimationUtility::ClearTiles(manager, tiles); });
    // Subscribes once for each main animation object, known by its address; otherwise a reused
    // object would gather one more handler with every word.
    if (_skipHandlerAttachedTo != &mainAnimation) {
        _skipHandlerAttachedTo = &mainAnimation;
        mainAnimation.onAnimationSkipped.Subscribe([this] { OnMainAnimationSkipped(); });
    }
    if (ProgressiveMissionData.HasReward) SpawnProgressiveMissionItem();
}

// A new word skips the previous one: its flight goes too, unless the points are already on their way.
void CorrectWordSubmitAnimator::OnMainAnimationSkipped() {
    if (!_hudPointAnimation) return;
    // The flag alone is not enough: it is set when the path starts at 0.2 s and cleared by a
    // callback at 1.0 or 1.05 s, so a flight killed in between leaves it true.
    if (_pointVisible && _hudPointAnimation->AnimationPlaying()) return;
    _hudPointAnimation->TrySkip();
}

Engine::Sequence CorrectWordSubmitAnimator::AnimateBoardTilesSnakeAndDisappear(float total, float step) {
    Engine::Sequence run = Engine::Tweens::Sequence();
    BoardView* board = AnimationComponentHelper.boardView;
    BoardRenderingManager* manager = board ? board->GetBoardRenderingManager() : nullptr;
    const int n = static_cast<int>(SelectedTiles.size());
    // Copied so that the run calls the callback set for this word, even if OnWordSubmit is
    // replaced while it plays.
    GameAnimationCallback onWordSubmit = OnWordSubmit;
    // With no usable renderer or no tiles there is nothing to animate, but onWordSubmit still
    // fires at 0.1 + total, so the game goes on after the word.
    if (!manager || !manager->Initialized() || n == 0) {
        run.InsertCallback(0.1f + total, [onWordSubmit] {
            if (onWordSubmit) onWordSubmit();
        });
        return run;
    }
    const SubmitState state = IsLastWord ? SubmitState::FinalWord : SubmitState::CorrectWord;
    manager->SetStyle(state);
    BoardTouchSphere* sphere = manager->TouchSphere();
    // Tweens left on the sphere would compete with this run for its position and radius.
    Engine::Tweens::Kill(sphere);
    run.OnUpdate([manager] { manager->UpdateTouchSphereMaterialSettings(); });
    Vector2 last;
    // During the 0.1 s lead-in the sphere settles on the last tile; the first tile's callback then
    // puts it at the start of the word.
    if (TryGetCentre(manager, SelectedTiles.back(), last)) run.Insert(0, sphere->DOMove(last, 0.1f).SetEase(Ease::OutBack));
    const bool vibrate = AnimationUtilities::VibrationSettingOn();
    const auto preset = VibrationPresetOfRun();
    // The max avoids a division by zero for a single tile. A move outlasts a step: with five tiles
    // it is total / 4 against total / 6, so one glide is still running when the next begins.
    const float move = total / static_cast<float>(std::max(1, n - 1));
    const float radius = IsLastWord ? 40.0f : 28.0f;
    for (int i = 0; i < n; ++i) {
        Vector2 centre;
        // A tile without a centre is left out, but its time slot stays, because the start time
        // depends on i and not on the tiles handled so far.
        if (!TryGetCentre(manager, SelectedTiles[static_cast<size_t>(i)], centre)) continue;
        // Tile i starts i steps after the lead-in and its letter pulses for two steps, so
        // neighbouring letters overlap. With five tiles an ordinary total is about 0.336 s and a
        // step 0.056 s: the third tile starts at about 0.21 s, peaks at 0.27 s and is back to
        // normal size at 0.32 s.
        const float a = 0.1f + static_cast<float>(i) * step;
        if (BoardTileView* view = ViewOf(SelectedTiles[static_cast<size_t>(i)])) {
            view->SetStyle(state);
            if (Engine::Text* letter = view->LetterText()) {
                Engine::GameObject* go = letter->GameObject();
                run.Insert(a, Engine::DOScale(*go, 1.3f, step).SetEase(Ease::InOutSine));
                run.Insert(a + step, Engine::DOScale(*go, 1.0f, step).SetEase(Ease::OutSine));
            }
        }
        if (vibrate) AnimationUtilities::InsertVibrate(run, a + step, preset);
        if (i == 0) {
            run.InsertCallback(a, [sphere, centre, manager] {
                sphere->position = centre;
                manager->UpdateTouchSphereMaterialSettings();
            });
            run.Insert(a, sphere->DORadius(radius, step).SetEase(Ease::OutQuad));
        } else if (i < n - 1) {
            run.Insert(a, sphere->DOMove(centre, move));
        } else {
            run.Insert(a, sphere->DOMove(centre, move).SetEase(Ease::OutBack));
            run.Insert(a, sphere->DORadius(0, move).SetEase(Ease::OutBack));
        }
    }
    // Appended, so it waits for everything inserted above. The last letter ends at 0.1 + (n + 1) *
    // step, which is 0.1 + total, the moment the fallback above uses.
    run.AppendCallback([onWordSubmit] {
        if (onWordSubmit) onWordSubmit();
    });
    return run;
}

// The full timeline: the trail fades in until 0.2 s, flies until 0.55 s, then the counter runs to
// its new value by 0.75 s while it and the level box dip in scale and recover by 1.0 s. The praise
// starts at 1.0 s for the last word and at 1.4 s otherwise.
void CorrectWordSubmitAnimator::SetupHudAnimation(Engine::Sequence& sequence) {
    BoardView* board = AnimationComponentHelper.boardView;
    HUDView* hud = AnimationComponentHelper.hudView;
    BoardPreview* preview = board ? board->Preview() : nullptr;
    PreviewPoint* point = preview ? preview->Point() : nullptr;
    LevelContent* level = hud ? hud->levelContent : nullptr;
    QuenorTMP* counter = level ? level->counterText : nullptr;
    // The trail: from the pool, under the HUD.
    PreviewPointTrail* trail = point && counter && point->RectTransform() && PointTrailPool ? CreateAndInitializePreviewPointTrail(hud, preview) : nullptr;
    if (!trail) {
        // Without a HUD, a point bubble or a trail there is nothing to fly: the counter and the praise still follow.
        const AnimationUpdatableData<int> remaining = remainingScoreValue;
        // 0.55 s is when a trail would land, so the counter changes at the same moment with or
        // without one, only without counting through the values between.
        sequence.InsertCallback(0.55f, [level, remaining] {
            if (level) level->SetCounterValue(remaining.newValue);
        });
        std::weak_ptr<GameAnimation> weakFlight = _hudPointAnimation;
        sequence.InsertCallback(IsLastWord ? 1.0f : 1.4f, [this, weakFlight] {
            auto self = weakFlight.lock();
            // If the flight has been replaced, this callback belongs to an earlier word and must
            // not touch the praise.
            if (self != _hudPointAnimation) return;
            if (_congratsAnimation) _congratsAnimation->TryComplete();
            if (self && self->AnimationPlaying() && _createdCongratsAnimation) {
                _createdCongratsAnimation->Play();
                _congratsAnimation = _createdCongratsAnimation;
            }
        });
        return;
    }
    Engine::GameObject* parent = hud->GameObject();
    Engine::GameObject* trailObject = trail->GameObject();
    Engine::RectTransform* trailRect = trail->RectTransform();
    Engine::Graphic* background = trail->BackgroundRenderer();
    Engine::UIParticleSystem* particles = trail->ParticleSystem();
    // The layout places a rect by its anchored position: world points go through the parent's space.
    auto worldPosition = std::make_shared<Vector3>(trailObject->Position());
    // The path tween reads and writes world positions while the rect stores parent-local ones, so
    // the last world position is kept in a value shared by setter and getter.
    auto place = [parent, trailRect, worldPosition](Vector3 world) {
        *worldPosition = world;
        const Vector3 local = parent->InverseTransformPoint(world);
        trailRect->SetAnchoredPosition({local.x, local.y});
    };

    const Vector3 p = point->GameObject()->Position();
    const Vector3 c = counter->GameObject()->Position();
    // The control points hang on the counter's place. For p = (0, 0) and c = (10, 10) they are (8,
    // 3) and (9.5, 10), the second level with the counter, so the trail comes in from its left.
    const Vector3 first(c.x - 2, p.y + (c.y - p.y) * 0.3f, c.z);
    const Vector3 second(c.x - 0.5f, c.y, c.z);
    const Engine::Color target = counter->Color();
    // The last word gets no recolouring below, so its particles take the bubble's colour here.
    // Alpha is raised to 1 because the background itself starts at 0.
    if (IsLastWord && particles && background) {
        Engine::Color start = background->Color();
        start.a = 1;
        particles->SetStartColor(start);
    }

    sequence.InsertCallback(0, [this] { _pointVisible = false; });
    Engine::Tween fadeIn = Engine::DOFade(*background, 1, 0.2f).SetEase(Ease::InQuad);
    fadeIn.OnStart([trailObject] { trailObject->SetActive(true); });
    fadeIn.OnComplete([particles] {
        if (particles) particles->Play();
    });
    sequence.Insert(0, fadeIn);
    std::weak_ptr<GameAnimation> weakFlight = _hudPointAnimation;
    Engine::Tween path = Engine::Tweens::Path([worldPosition] { return *worldPosition; }, place,
                                              AnimationUtilities::GetBezierPath(p, first, second, c), 0.35f, 10)
                             .SetEase(Ease::InSine);
    // Take-off is the moment an earlier praise is cut short. From here on OnMainAnimationSkipped
    // lets the flight finish.
    path.OnStart([this, weakFlight] {
        auto self = weakFlight.lock();
        if (self && self->AnimationPlaying() && _congratsAnimation) _congratsAnimation->TryComplete();
        _pointVisible = true;
    });
    sequence.Insert(0.2f, path);
    if (AnimationUtilities::VibrationSettingOn()) AnimationUtilities::InsertVibrate(sequence, 0.2f, VibrationPresetOfRun());
    sequence.Insert(0.2f, Engine::DOScale(*trailObject, 0.6f, 0.35f).SetEase(Ease::InCubic));
    if (!IsLastWord) {
        Engine::Tween recolour = Engine::DOColor(*background, target, 0.35f);
        recolour.OnUpdate([background, particles] {
            if (particles) particles->SetStartColor(background->Color());
        });
        sequence.Insert(0.2f, recolour);
    }
    const AnimationUpdatableData<int> remaining = remainingScoreValue;
    sequence.Insert(0.55f, Engine::Tweens::To([v = std::make_shared<int>(remaining.oldValue)] { return *v; },
                                              [level](int value) { level->SetCounterValue(value); }, remaining.newValue, 0.2f)
                               .From(remaining.oldValue));
    if (AnimationUtilities::VibrationSettingOn()) sequence.Insert(0.55f, AnimationUtilities::DOVibrate(0.2f, 2, VibrationPresetOfRun()));
    sequence.Insert(0.55f, Engine::DOScale(*counter->GameObject(), 0.8f, 0.1f));
    sequence.Insert(0.55f, Engine::DOScale(*level->GameObject(), 0.9f, 0.1f));
    // Back to the pool once, when its last step ends, or when the run is killed first (the level left):
    // a trail handed to a later run is never taken from it.
    PreviewPointTrailPool* pool = PointTrailPool;
    auto trailHandle = trailObject->WeakHandle();
    // The completion and kill callbacks each hold a copy of this lambda; the shared flag makes the
    // second call do nothing. The weak handle covers a trail object destroyed before either runs.
    auto giveBack = [pool, trail, trailHandle, returned = std::make_shared<bool>(false)] {
        if (*returned) return;
        *returned = true;
        if (auto t = trailHandle.lock(); t && !t->IsDestroyed()) pool->Despawn(trail);
    };
    sequence.Insert(0.55f, Engine::DOScale(*trailObject, 0.0f, 0.1f).SetEase(Ease::InCubic).OnComplete(giveBack));
    sequence.OnKill(giveBack);
    sequence.Insert(0.75f, Engine::DOScale(*counter->GameObject(), 1.0f, 0.25f));
    sequence.Insert(0.75f, Engine::DOScale(*level->GameObject(), 1.0f, 0.25f));
    // Both fades end at 1.05 s (0.75 + 0.3 and 0.85 + 0.2), which is also when the last word
    // clears _pointVisible.
    if (IsLastWord) {
        sequence.Insert(0.75f, Engine::DOFade(*counter, 0, 0.3f).SetEase(Ease::OutQuad));
        if (level->remainingScore) sequence.Insert(0.85f, Engine::DOFade(*level->remainingScore, 0, 0.2f).SetEase(Ease::OutQuad));
    }
    sequence.InsertCallback(IsLastWord ? 1.05f : 1.0f, [this] { _pointVisible = false; });
    sequence.InsertCallback(IsLastWord ? 1.0f : 1.4f, [this, weakFlight] {
        auto self = weakFlight.lock();
        if (self == _hudPointAnimation && _congratsAnimation) _congratsAnimation->TryComplete();
        // The praise starts only while this flight counts as playing. It then becomes
        // _congratsAnimation, the one that SkipCongratsAnim and a later flight complete.
        if (self && self->AnimationPlaying() && _createdCongratsAnimation) {
            _createdCongratsAnimation->Play();
            _congratsAnimation = _createdCongratsAnimation;
        }
    });
}

// Returns null if the pool gives nothing or the trail lacks a rect or background, in which case it
// goes straight back. The caller must already have checked the HUD, the point, its rect and the
// pool, which are used here without a test.
PreviewPointTrail* CorrectWordSubmitAnimator::CreateAndInitializePreviewPointTrail(HUDView* hud, BoardPreview* preview) {
    PreviewPointTrail* trail = PointTrailPool->Spawn(hud->GameObject());
    if (!trail || !trail->RectTransform() || !trail->BackgroundRenderer()) {
        if (trail) PointTrailPool->Despawn(trail);
        return nullptr;
    }
    Engine::GameObject* parent = hud->GameObject();
    Engine::RectTransform* bubble = preview->Point()->RectTransform();
    const Vector3 local = parent->InverseTransformPoint(bubble->GameObject()->Position());
    trail->RectTransform()->SetAnchoredPosition({local.x, local.y});
    // A flight ends by shrinking its trail to 0, so a trail reused from the pool needs its scale
    // restored.
    trail->GameObject()->SetLocalScale({1, 1, 1});
    trail->RectTransform()->SetSizeDelta(bubble->SizeDelta());
    const float height = bubble->SizeDelta().y;
    if (trail->ParticleSystem()) trail->ParticleSystem()->GameObject()->SetLocalScale({height, height, height});
    Engine::Color colour = preview->Background() ? preview->Background()->Color() : Engine::Color(0.949f, 0.757f, 0.306f, 1);
    // Starts transparent, since the flight's first tween fades the background up to 1.
    colour.a = 0;
    trail->BackgroundRenderer()->SetColor(colour);
    // The flight is built paused; the trail stays hidden until its fade-in starts and activates
    // it.
    trail->GameObject()->SetActive(false);
    return trail;
}

void CorrectWordSubmitAnimator::SetupCongratsAnimation(Engine::Sequence& sequence) {
    const int length = static_cast<int>(SelectedTiles.size());
    Engine::CanvasGroup* group = WordSubmitAnimationUtility::LevelBoxGroup(AnimationComponentHelper.hudView);
    // A four-tile word earns no praise unless it is the last one. Returning here leaves the
    // sequence empty, so starting that praise later shows and plays nothing.
    if (!congratsView || !group || (!IsLastWord && length < 5)) return;
    SoundManager* sound = soundManager;
    // Weak because the callback sits in this animation's own sequence, where a strong pointer
    // would let the animation keep itself alive.
    std::weak_ptr<GameAnimation> weak = _createdCongratsAnimation;
    sequence.InsertCallback(0, [sound, weak] {
        if (auto self = weak.lock(); self && sound) self->PlaySoundCallback([sound] { sound->PlayCongratsSound(); });
    });
    WordSubmitAnimationUtility::AddPraise(sequence, *congratsView, *group, length, IsLastWord);
}

// The item's sequence is not inserted into the main timeline, the flight or the praise, so
// skipping the word does not cut it short. The item goes back to its pool by itself at 0.8 s.
void CorrectWordSubmitAnimator::SpawnProgressiveMissionItem() {
    auto* pool = ProgressiveMissionData.ProgressiveMissionAnimatableItemPool;
    BoardView* board = AnimationComponentHelper.boardView;
    BoardTileView* lastView = SelectedTiles.empty() ? nullptr : ViewOf(SelectedTiles.back());
    if (!pool || !board || !lastView) return;
    BoardRenderingManager* manager = board->GetBoardRenderingManager();
    ProgressiveMissionAnimatableItem* item = pool->Spawn(manager ? manager->GameObject() : nullptr);
    if (!item) return;
    item->GameObject()->SetActive(false);
    item->Initialize(ProgressiveMissionData.ItemCount, ProgressiveMissionData.ItemType, lastView->GameObject()->Position());
    Engine::Sequence s = Engine::Tweens::Sequence();
    Engine::GameObject* go = item->GameObject();
    s.InsertCallback(0, [go] {
        go->SetActive(true);
        go->SetLocalScale({0, 0, 0});
    });
    // The rise takes the full 0.8 s, while the fade below ends at 0.4 + 0.3 = 0.7 s, so the item
    // is already transparent when it is switched off.
    if (item->_rectTransform) s.Insert(0, Engine::DOAnchorPosY(*item->_rectTransform, item->_rectTransform->AnchoredPosition().y + 45, 0.8f).SetEase(Ease::OutCirc));
    s.Insert(0, Engine::DOScale(*go, 1.0f, 0.1f).SetEase(Ease::OutQuad));
    s.Insert(0.1f, Engine::DOScale(*go, 1.2f, 0.1f).SetEase(Ease::Linear));
    if (item->_canvasGroup) s.Insert(0.4f, Engine::DOFade(*item->_canvasGroup, 0, 0.3f).SetEase(Ease::OutQuad));
    s.InsertCallback(0.8f, [pool, item, go] {
        go->SetActive(false);
        pool->Despawn(item);
    });
}
