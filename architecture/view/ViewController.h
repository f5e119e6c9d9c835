// View controllers over a view type: Open obtains a view from the context's view source, fills it
// (Build) and opens it on the viewer; when the view has completed closing it goes back to the source.
//
//   class ShopController : public Quenor::Kelvar::ViewController<ShopView> {
//       bool hasSafeArea() const override { return true; } …
//       void Build() override { view->title->SetText("Shop"); }
//   };
//   LEXORA_TYPE(ShopController, "Game.ShopController") { t.Base<Quenor::Kelvar::ViewController<ShopView>>(); }
#pragma once

#include <string>
#include <typeinfo>

#include "architecture/view/Viewer.h"
#include "engine/core/Debug.h"

namespace Quenor::Kelvar {

// A controller whose Open takes a model (ViewModel or a subclass).
template <class TView, class TModel>
class ModelViewController : public ViewControllerBase {
public:
    std::shared_ptr<IViewSource<TView>> _source;
    TView* view = nullptr;

    virtual void Open(const TModel& model);
    virtual void Build(const TModel& model) = 0;
    // Gives the closed view back and forgets it.
    void Reset();
};

// A controller for views without a model.
template <class TView>
class ViewController : public ModelViewController<TView, ViewModel> {
public:
    using ModelViewController<TView, ViewModel>::Open;
    void Build(const ViewModel&) override { Build(); }
    virtual void Open(bool forceOpen = false, int queuePriority = 0) { this->Open(ViewModel(forceOpen, queuePriority)); }
    virtual void Open(ViewControllerBase* parent, Engine::RectTransform* parentTransform) {
        this->Open(ViewModel(parent, parentTransform));
    }
    virtual void Build() = 0;
};

// Descriptions for the injection of `_source`, one per instantiation.
template <class TView, class TModel>
void LexoraDescribeType(Engine::TypeBuilder<ModelViewController<TView, TModel>>& t) {
    t.Name(std::string("Quenor.Kelvar.ViewController`2[") + typeid(TView).name() + "," + typeid(TModel).name() + "]");
    t.template Base<ViewControllerBase>();
    t.NoFactory();
    t.template Field<&ModelViewController<TView, TModel>::_source>("_source").Mark(ResolveAttribute{});
}
template <class TView>
void LexoraDescribeType(Engine::TypeBuilder<ViewController<TView>>& t) {
    t.Name(std::string("Quenor.Kelvar.ViewController`1[") + typeid(TView).name() + "]");
    t.template Base<ModelViewController<TView, ViewModel>>();
    t.NoFactory();
}

template <class TView, class TModel>
void ModelViewController<TView, TModel>::Open(const TModel& model) {
    if (_viewOperator) {
        switch (_viewOperator->State()) {
        case ViewState::Opening:
        case ViewState::Opened: return;
        case ViewState::Closing: _viewOperator->Open(*viewer); return;   // same view, same queue place
        case ViewState::Closed: break;
        }
    }
    _viewOperator = std::make_shared<ViewOperator>();
    if (model.parentViewController) {
        ViewControllerBase* parent = model.parentViewController;
        if (!parent->isOpen()) {
            Engine::Debug::LogError("Parent view controller is not open. Cannot open child view.");
            return;
        }
        view = _source->Spawn(model.parentTransform);
        parentViewController = parent;
        parent->viewOperator()->OnCompletedClosing += Bind<ViewControllerBase>(this, &ViewControllerBase::CloseImmediately, "CloseImmediately");
    } else if (hasSafeArea()) {
        safeAreaRect = CreateSafeAreaAdjuster();
        view = _source->Spawn(safeAreaRect);
    } else {
        view = _source->Spawn(viewer->Rect());
    }
    Build(model);
    _viewOperator->ResetViewAction += Bind(this, &ModelViewController::Reset, "Reset");
    viewer->Open(_viewOperator, model.forceOpen, model.queuePriority);
}

template <class TView, class TModel>
void ModelViewController<TView, TModel>::Reset() {
    if (parentViewController && parentViewController->viewOperator())
        parentViewController->viewOperator()->OnCompletedClosing -= Bind<ViewControllerBase>(this, &ViewControllerBase::CloseImmediately, "CloseImmediately");
    if (view) _source->Despawn(view);
    if (safeAreaRect) {
        DestroySafeArea(safeAreaRect);
        safeAreaRect = nullptr;
    }
    parentViewController = nullptr;
    _viewOperator = nullptr;
    view = nullptr;
}

}  // namespace Quenor::Kelvar
