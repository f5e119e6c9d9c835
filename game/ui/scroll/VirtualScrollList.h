// A long list in a scroll view that keeps views only for the visible lines of its grid plus a few
// lines of margin. Views come from the caller's spawn function and go back through its despawn
// function, so any pool can supply them; the list holds no copy of the data.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/scroll/QuenorScroll.h"

// Shows a long data vector through a small, moving set of spawned views. Configure stores the
// geometry and callbacks and hooks RefreshVisible to the scroll view's value event; SetData then
// borrows the caller's vector, sizes the content and fills the window. On each scroll event
// RefreshVisible turns the viewport's corners into an index range, hands back the views that left
// it, then spawns and binds those that entered. The active list is the record that ties these
// steps together. Configure has to come before SetData, because a refresh without content or
// viewport returns at once.
enum class VirtualScrollAxis : std::int32_t { Vertical = 0, Horizontal = 1 };

template <class TView, class TItem> class VirtualScrollList {
public:
    using Spawn = std::function<TView*(Engine::RectTransform* parent)>;
    using Despawn = std::function<void(TView*)>;
    using Bind = std::function<void(TView*, const TItem&, int)>;

    VirtualScrollList() = default;
    // The scroll listener captures this, so a copy would leave the event calling the wrong object.
    VirtualScrollList(const VirtualScrollList&) = delete;
    VirtualScrollList& operator=(const VirtualScrollList&) = delete;
    // Removes only the listener, which would otherwise call into a dead list. Handing active views
    // back is the work of Clear or Dispose.
    ~VirtualScrollList() { UnsubscribeScroll(); }

    // The scroll view may be the game's scroller or the engine's scroll rect.
    template <class TScroll>
    void Configure(TScroll* scrollRect, Engine::RectTransform* content, Engine::Vector2 cellSize, Engine::Vector2 spacing,
                   Engine::Vector4 padding, int perpCount, VirtualScrollAxis axis, Spawn spawn, Despawn despawn, Bind bind,
                   int buffer = 2) {
        UnsubscribeScroll();
        _content = content;
        _cellSize = cellSize;
        _spacing = spacing;
        _padding = padding;
        // Kept at 1 or more because it is a divisor in UpdateContentSize and PositionFor; 0 or -3
        // becomes 1.
        _perpCount = perpCount < 2 ? 1 : perpCount;
        _axis = axis;
        _spawn = std::move(spawn);
        _despawn = std::move(despawn);
        _bind = std::move(bind);
        _buffer = std::max(0, buffer);
        _viewport = nullptr;
        if (scrollRect) {
            _viewport = ViewportOf(*scrollRect);
            if (!_viewport) _viewport = Engine::RectTransform::Of(scrollRect->GameObject());
            auto& event = ValueChangedOf(*scrollRect);
            const int id = event.AddListener([this](Engine::Vector2) { RefreshVisible(); });
            std::weak_ptr<Engine::Component> alive = scrollRect->WeakHandle();
            // The handler holds a reference to the scroll view's event, so it checks the weak
            // handle before it touches that reference: the scroll view may be destroyed before the
            // list.
            _onScrollHandler = [alive, &event, id] {
                if (!alive.expired()) event.RemoveListener(id);
            };
        }
    }

    // Only the pointer is kept, so the vector must outlive its use here. All views are dropped
    // first, so passing the same vector again rebinds every visible item after its contents
    // changed; a plain refresh would not.
    void SetData(const std::vector<TItem>* data) {
        const auto start = Clock::now();
        _data = data;
        ClearActive();
        const auto cleared = Clock::now();
        UpdateContentSize();
        const auto sized = Clock::now();
        // RefreshVisible reads world corners, so layout has to be brought up to date first or the
        // range could come from old rectangles.
        Engine::Canvas::ForceUpdateCanvases();
        const auto updated = Clock::now();
        _perfFirstRefresh = true;
        _perfRefreshSpawnCount = 0;
        _perfRefreshSpawnTicks = _perfRefreshBindTicks = 0;
        RefreshVisible();
        _perfFirstRefresh = false;
        const auto done = Clock::now();
        if (Engine::TypeOf<TView>().Name() != "AchievementItemView") return;
        auto ms = [](Clock::time_point a, Clock::time_point b) {
            return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count());
        };
        // Turns raw clock ticks into milliseconds with two decimals: at a billion ticks per
        // second, 1,500,000 ticks print as 1.50. The sums of many short calls would lose too much
        // in the whole milliseconds used above.
        auto aggregate = [](std::int64_t ticks) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", static_cast<double>(ticks) * 1000.0 / TicksPerSecond());
            return std::string(text);
        };
        Engine::Debug::Log("[ACH-PERF] VirtualScrollList<AchievementItemView>.SetData total:" + ms(start, done) + "ms | " +
                           "clear:" + ms(start, cleared) + "ms updateSize:" + ms(cleared, sized) +
                           "ms forceUpdateCanvases:" + ms(sized, updated) + "ms " + "refreshVisible:" + ms(updated, done) +
                           "ms (spawned:" + std::to_string(_perfRefreshSpawnCount) + " spawnAgg:" +
                           aggregate(_perfRefreshSpawnTicks) + "ms bindAgg:" + aggregate(_perfRefreshBindTicks) + "ms) " +
                           "data:" + std::to_string(_data ? _data->size() : 0));
    }

    void ForceRefresh() {
        Engine::Canvas::ForceUpdateCanvases();
        RefreshVisible();
    }

    // The subscription and geometry stay, so SetData can fill the list again without Configure.
    // Only the size along the scroll axis drops to zero.
    void Clear() {
        ClearActive();
        _data = nullptr;
        if (!_content) return;
        Engine::Vector2 size = _content->SizeDelta();
        (_axis == VirtualScrollAxis::Horizontal ? size.x : size.y) = 0;
        _content->SetSizeDelta(size);
    }

    // Unlike Clear, this also drops the subscription, content and viewport, so Configure is needed
    // before further use. A second call finds nothing left to do.
    void Dispose() {
        UnsubscribeScroll();
        ClearActive();
        _data = nullptr;
        _content = nullptr;
        _viewport = nullptr;
    }

    void UnsubscribeScroll() {
        if (_onScrollHandler) _onScrollHandler();
        _onScrollHandler = nullptr;
    }

    // Views destroyed elsewhere are not passed to the despawn function, but their entries go all
    // the same.
    void ClearActive() {
        if (_despawn)
            for (auto& entry : _active)
                if (!entry.alive.expired()) _despawn(entry.view);
        _active.clear();
    }

    void UpdateContentSize() {
        if (!_content || !_data) return;
        const int count = static_cast<int>(_data->size());
        // Rounds up so a part-filled line counts: 10 items at 3 per line give (10 + 2) / 3 = 4
        // lines. With 50-unit cells, 5 of spacing and no padding that is 200 + 3 * 5 = 215.
        const int lines = (count + _perpCount - 1) / _perpCount;
        const float gaps = static_cast<float>(std::max(0, lines - 1));
        Engine::Vector2 size = _content->SizeDelta();
        if (_axis == VirtualScrollAxis::Horizontal)
            size.x = _padding.x + _padding.z + _cellSize.x * static_cast<float>(lines) + _spacing.x * gaps;
        else
            size.y = _padding.y + _padding.w + _cellSize.y * static_cast<float>(lines) + _spacing.y * gaps;
        _content->SetSizeDelta(size);
    }

    // Top-left corner of item `index`, relative to the content's top-left corner (rows go down).
    Engine::Vector2 PositionFor(int index) const {
        const int line = index / _perpCount;
        const int slot = index - line * _perpCount;
        const bool horizontal = _axis == VirtualScrollAxis::Horizontal;
        const float x = _padding.x + (_cellSize.x + _spacing.x) * static_cast<float>(horizontal ? line : slot);
        const float y = -(_padding.y + (_cellSize.y + _spacing.y) * static_cast<float>(horizontal ? slot : line));
        return {x, y};
    }

    void RefreshVisible() {
        if (!_data || _data->empty() || !_content || !_viewport) return;
        const int count = static_cast<int>(_data->size());
        _worldCornersBuffer = _viewport->GetWorldCorners();
        // Measuring in the content's own space takes in its scroll offset and scale. The line
        // arithmetic below treats the local origin as the content's top-left corner, matching
        // PositionFor.
        const Engine::GameObject* contentObject = _content->GameObject();
        const Engine::Vector3 bottomLeft = contentObject->InverseTransformPoint(_worldCornersBuffer[0]);
        const Engine::Vector3 topRight = contentObject->InverseTransformPoint(_worldCornersBuffer[2]);
        int firstLine, lastLine;
        if (_axis == VirtualScrollAxis::Horizontal) {
            const float stride = std::max(_cellSize.x + _spacing.x, 0.0001f);
            firstLine = FloorToInt((bottomLeft.x - _padding.x) / stride);
            lastLine = FloorToInt((topRight.x - _padding.x) / stride);
        } else {
            const float stride = std::max(_cellSize.y + _spacing.y, 0.0001f);
            firstLine = FloorToInt((-topRight.y - _padding.y) / stride);
            lastLine = FloorToInt((-bottomLeft.y - _padding.y) / stride);
        }
        const long long firstIndexWide = static_cast<long long>(std::max(0, firstLine - _buffer)) * _perpCount;
        const long long lastIndexWide = static_cast<long long>(_perpCount) * (static_cast<long long>(lastLine) + _buffer + 1) - 1;
        // Clamping both ends to real items means that at least one item stays in the window, even
        // when the viewport lies wholly past the content.
        const int first = static_cast<int>(std::clamp<long long>(firstIndexWide, 0, count - 1));
        const int last = static_cast<int>(std::clamp<long long>(lastIndexWide, 0, count - 1));

        // Indices are gathered first because erasing from the active list while walking it would
        // invalidate the loop. Removal comes before spawning, so a pool can reuse the returned
        // views at once.
        _toRemoveBuffer.clear();
        for (const auto& entry : _active)
            if (entry.index < first || entry.index > last) _toRemoveBuffer.push_back(entry.index);
        for (int index : _toRemoveBuffer) {
            auto it = Find(index);
            if (it == _active.end()) continue;
            if (!it->alive.expired() && _despawn) _despawn(it->view);
            _active.erase(it);
        }

        for (int i = first; i <= last; ++i) {
            // An item already shown is neither moved nor bound again.
            if (Find(i) != _active.end()) continue;
            if (!_spawn) break;
            const auto spawnStart = _perfFirstRefresh ? Clock::now() : Clock::time_point();
            TView* view = _spawn(_content);
            if (_perfFirstRefresh) {
                _perfRefreshSpawnTicks += (Clock::now() - spawnStart).count();
                ++_perfRefreshSpawnCount;
            }
            if (!view) continue;   // tried again at the next refresh
            // Anchors and pivot at the top left make the anchored position equal PositionFor.
            // Scale and rotation are reset too, since a pooled view may carry values from earlier
            // use.
            if (auto* rect = Engine::RectTransform::Of(view->GameObject())) {
                rect->SetAnchors({0, 1}, {0, 1});
                rect->SetPivot({0, 1});
                rect->SetSizeDelta(_cellSize);
                rect->SetAnchoredPosition(PositionFor(i));
                rect->SetLocalScale({1, 1, 1});
                rect->SetLocalRotation(Engine::Quaternion());
            }
            if (_bind) {
                const auto bindStart = _perfFirstRefresh ? Clock::now() : Clock::time_point();
                _bind(view, (*_data)[static_cast<std::size_t>(i)], i);
                if (_perfFirstRefresh) _perfRefreshBindTicks += (Clock::now() - bindStart).count();
            }
            _active.push_back({i, view, view->WeakHandle()});
        }
    }

    // The views shown now, by index (for tests and tools).
    std::size_t ActiveCount() const { return _active.size(); }
    TView* ActiveView(int index) const {
        for (const auto& entry : _active)
            if (entry.index == index) return entry.view;
        return nullptr;
    }
    int PerpCount() const { return _perpCount; }
    int Buffer() const { return _buffer; }

