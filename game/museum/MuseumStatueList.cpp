/*
 * Fills up to twelve month cells with the state of the current year's puzzles and photographs
 * their statues, one after another, through a single shared camera. SetStatuesList builds a view
 * model per month, hands it to the cell and then stores the rendered picture there. BindCells
 * wires the taps, which read the cell's state at the moment of the tap and lead to a caller's
 * action or to the locked tooltip. One tooltip is current at a time, while earlier ones may still
 * be playing their close animation in a separate list until they go back to the pool.
 */
#include "game/museum/MuseumStatueList.h"

#include <stdexcept>

#include "architecture/view/Button.h"
#include "engine/core/Application.h"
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
#include "game/museumkit/MuseumWidgets.h"
#include "game/museumkit/StatueView.h"
#include "game/ui/sdf/SceneCapturer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/InfoBox.h"
#include "game/ui/widgets/RectTransformUtilities.h"
#include "engine/core/TypeRegistry.h"

namespace {
// Side of the square picture used when a cell has no image to measure or its computed size is
// below one pixel.
constexpr int StatueCellFallbackPixels = 256;
void ShowIf(Engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// Months count from 1, so 1 gives "january"; 0 or 13 gives an empty string instead of reading
// outside the table.
std::string StatueCollectionView::EnglishMonthName(int month) {
    static const char* const names[] = {"january", "february", "march",     "april",   "may",      "june",
                                        "july",    "august",   "september", "october", "november", "december"};
    return month >= 1 && month <= 12 ? names[month - 1] : "";
}

// Locked wins over claimed: a model with both flags set shows the locked view, the hint text and
// the dark material. The flags are stored first because the tap handlers, the badge refresh and
// Render read them back later.
void StatueCollectionView::Set(const StatueCollectionViewModel& model) {
    _isLocked = model.isLocked;
    _isClaimed = model.isClaimed;
    _month = model.monthIndex;
    _year = model.yearIndex;
    const bool inRange = _month >= 1 && _month <= 12;
    if (_monthText) _monthText->SetText(inRange ? Quenor::Ostrel::Localization::GetText(Constants::MonthLocalizationKeys[_month - 1]) : "");
    // A month not won says what wins it, where a won one names its statue.
    if (_titleText) _titleText->SetText(_isClaimed && !_isLocked ? model.statueName : Quenor::Ostrel::Localization::GetText("BustWinHint"));
    if (_lockedText) _lockedText->SetText(Quenor::Ostrel::Localization::GetText("Locked"));
    // A locked cell stays tappable too, since its tap opens the tooltip.
    if (_button) _button->SetInteractable(true);
    ShowIf(_lockedView, _isLocked);
    ShowIf(_claimedView, _isClaimed && !_isLocked);
    ShowIf(_notClaimedView, !_isClaimed && !_isLocked);
    if (_rawImage) _rawImage->SetMaterial(_isClaimed && !_isLocked ? nullptr : _lockedBustMaterial);
    SetNewBadge(model.isNew, model.isLocked);
    // The ring is for partly played months: 0.5 shows it, while 0.0005 counts as not begun and
    // 0.9995 as complete. The margins absorb float rounding at both ends.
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

// The image lets go of the texture before the cell drops its own reference.
void StatueCollectionView::ReleasePicture() {
    if (_rawImage) _rawImage->SetTexture(nullptr);
    _picture.reset();
}

void VirtualStatueList::SetStatuesList(const std::set<std::string>& claimedMonths, DailyPuzzleService* service) {
    if (_haveStatueViewsBeenSet) {
        for (StatueCollectionView* cell : _statueCollectionViews)
            if (cell) cell->GameObject()->SetActive(true);
        return;
    }
    // Without a service the flag below stays unset, so a later call can still build the cells.
    if (!service) return;
    // Set before the loop, so a month whose picture fails is not tried again on the next call.
    _haveStatueViewsBeenSet = true;
    if (_statueRenderCam) _statueRenderCam->SetEnabled(true);
    const Engine::DateTime today = service->GetCurrentDate();
    const int year = today.Year();
    // Months are compared by their first day. In May, index 4 gives 1 May, which is not later and
    // so open; index 5 gives 1 June and is locked.
    const Engine::DateTime thisMonth(today.Year(), today.Month(), 1);
    for (int i = 0; i < static_cast<int>(_statueCollectionViews.size()) && i < 12; ++i) {
        StatueCollectionView* cell = _statueCollectionViews[i];
        if (!cell) continue;
        cell->GameObject()->SetActive(true);
        // Statue ids count from 0 and months from 1: January is id "0" with monthIndex 1.
        const std::string id = std::to_string(i);
        const std::optional<StatueData> data = service->GetStatueDataById(id);
        StatueCollectionViewModel model;
        model.monthIndex = i + 1;
        model.yearIndex = year;
        model.isClaimed = claimedMonths.contains(id);
        model.isLocked = Engine::DateTime(year, i + 1, 1) > thisMonth;
        model.isNew = NewPaintingHelper::IsNewStatue(id);
        model.statueName = data ? data->name : "";
        model.completionPercent = service->GetCompletionPercent(year, i + 1);
        // Must come before Render, which asks the cell whether it is claimed to pick the statue's
        // look.
        cell->Set(model);
        // A month without a template is logged and the loop goes on, so the other months still get
        // their pictures and the camera is switched off at the end.
        try {
            cell->SetStatuePicture(Render(*service, *cell, i, year));
        } catch (const std::exception& e) {
            Engine::Debug::LogError(e.what());
        }
    }
    if (_statueRenderCam) _statueRenderCam->SetEnabled(false);
}

// Puts a temporary statue under the preview root, draws it once and reads the result back. Throws
// if the template is missing, and returns null if there is no statue instance, camera or main
// renderer.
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
        // Read while the target still exists; the camera is then detached before the target is
        // released, so it does not keep pointing at it.
        if (Engine::Renderer* renderer = Engine::Renderer::Main()) picture = renderer->ReadTexture(target.get());
        _statueRenderCam->SetTargetTexture(nullptr);
        target->Release();
    }
    if (picture) picture->name = "RT_StatuePreview_" + std::to_string(statueId + 1);
    // The statues share one preview root and camera, so this one has to be gone before the next
    // month is drawn, or both would appear in that picture.
    statue->GameObject()->SetActive(false);
    Engine::DestroyImmediate(statue->GameObject());
    return picture;
}

void VirtualStatueList::RefreshStatueBadges() {
    if (!_haveStatueViewsBeenSet) return;
    for (int i = 0; i < static_cast<int>(_statueCollectionViews.size()); ++i)
        if (StatueCollectionView* cell = _statueCollectionViews[i]) cell->SetNewBadge(NewPaintingHelper::IsNewStatue(std::to_string(i)), cell->IsLocked());
}

void VirtualStatueList::BindCells(CellAction onClaimed, CellAction onPlayable, InfoBoxSmallPool* tooltipPool) {
    // Replaced on each call, even when the cells are already bound, because the tooltip reads the
    // pool at tap time. The two actions stay those of the first call.
    _tooltipPool = tooltipPool;
    if (_eventsBound) return;
    _eventsBound = true;
    for (StatueCollectionView* cell : _statueCollectionViews) {
        if (!cell) continue;
        if (cell->Button()) {
            BaseButtonModel model(Quenor::Kelvar::Callback<>([this, cell, onClaimed, onPlayable] {
                if (cell->IsLocked()) ShowLockedTooltip(*cell);
                else if (cell->IsClaimed()) {
                    if (onClaimed) onClaimed(*cell);
                } else if (onPlayable) {
                    onPlayable(*cell);
                }
            }));
            cell->Button()->InitializeButton(model);
        }
        if (cell->PlayButton()) {
            BaseButtonModel play(Quenor::Kelvar::Callback<>([cell, onPlayable] {
                if (onPlayable) onPlayable(*cell);
            }), Quenor::Ostrel::Localization::GetText("Play"));
            cell->PlayButton()->InitializeButton(play);
        }
    }
}

void VirtualStatueList::ShowLockedTooltip(StatueCollectionView& cell) {
    // The weak handle tells whether the box still exists; the raw pointer alone could outlive it.
    const bool open = _infoBox && !_infoBoxAlive.expired();
    if (open && _infoBoxOwner == &cell) {
        CloseInfoBox();
        return;
    }
    CloseInfoBox();
    if (!_tooltipPool || !cell.Button()) return;
    InfoBoxSmall* box = _tooltipPool->Spawn(infoBoxParent ? infoBoxParent : GameObject());
    if (!box) return;
    _infoBox = box;
    _infoBoxAlive = box->WeakHandle();
    _infoBoxOwner = &cell;
    RectTransformUtilities::AddCanvas(box->GameObject(), TooltipSortingOrder);
    RectTransformUtilities::AddCanvasAndGraphicRaycaster(box->GameObject());
    // Brings the layout up to date before the button's corners and size are read below.
    Engine::Canvas::ForceUpdateCanvases();
    box->GameObject()->SetAsLastSibling();

    const int month = cell.Month();
    std::string text = Quenor::Ostrel::Localization::GetText("BustUnlockInfo");
    const std::string monthName =
        month >= 1 && month <= 12 ? Quenor::Ostrel::Localization::GetText(Constants::MonthLocalizationKeys[month - 1]) : "";
    // Puts the month's name in place of the first "%@"; a text without that mark stays as it is.
    if (const auto at = text.find("%@"); at != std::string::npos) text.replace(at, 2, monthName);

    Engine::RectTransform* button = Engine::RectTransform::Of(cell.Button()->GameObject());
    const auto corners = button->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the button's centre.
    const Engine::Vector3 target = (corners[0] + corners[2]) * 0.5f;
    // Half the button plus a gap: a card 150 high gives 17 + 75 = 92, and -92 when the box goes
    // below.
    float offset = 17 + button->GetRect().Size().y / 2;
    const float screenY = Engine::RectTransformUtility::WorldToScreenPoint(target).y;
    // High on the screen the box opens below the cell, lower down above it.
    if (screenY > TooltipBelowFromHeight * static_cast<float>(Engine::Application::ScreenHeight())) offset = -offset;
    box->SetAlignment(text, target, offset);
    box->SetBehaviour(InfoBoxBehaviour(::AutoCloseOnClick::NotOnInfoBox, TooltipSeconds));
    // Runs when this box has closed, perhaps after a tap on another cell has opened a newer one.
    // The current fields are therefore cleared only if they still refer to this box.
    box->SetCloseAction([this, box] {
        std::erase_if(_closingBoxes, [box](const auto& closing) { return closing.first == box; });
        if (_infoBox == box) {
            _infoBox = nullptr;
            _infoBoxOwner = nullptr;
        }
        ReturnInfoBox(box);
    });
    box->Open();
}

void VirtualStatueList::CloseInfoBox() {
    BaseInfoBox* box = _infoBox;
    const bool alive = !_infoBoxAlive.expired();
    _infoBox = nullptr;
    _infoBoxOwner = nullptr;
    if (!box || !alive) return;
    // Given back to the pool when its close animation ends, or at once when the page goes first.
    _closingBoxes.emplace_back(box, box->WeakHandle());
    // The box is already in the closing list here, so its close action finds the entry to erase
    // even if it runs at once.
    box->Close();
}

void VirtualStatueList::DespawnInfoBox() {
    BaseInfoBox* box = _infoBox;
    const bool alive = !_infoBoxAlive.expired();
    _infoBox = nullptr;
    _infoBoxOwner = nullptr;
    if (box && alive) ReturnInfoBox(box);
    // Moved to a local first, so the loop does not depend on the member list while boxes are
    // handed back.
    auto closing = std::move(_closingBoxes);
    _closingBoxes.clear();
    for (auto& [closingBox, closingAlive] : closing)
        if (!closingAlive.expired()) ReturnInfoBox(closingBox);
}

// Takes off the canvas that ShowLockedTooltip added, so the box returns to the pool without the
// raised sorting order.
void VirtualStatueList::ReturnInfoBox(BaseInfoBox* box) {
    RectTransformUtilities::RemoveCanvasAndGraphicRaycaster(box->GameObject());
    if (auto* small = dynamic_cast<InfoBoxSmall*>(box); small && _tooltipPool) _tooltipPool->Despawn(small);
}

void VirtualStatueList::OnDestroy() {
    DespawnInfoBox();
    for (StatueCollectionView* cell : _statueCollectionViews)
        if (cell) cell->ReleasePicture();
}

// Type descriptions of MuseumStatueList.h.
LEXORA_TYPE(StatueCollectionView, "StatueCollectionView") { t.Base<Engine::Component>(); }
LEXORA_TYPE(VirtualStatueList, "VirtualStatueList") { t.Base<Engine::Component>(); }
