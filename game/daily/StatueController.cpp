/*
 * Shows a month's statue on a calendar page, either live through a render texture the player can
 * turn or as a still snapshot. Initialize comes first and supplies the view, service and camera,
 * and Open wires the buttons; after that RenderLiveInto and CaptureSnapshotInto both go through
 * PlaceStatue to build the model. At most one statue is live, tracked with its page by weak
 * references, while snapshots are kept per page and owned here. RenderStatuePicture stands apart
 * and draws on a stage of its own. Dispose drops all the pictures and the live statue.
 */
#include "game/daily/StatueController.h"

#include <stdexcept>
#include <string>

#include "architecture/ContextExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/analytics/Analytics.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/daily/CalendarController.h"
#include "game/daily/DailyPuzzleCalendarViews.h"
#include "game/daily/DailyPuzzlePanelView.h"
#include "game/daily/DailyPuzzleTemplates.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/museumkit/StatueView.h"
#include "game/ui/sdf/SceneCapturer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;

namespace {
// The offset counts months from the service's current date and carries over the year: -1 from
// January 2024 gives {2023, 12}.
std::pair<int, int> MonthOf(DailyPuzzleService& service, int offset) {
    const Engine::DateTime month = service.GetCurrentDate().AddMonths(offset);
    return {month.Year(), month.Month()};
}
}  // namespace

void StatueController::Initialize(IDailyPuzzlePanelView* view, DailyPuzzleService* service, SoundManager* soundManager,
                                  Engine::Camera* mainCamera) {
    Dispose();   // what an earlier opening left when its scene went first
    // These are plain pointers the controller doesn't own, so they must outlive its use of them.
    _view = view;
    _service = service;
    _soundManager = soundManager;
    _mainCamera = mainCamera;
}

void StatueController::Open(std::function<void()> onInfo, std::function<void(int)> onStatue) {
    // Stored before the early return below, so taps on statues still work in a view that has no
    // info button.
    _onStatue = std::move(onStatue);
    BaseButtonView* info = _view ? _view->InfoButton() : nullptr;
    if (!info) return;
    info->GameObject()->SetActive(true);
    BaseButtonModel model(K::Callback<>([onInfo = std::move(onInfo)] {
        if (onInfo) onInfo();
    }));
    info->InitializeButton(model);
}

Engine::Vector2Int StatueController::TextureSize(MonthPage& page) const {
    // The size stays zero when the page has no image. If either side is under 1, as in {0, 300},
    // the whole size is replaced by the fallback square, since a texture needs both sides.
    Engine::Vector2Int size{0, 0};
    if (page.statueImage) size = RenderTextureHelper::CalculateRenderTextureSize(_mainCamera, *Engine::RectTransform::Of(page.statueImage->GameObject()));
    if (size.x < 1 || size.y < 1) return {FallbackRenderTextureSize, FallbackRenderTextureSize};
    return size;
}

// Builds the month's statue under the preview root and fills in the page's tint, button and texts.
// Months count from 1 but the service's ids count from 0, so January is asked for as "0". It
// throws when there is no template or it can't be placed. The caller takes charge of destroying
// the result.
StatueView* StatueController::PlaceStatue(MonthPage& page, int month, int year) {
    StatueView* prefab = _service->LoadStatueViewPrefab(std::to_string(month - 1), std::to_string(year));
    if (!prefab)
        throw std::runtime_error("[StatueController] no statue template for month " + std::to_string(month) + " of " + std::to_string(year));
    StatueView* statue = Engine::Templates::Instantiate(prefab, _view ? _view->StatuePreviewRoot() : nullptr);
    if (!statue) throw std::runtime_error("[StatueController] the statue of month " + std::to_string(month) + " of " + std::to_string(year) + " could not be placed");
    statue->Month = month;
    statue->Year = year;
    statue->GameObject()->SetLocalRotation(Engine::Quaternion::Identity());
    const std::string id = std::to_string(month - 1);
    const bool unlocked = _service->IsStatueUnlocked(id);
    if (unlocked) statue->UnlockedView();
    else statue->LockedView();
    // A locked statue is tinted black at a quarter alpha, so it shows only as a faint silhouette.
    if (page.statueImage) page.statueImage->SetColor(unlocked ? Engine::Color(1, 1, 1, 1) : Engine::Color(0, 0, 0, 0.25f));
    if (BaseButtonView* button = page.statueButton) {
        // The month is captured by value, but the handler is looked up at the moment of the tap,
        // so a later Open replaces it for buttons already wired.
        BaseButtonModel model(K::Callback<>([this, month] {
            if (_onStatue) _onStatue(month);
        }));
        button->InitializeButton(model);
        button->SetInteractable(unlocked);
    }
    if (std::optional<StatueData> data = _service->GetStatueDataById(id)) {
        if (page.statueNameText) page.statueNameText->SetText(data->name);
        if (page.statueArtistText) page.statueArtistText->SetText(data->sculptorName);
    }
    return statue;
}