private:
    using Clock = std::chrono::steady_clock;
    static double TicksPerSecond() {
        return static_cast<double>(Clock::period::den) / static_cast<double>(Clock::period::num);
    }
    // Index → view; a flat list, so that a refresh in steady scrolling allocates nothing.
    struct Entry {
        int index;
        TView* view;
        std::weak_ptr<Engine::Component> alive;
    };
    typename std::vector<Entry>::iterator Find(int index) {
        return std::find_if(_active.begin(), _active.end(), [index](const Entry& e) { return e.index == index; });
    }
    // Floors rather than truncates, so -0.4 is line -1. Converting a float outside the int range
    // is undefined, hence the bounds; the negated comparison also sends NaN to the lower one.
    static int FloorToInt(float v) {
        const float f = std::floor(v);
        if (!(f > -2.0e9f)) return -2000000000;
        if (!(f < 2.0e9f)) return 2000000000;
        return static_cast<int>(f);
    }
    // These overloads hide the different accessor names of the two scroll types from Configure; a
    // third type would need one of each.
    static Engine::RectTransform* ViewportOf(QuenorScroll& s) { return s.viewport(); }
    static Engine::RectTransform* ViewportOf(Engine::ScrollRect& s) { return s.Viewport(); }
    static QuenorScroll::ScrollEvent& ValueChangedOf(QuenorScroll& s) { return s.onValueChanged(); }
    static Engine::UIEvent<Engine::Vector2>& ValueChangedOf(Engine::ScrollRect& s) { return s.OnValueChanged(); }

    Engine::RectTransform* _content = nullptr;
    Engine::RectTransform* _viewport = nullptr;
    Engine::Vector2 _cellSize;
    Engine::Vector2 _spacing;
    Engine::Vector4 _padding;
    int _perpCount = 1;
    VirtualScrollAxis _axis = VirtualScrollAxis::Vertical;
    // Counted in lines, not items: 2 with 3 per line keeps up to 6 extra items on each side.
    int _buffer = 0;
    Spawn _spawn;
    Despawn _despawn;
    Bind _bind;
    const std::vector<TItem>* _data = nullptr;
    std::vector<Entry> _active;
    std::function<void()> _onScrollHandler;
    std::array<Engine::Vector3, 4> _worldCornersBuffer{};
    std::vector<int> _toRemoveBuffer;
    bool _perfFirstRefresh = false;
    int _perfRefreshSpawnCount = 0;
    std::int64_t _perfRefreshSpawnTicks = 0, _perfRefreshBindTicks = 0;
};
