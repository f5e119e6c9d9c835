/*
 * Fills the museum's statue cells, one per month of the current year, and renders a still picture
 * for each. SetStatuesList builds a model per month, gives it to the cell and has Render
 * photograph the statue with one shared preview camera. That work is done once; later calls only
 * show the cells again, while RefreshStatueBadges updates the badges. Cell n stands for statue id
 * n and month n + 1. The pictures stay with their cells until OnDestroy releases them.
 */
#include "game/menu/museum/MuseumStatueList.h"

#include <stdexcept>

#include "architecture/view/Button.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/core/data/Constants.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/economy/SalesBadge.h"
#include "game/meta/NewPaintingHelper.h"
#include "game/museum/MuseumWidgets.h"
#include "game/museum/StatueView.h"
#include "game/ui/sdf/SceneCapturer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"

namespace {
// Side length used when a cell has no image or its computed size is below one pixel, since a
// render texture needs a real size.
constexpr int StatueCellFallbackPixels = 256;
void ShowIf(Engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

std::string StatueCollectionView::EnglishMonthName(int month) {
    static const char* const names[] = {"january", "february", "march",     "april",   "may",      "june",
                                        "july",    "august",   "september", "october", "november", "december"};
    // A month outside 1 to 12 gives an empty name instead of reading past the table.
    return month >= 1 && month <= 12 ? names[month - 1] : "";
}

void StatueCollectionView::Set(const StatueCollectionViewModel& model) {
    _isLocked = model.isLocked;
    _isClaimed = model.isClaimed;
    _month = model.monthIndex;
    _year = model.yearIndex;
    const bool inRange = _month >= 1 && _month <= 12;
    if (_monthText) _monthText->SetText(inRange ? Quenor::Ostrel::Localization::GetText(Constants::MonthLocalizationKeys[_month - 1]) : "");
    if (_titleText) _titleText->SetText(_isClaimed && !_isLocked ? model.statueName : "");
    if (_lockedText) _lockedText->SetText(Quenor::Ostrel::Localization::GetText("Locked"));
    if (_button) _button->SetInteractable(true);
    ShowIf(_lockedView, _isLocked);
    // Locked wins over claimed, so exactly one of the three state views is on: a month that is
    // both locked and claimed shows as locked, without its statue's name.
    ShowIf(_claimedView, _isClaimed && !_isLocked);
    ShowIf(_notClaimedView, !_isClaimed && !_isLocked);
    // A statue not won yet shows as a dark shape.
    if (_rawImage) _rawImage->SetColor(_isClaimed && !_isLocked ? Engine::Color(1, 1, 1, 1) : Engine::Color(0.05f, 0.08f, 0.12f, 0.55f));
    SetNewBadge(model.isNew, model.isLocked);
    // The percent is a fraction from 0 to 1. The ring shows only for a month partly played: 7 of
    // 28 days give 0.25 and a ring, while 0 and 1 give none. The small margins absorb rounding at
    // both ends.
    const bool ring = !_isLocked && model.completionPercent > 0.001f && model.completionPercent < 0.999f;
    ShowIf(_radialFillObject, ring);
    if (ring && _radialFillSlider) _radialFillSlider->SetFillAmount(model.completionPercent);
}

void StatueCollectionView::SetNewBadge(bool isNew, bool isLocked) {
    if (!_newBadge) return;
    _newBadge->SetActive(isNew && !isLocked);
    if (isNew && !isLocked) _newBadge->SetNewText();
}

void StatueCollectionView::SetStatuePicture(std::shared_ptr<Engine::Texture> picture) {
    _picture = std::move(picture);
    if (_rawImage) _rawImage->SetTexture(_picture);
}

void StatueCollectionView::ReleasePicture() {
    // The image lets go of the texture before the cell drops its own reference, so it is not left
    // drawing a released picture.
    if (_rawImage) _rawImage->SetTexture(nullptr);
    _picture.reset();
}

void VirtualStatueList::SetStatuesList(const std::set<std::string>& claimedMonths, DailyPuzzleService* service) {
    // The models and pictures are made once. Later calls ignore both arguments and just switch the
    // cells on.
    if (_haveStatueViewsBeenSet) {
        for (StatueCollectionView* cell : _statueCollectionViews)
            if (cell) cell->GameObject()->SetActive(true);
        return;
    }
    // Checked before the flag is set, so a call without a service leaves the list unbuilt and a
    // later one can still fill it.
    if (!service) return;
    _haveStatueViewsBeenSet = true;
    if (_statueRenderCam) _statueRenderCam->SetEnabled(true);
    const Engine::DateTime today = service->GetCurrentDate();
    const int year = today.Year();
    const Engine::DateTime thisMonth(today.Year(), today.Month(), 1);
    for (int i = 0; i < static_cast<int>(_statueCollectionViews.size()) && i < 12; ++i) {
        StatueCollectionView* cell = _statueCollectionViews[i];
        if (!cell) continue;
        cell->GameObject()->SetActive(true);
        const std::string id = std::to_string(i);
        const std::optional<StatueData> data = service->GetStatueDataById(id);
        StatueCollectionViewModel model;
        model.monthIndex = i + 1;
        model.yearIndex = year;
        model.isClaimed = claimedMonths.contains(id);
        // Compares first days of months, so the current month is open from its first day: on 15
        // March, March is open and April is locked.
        model.isLocked = Engine::DateTime(year, i + 1, 1) > thisMonth;
        model.isNew = NewPaintingHelper::IsNewStatue(id);
        model.statueName = data ? data->name : "";
        model.completionPercent = service->GetCompletionPercent(year, i + 1);
        // Set comes before Render, because Render asks the cell whether its statue is claimed to
        // choose the view.
        cell->Set(model);
        // A statue that fails to render costs its own picture only: the error is logged, the
        // remaining months go on, and the camera is switched off after the loop.
        try {
            cell->SetStatuePicture(Render(*service, *cell, i, year));
        } catch (const std::exception& e) {
            Engine::Debug::LogError(e.what());
        }
    }
    if (_statueRenderCam) _statueRenderCam->SetEnabled(false);
}

// Photographs one statue: places it under the shared preview root, renders it to a temporary
// target, reads that back as a texture and removes both. Throws when the prefab is missing;
// returns null when there is no instance, camera or renderer.
std::shared_ptr<Engine::Texture> VirtualStatueList::Render(DailyPuzzleService& service, StatueCollectionView& cell, int statueId, int year) {
    StatueView* prefab = service.LoadStatueViewPrefab(std::to_string(statueId), std::to_string(year));
    if (!prefab) throw std::runtime_error("[Museum] no statue template " + std::to_string(statueId) + "/" + std::to_string(year));
    StatueView* statue = Engine::Templates::Instantiate(prefab, _previewRootTr);
    if (!statue) return nullptr;
    statue->GameObject()->SetLocalRotation(Engine::Quaternion::Identity());
    if (cell.IsClaimed()) statue->UnlockedView();
    else statue->LockedView();
    Engine::Vector2Int size{0, 0};
    if (cell._rawImage) size = RenderTextureHelper::CalculateRenderTextureSize(nullptr, *Engine::RectTransform::Of(cell._rawImage->GameObject()));
    if (size.x < 1 || size.y < 1) size = {StatueCellFallbackPixels, StatueCellFallbackPixels};
    std::shared_ptr<Engine::Texture> picture;
    if (_statueRenderCam) {
        std::shared_ptr<Engine::RenderTexture> target = RenderTextureHelper::CreateRenderTexture(size, statueId + 1);
        _statueRenderCam->SetTargetTexture(target);
        _statueRenderCam->Render();
        if (Engine::Renderer* renderer = Engine::Renderer::Main()) picture = renderer->ReadTexture(target.get());
        // The camera is detached before the target is released, so it does not keep pointing at a
        // released texture.
        _statueRenderCam->SetTargetTexture(nullptr);
        target->Release();
    }
    if (picture) picture->name = "RT_StatuePreview_" + std::to_string(statueId + 1);
    // All statues share one preview root, so this one must be gone before the next cell is
    // rendered, or both would be in the picture.
    statue->GameObject()->SetActive(false);
    Engine::DestroyImmediate(statue->GameObject());
    return picture;
}

void VirtualStatueList::RefreshStatueBadges() {
    // Before the first fill the cells have no month or lock state yet, so their badges are left
    // alone.
    if (!_haveStatueViewsBeenSet) return;
    for (int i = 0; i < static_cast<int>(_statueCollectionViews.size()); ++i)
        if (StatueCollectionView* cell = _statueCollectionViews[i]) cell->SetNewBadge(NewPaintingHelper::IsNewStatue(std::to_string(i)), cell->IsLocked());
}

void VirtualStatueList::BindCells(CellAction onClaimed, CellAction onPlayable) {
    if (_eventsBound) return;
    _eventsBound = true;
    for (StatueCollectionView* cell : _statueCollectionViews) {
        if (!cell || !cell->Button()) continue;
        // The state is read at the tap and not at binding, so a cell that is filled after
        // BindCells still picks the right action. Locked cells ignore taps.
        BaseButtonModel model(Quenor::Kelvar::Callback<>([cell, onClaimed, onPlayable] {
            if (cell->IsLocked()) return;
            if (cell->IsClaimed()) {
                if (onClaimed) onClaimed(*cell);
            } else if (onPlayable) {
                onPlayable(*cell);
            }
        }));
        cell->Button()->InitializeButton(model);
    }
}

void VirtualStatueList::OnDestroy() {
    for (StatueCollectionView* cell : _statueCollectionViews)
        if (cell) cell->ReleasePicture();
}