void StatueController::CaptureSnapshotInto(MonthPage& page, int offset) {
    if (!_service) return;
    const auto [year, month] = MonthOf(*_service, offset);
    StatueView* statue = PlaceStatue(page, month, year);
    const Engine::Vector2Int size = TextureSize(page);
    std::shared_ptr<Engine::RenderTexture> target = RenderTextureHelper::CreateRenderTexture(size, month);
    StatueView* live = ActiveStatueView();
    // The live statue stands under the same preview root and would end up in the picture, so it is
    // hidden during the render. Remembering whether it was shown avoids switching on one that was
    // already hidden.
    const bool liveShown = live && live->GameObject()->ActiveSelf();
    if (liveShown) live->GameObject()->SetActive(false);
    Engine::Camera* camera = page.statuePreviewInput ? page.statuePreviewInput->StatuePreviewCamera() : nullptr;
    std::shared_ptr<Engine::Texture> snapshot;
    if (camera) {
        // The page's camera may be serving the live view, so its target and enabled state are
        // saved here and put back after the single manual render.
        const std::shared_ptr<Engine::RenderTexture> previousTarget = camera->TargetTexture();
        const bool wasEnabled = camera->Enabled();
        camera->SetTargetTexture(target);
        camera->SetEnabled(false);
        camera->Render();
        if (Engine::Renderer* renderer = Engine::Renderer::Main()) snapshot = renderer->ReadTexture(target.get());
        camera->SetTargetTexture(previousTarget);
        camera->SetEnabled(wasEnabled);
    }
    if (!snapshot) snapshot = Engine::Texture::Create(size.x, size.y);   // no renderer: an empty picture
    snapshot->name = "StatueSnapshot_" + std::to_string(month);
    if (liveShown) live->GameObject()->SetActive(true);
    target->Release();
    target.reset();
    // Destroyed at once, not at the end of the frame, so this statue can't appear in a render that
    // follows directly.
    Engine::DestroyImmediate(statue->GameObject());
    // The old snapshot has to go before the new one is stored under the same page; the other way
    // round this call would erase the new one.
    ReleasePageSnapshot(page);
    _pageSnapshots[&page] = snapshot;
    if (page.statueImage) page.statueImage->SetTexture(snapshot);
    // The page now shows a still, so it must stop counting as live, or PageTexture would keep
    // returning the live texture for it.
    if (LivePage() == &page) _liveStatuePage.reset();
}

// Uses none of the controller's members. The statue is drawn unlocked whatever the player's
// progress, and the result is null without a renderer, a template or a size of at least 1 by 1.
std::shared_ptr<Engine::Texture> StatueController::RenderStatuePicture(DailyPuzzleService& service, int month, int year,
                                                                      Engine::Vector2Int size) {
    Engine::Renderer* renderer = Engine::Renderer::Main();
    StatueView* prefab = service.LoadStatueViewPrefab(std::to_string(month - 1), std::to_string(year));
    if (!renderer || !prefab || size.x < 1 || size.y < 1) return nullptr;
    Engine::GameObject* stage = nullptr;
    Engine::Camera* camera = DailyPuzzleTemplates::StatueStage(nullptr, &stage);
    // Away from the calendar's stage, whose statue the camera would see too.
    stage->SetLocalPosition({0, 0, 7000});
    std::shared_ptr<Engine::Texture> picture;
    if (StatueView* statue = Engine::Templates::Instantiate(prefab, stage)) {
        statue->GameObject()->SetLocalRotation(Engine::Quaternion::Identity());
        statue->UnlockedView();
        std::shared_ptr<Engine::RenderTexture> target = RenderTextureHelper::CreateRenderTexture(size, month);
        camera->SetTargetTexture(target);
        camera->Render();
        picture = renderer->ReadTexture(target.get());
        // The camera lets go of the target before it is released, and the pixels have already been
        // read by then.
        camera->SetTargetTexture(nullptr);
        target->Release();
    }
    // Runs even when the statue couldn't be placed, so the stage never stays behind; the statue
    // goes with it as its child.
    Engine::DestroyImmediate(stage);
    if (picture) picture->name = "MenuStatue_" + std::to_string(month);
    return picture;
}

