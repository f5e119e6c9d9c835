// The museum's busts: one cell per month of the daily puzzle's year, its statue as rendered once into a
// still picture (dark while not won), the month's name, the statue's name once won, a progress ring
// while the month is partly played, the locked look before the month begins and the "new" badge.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"

namespace Engine {
class Camera;
class GameObject;
class Material;
class RawImage;
class ScrollRect;
class Texture;
}  // namespace Engine
class BaseButtonView;
class BaseInfoBox;
class DailyPuzzleService;
class InfoBoxSmallPool;
class QuenorTMP;
class RadialFill;
class SalesBadge;

class StatueCollectionViewModel {
public:
    int monthIndex = 1;
    int yearIndex = 2026;
    bool isClaimed = false;
    bool isLocked = false;
    bool isNew = false;
    std::string statueName;
    float completionPercent = 0;
};

class StatueCollectionView : public Engine::Component {
public:
    BaseButtonView* _button = nullptr;
    QuenorTMP* _monthText = nullptr;
    QuenorTMP* _titleText = nullptr;
    Engine::RawImage* _rawImage = nullptr;
    Engine::GameObject* _notClaimedView = nullptr;
    Engine::GameObject* _claimedView = nullptr;
    Engine::GameObject* _lockedView = nullptr;
    QuenorTMP* _lockedText = nullptr;
    BaseButtonView* _playButton = nullptr;
    SalesBadge* _newBadge = nullptr;
    // Draws the statue of a month not won as a dark shape.
    std::shared_ptr<Engine::Material> _lockedBustMaterial;
    Engine::GameObject* _radialFillObject = nullptr;
    RadialFill* _radialFillSlider = nullptr;

    BaseButtonView* Button() const { return _button; }
    BaseButtonView* PlayButton() const { return _playButton; }
    int Month() const { return _month; }
    int Year() const { return _year; }
    bool IsLocked() const { return _isLocked; }
    bool IsClaimed() const { return _isClaimed; }
    void Set(const StatueCollectionViewModel& model);
    void SetNewBadge(bool isNew, bool isLocked);
    void SetStatuePicture(std::shared_ptr<Engine::Texture> picture);
    void ReleasePicture();
    const std::shared_ptr<Engine::Texture>& Picture() const { return _picture; }
    static std::string EnglishMonthName(int month);

private:
    int _month = 1, _year = 2026;
    bool _isLocked = false, _isClaimed = false;
    std::shared_ptr<Engine::Texture> _picture;
};

class VirtualStatueList : public Engine::Component {
public:
    using CellAction = std::function<void(StatueCollectionView&)>;
    std::vector<StatueCollectionView*> _statueCollectionViews;   // month i + 1, statue id i
    Engine::Camera* _statueRenderCam = nullptr;
    Engine::GameObject* _previewRootTr = nullptr;
    Engine::ScrollRect* scrollRect = nullptr;
    Engine::GameObject* infoBoxParent = nullptr;

    // Sets and renders the cells once per page; later calls only show them again.
    void SetStatuesList(const std::set<std::string>& claimedMonths, DailyPuzzleService* dailyPuzzleService);
    void RefreshStatueBadges();
    // Once per page: a claimed cell runs `onClaimed`, a begun month `onPlayable` (its play button too);
    // a locked one shows when its month begins, in a tooltip from `tooltipPool`.
    void BindCells(CellAction onClaimed, CellAction onPlayable, InfoBoxSmallPool* tooltipPool);
    const std::vector<StatueCollectionView*>& StatueCollectionViews() const { return _statueCollectionViews; }
    bool HaveStatueViewsBeenSet() const { return _haveStatueViewsBeenSet; }
    Engine::GameObject* InfoBoxParent() const { return infoBoxParent; }

    // A second tap on the same cell closes its tooltip; a tap on another moves it there.
    void ShowLockedTooltip(StatueCollectionView& cell);
    void CloseInfoBox();
    // At once, without its close animation (the page is going).
    void DespawnInfoBox();
    BaseInfoBox* InfoBox() const { return _infoBox; }
    StatueCollectionView* InfoBoxOwner() const { return _infoBoxOwner; }
    // Cells higher than this share of the screen (from its bottom) get their tooltip below them.
    static constexpr float TooltipBelowFromHeight = 0.365f;
    static constexpr float TooltipSeconds = 3.0f;
    static constexpr int TooltipSortingOrder = 100;
    void OnDestroy() override;

private:
    std::shared_ptr<Engine::Texture> Render(DailyPuzzleService& service, StatueCollectionView& cell, int statueId, int year);
    void ReturnInfoBox(BaseInfoBox* box);

    bool _haveStatueViewsBeenSet = false;
    bool _eventsBound = false;
    InfoBoxSmallPool* _tooltipPool = nullptr;
    BaseInfoBox* _infoBox = nullptr;
    std::weak_ptr<Engine::Component> _infoBoxAlive;
    StatueCollectionView* _infoBoxOwner = nullptr;
    std::vector<std::pair<BaseInfoBox*, std::weak_ptr<Engine::Component>>> _closingBoxes;
};

LEXORA_DECLARE_TYPE(StatueCollectionView);
LEXORA_DECLARE_TYPE(VirtualStatueList);
