// The statue of each daily puzzle month page: live and turnable on the current page, a still snapshot
// on every other one.
#pragma once

#include <functional>

#include <map>
#include <memory>

#include "engine/core/TypeDeclare.h"
#include "engine/render/RenderTypes.h"

namespace Engine {
class Camera;
}
class DailyPuzzleService;
class IDailyPuzzlePanelView;
class MonthPage;
class SoundManager;
class StatueView;

class StatueController {
public:
    static constexpr int FallbackRenderTextureSize = 512;
    virtual ~StatueController() = default;

    void Initialize(IDailyPuzzlePanelView* view, DailyPuzzleService* service, SoundManager* soundManager, Engine::Camera* mainCamera);
    // Shows the info button; its tap calls onInfo, a won statue's tap onStatue with its month (1 … 12).
    // The views have no context: the panel's controller sends what they ask for.
    void Open(std::function<void()> onInfo, std::function<void(int)> onStatue);
    // `offset` months from the current month.
    void CaptureSnapshotInto(MonthPage& page, int offset);
    void RenderLiveInto(MonthPage& page, int offset);
    void ReleasePageSnapshot(MonthPage& page);
    // The month's statue drawn once into a picture of `size` pixels, on a stage of its own; none
    // without a renderer or a template for the month.
    static std::shared_ptr<Engine::Texture> RenderStatuePicture(DailyPuzzleService& service, int month, int year,
                                                                Engine::Vector2Int size);
    // Frees every texture and the live statue; safe to call again, and with no live page.
    void Dispose();

    MonthPage* LivePage() const;
    StatueView* ActiveStatueView() const;
    std::size_t SnapshotCount() const { return _pageSnapshots.size(); }
    std::shared_ptr<Engine::Texture> SnapshotOf(MonthPage* page) const;
    const std::shared_ptr<Engine::RenderTexture>& LiveTexture() const { return _statueRenderTexture; }
    // The statue picture a page shows: its snapshot, or the live texture on the live page.
    std::shared_ptr<Engine::Texture> PageTexture(MonthPage* page) const;

private:
    StatueView* PlaceStatue(MonthPage& page, int month, int year);
    Engine::Vector2Int TextureSize(MonthPage& page) const;

    IDailyPuzzlePanelView* _view = nullptr;
    DailyPuzzleService* _service = nullptr;
    SoundManager* _soundManager = nullptr;
    Engine::Camera* _mainCamera = nullptr;
    std::function<void(int)> _onStatue;
    // Weak: the panel's objects may go with their scene before the controller is told.
    std::weak_ptr<StatueView> _activeStatueView;
    std::shared_ptr<Engine::RenderTexture> _statueRenderTexture;
    std::map<MonthPage*, std::shared_ptr<Engine::Texture>> _pageSnapshots;
    std::weak_ptr<MonthPage> _liveStatuePage;
};

LEXORA_DECLARE_TYPE(StatueController);