void StatueController::RenderLiveInto(MonthPage& page, int offset) {
    if (!_service) return;
    const auto [year, month] = MonthOf(*_service, offset);
    // The old statue goes before the new one is placed, so two never stand under the preview root.
    // The reference is cleared too, so nothing stale remains if PlaceStatue throws.
    if (StatueView* previous = ActiveStatueView()) Engine::DestroyImmediate(previous->GameObject());
    _activeStatueView.reset();
    StatueView* statue = PlaceStatue(page, month, year);
    _activeStatueView = Engine::WeakOf(statue);
    StatuePreviewInput* input = page.statuePreviewInput;
    const Engine::Vector2Int size = TextureSize(page);
    if (input) {
        input->SetStatueView(statue);
        input->ReleaseRenderTexture();
    }
    // Still the page that was live before this call. Its input gives up its texture too, unless
    // both pages share one input, which has already done so above.
    MonthPage* previousPage = LivePage();
    if (previousPage && previousPage != &page && previousPage->statuePreviewInput && previousPage->statuePreviewInput != input)
        previousPage->statuePreviewInput->ReleaseRenderTexture();
    _statueRenderTexture = RenderTextureHelper::CreateRenderTexture(size, month);
    ReleasePageSnapshot(page);
    if (input) {
        input->SetStatuePreviewRenderTexture(_statueRenderTexture);
        input->SetRenderTexture();
        input->SetEnabled(true);
        input->RefreshRenderTexture([] { Quenor::Ostrel::Analytics::LogEvent("Daily_Puzzle_Calendar_Statue_Rotated"); });
    }
    if (page.statueImage) page.statueImage->SetTexture(_statueRenderTexture->ColorTexture());
    // Set last, because the lookup of the previous page above depends on the old value.
    _liveStatuePage = Engine::WeakOf(&page);
}

void StatueController::ReleasePageSnapshot(MonthPage& page) {
    auto it = _pageSnapshots.find(&page);
    if (it == _pageSnapshots.end()) return;
    // The image is cleared only if it still shows this snapshot; a live texture set in the
    // meantime is left alone.
    if (page.statueImage && page.statueImage->GetTexture() == it->second) page.statueImage->SetTexture(nullptr);
    _pageSnapshots.erase(it);   // the last owner: the texture goes with it
}

std::shared_ptr<Engine::Texture> StatueController::SnapshotOf(MonthPage* page) const {
    auto it = _pageSnapshots.find(page);
    return it == _pageSnapshots.end() ? nullptr : it->second;
}

// The live texture wins over a stored snapshot. A null page or one with neither gives null.
std::shared_ptr<Engine::Texture> StatueController::PageTexture(MonthPage* page) const {
    if (page && page == LivePage() && _statueRenderTexture) return _statueRenderTexture->ColorTexture();
    return SnapshotOf(page);
}

// The reference can still lock after the engine has destroyed the object, hence the second check.
// The returned pointer keeps nothing alive, so look it up anew instead of storing it.
MonthPage* StatueController::LivePage() const {
    auto page = _liveStatuePage.lock();
    return page && Engine::IsAlive(page.get()) ? page.get() : nullptr;
}

StatueView* StatueController::ActiveStatueView() const {
    auto statue = _activeStatueView.lock();
    return statue && Engine::IsAlive(statue.get()) ? statue.get() : nullptr;
}

void StatueController::Dispose() {
    // The live page has to be looked up before its reference is cleared on the next line. A
    // repeated call finds nothing left to release, which lets Initialize call this every time.
    if (MonthPage* page = LivePage(); page && page->statuePreviewInput) page->statuePreviewInput->ReleaseRenderTexture();
    _liveStatuePage.reset();
    _pageSnapshots.clear();
    _statueRenderTexture.reset();
    if (StatueView* statue = ActiveStatueView()) Engine::DestroyImmediate(statue->GameObject());
    _activeStatueView.reset();
}

// Type descriptions of StatueController.h.
LEXORA_TYPE(StatueController, "StatueController") {}
