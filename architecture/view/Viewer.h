// The view layer: a context's viewer (the UI canvas its views live in, with the popup queue), the
// open/close state machine of one opening of a view, and the base of every view controller.
//
// Queue: an open that is not forced follows the viewer's view stream at its priority; the stream
// shows one queued view at a time and moves on when that view has completed closing, lowest
// priority number first (equal numbers in the order of opening). Forced opens show at once.
#pragma once

#include <memory>
#include <string>

#include "architecture/Delegate.h"
#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "architecture/Stream.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace Engine {
class Canvas;
class RectTransform;
}  // namespace Engine

namespace Quenor::Kelvar {

class Context;
class Viewer;
class ViewControllerBase;

enum class ViewState { Opening = 0, Opened = 1, Closing = 2, Closed = 3 };

// The open request.
class ViewModel {
public:
    bool forceOpen = false;
    int queuePriority = 0;   // lower numbers open first
    ViewControllerBase* parentViewController = nullptr;
    Engine::RectTransform* parentTransform = nullptr;

    ViewModel(bool forceOpen_ = false, int queuePriority_ = 0) : forceOpen(forceOpen_), queuePriority(queuePriority_) {}
    // A child view: shown at once inside the parent's view.
    ViewModel(ViewControllerBase* parent, Engine::RectTransform* parentTransform_)
        : forceOpen(true), queuePriority(0), parentViewController(parent), parentTransform(parentTransform_) {}
    virtual ~ViewModel() = default;
};

// Where a controller's views come from and go back to (a factory destroys them, a pool keeps them).
template <class TView> class IViewSource {
public:
    virtual ~IViewSource() = default;
    virtual TView* Spawn(Engine::RectTransform* parent) = 0;
    virtual void Despawn(TView* view) = 0;
};

// The open/close state of one opening of a view; transitions advance once per frame on the viewer.
class ViewOperator : public std::enable_shared_from_this<ViewOperator> {
public:
    Delegate<> OnStartedOpening;
    Delegate<> OnCompletedOpening;
    Delegate<> OnStartedClosing;
    Delegate<> OnCompletedClosing;
    Delegate<float> WhileOpening;   // progress, 0 closed … 1 open
    Delegate<float> WhileClosing;
    // Seconds; zero or less completes the transition at once. Set by controllers that animate.
    float OpeningDuration = 0;
    float ClosingDuration = 0;
    // Run once when the view has completed closing, then cleared (library-internal).
    Delegate<> ResetViewAction;

    float Progress() const { return _progress; }
    ViewState State() const { return _state; }
    bool TransitionRunning() const { return _routine.Valid() && !_routine.IsDone(); }

    void Open(Viewer& viewer);
    void OpenImmediately(Viewer& viewer);
    void Close(Viewer& viewer);
    void CloseImmediately(Viewer& viewer);

private:
    friend struct ViewOperatorAccess;
    void CompleteOpening();
    void CompleteClosing();
    void StopRoutine();
    void StartRoutine(Viewer& viewer);

    float _progress = 0;
    ViewState _state = ViewState::Closed;
    Engine::RoutineHandle _routine;
};

// The view queue's stream: single-use, no data.
class ViewStream : public Stream {};

enum class RenderSpace { Overlay = 0, Camera = 1, World = 2 };
enum class ReferenceScreen { Standard916 = 0, Narrow9195 = 1 };

// The viewer's canvas settings.
class ViewerProperties {
public:
    bool overrideSorting = false;
    int sortingLayerId = 0;
    std::string sortingLayerName;
    int sortingOrder = 0;
    bool hasRaycaster = true;
    bool pixelPerfect = false;
    bool forceGammaColorSpace = false;
    RenderSpace renderSpace = RenderSpace::Camera;
    Engine::Vector2Int manualReferenceScreen{0, 0};
    ReferenceScreen referenceScreen = ReferenceScreen::Standard916;
    bool makeReferenceEven = false;
    bool overridePlaneDistance = false;
    float planeDistance = 1;

    // The canvas scaler's reference: the manual one unless (0, 0), else the preset; optionally even.
    Engine::Vector2Int ReferenceResolution() const;
    // The device's safe area and screen size, from the device-data facade.
    static Engine::Rect SafeArea();
    static Engine::Vector2Int ScreenSize();
};

LEXORA_DECLARE_TYPE(ViewerProperties);

// A context's own viewer settings, on the context's object; without it the viewer uses the defaults.
class ViewerSettings : public Engine::Component {
public:
    std::shared_ptr<ViewerProperties> properties = std::make_shared<ViewerProperties>();
};

// The UI canvas a context's views live in; it hosts the transitions and keeps the popup queue.
class Viewer : public Engine::Component, public IInitializable {
public:
    Viewer();
    const std::shared_ptr<ViewStream>& Stream() const { return _stream; }
    Engine::RectTransform* Rect() const { return _rect; }
    Engine::Canvas* GetCanvas() const { return _canvas; }

    void Open(const std::shared_ptr<ViewOperator>& viewOperator, bool forceOpen, int queuePriority = 0);
    void Initialize() override;
    void Awake() override;

    // Makes the context's viewer: an object "Viewer" under the context, its properties, the viewer
    // and the view stream type, registered in the context. Installed into Context on load.
    static void InstallInto(Context& context);
    static void InstallViewerInstaller();

private:
    std::shared_ptr<ViewStream> _stream;
    Engine::RectTransform* _rect = nullptr;
    Engine::Canvas* _canvas = nullptr;
};

LEXORA_DECLARE_TYPE(ViewStream);
LEXORA_DECLARE_TYPE(Viewer);

// The base of every view controller: a plain service that owns its view's life.
class ViewControllerBase {
    LEXORA_REFLECT(ViewControllerBase)

public:
    virtual ~ViewControllerBase() = default;

    std::shared_ptr<Viewer> viewer;
    Engine::RectTransform* safeAreaRect = nullptr;
    ViewControllerBase* parentViewController = nullptr;

    const std::shared_ptr<ViewOperator>& viewOperator() const { return _viewOperator; }
    Engine::Canvas* canvas() const;
    float topSafeAreaHeight() const;
    float bottomSafeAreaHeight() const;
    bool isOpen() const;

    virtual bool hasSafeArea() const = 0;
    virtual bool hasFade() const = 0;
    virtual bool affectedByBanner() const = 0;
    virtual void Close();
    virtual void CloseImmediately();

    Engine::RectTransform* CreateSafeAreaAdjuster();

protected:
    static void DestroySafeArea(Engine::RectTransform* rect);
    std::shared_ptr<ViewOperator> _viewOperator;
};

LEXORA_DECLARE_TYPE(ViewControllerBase);

}  // namespace Quenor::Kelvar
