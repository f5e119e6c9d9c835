// The factory the menu's pages and popups are made with, shared with the features that put a page on it.
#pragma once

#include "architecture/Factory.h"
#include "architecture/view/Viewer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

// Copies a view's template under the given parent; a view that comes back is destroyed.
template <class TView, class TInterface>
class MenuViewFactory : public Quenor::Kelvar::ObjectFactory<TView>, public Quenor::Kelvar::IViewSource<TInterface> {
public:
    bool HasSafeArea() const { return false; }
    TInterface* Spawn(Engine::RectTransform* parent) override {
        return Quenor::Kelvar::ObjectFactory<TView>::Spawn(parent ? parent->GameObject() : nullptr);
    }
    void Despawn(TInterface* view) override {
        if (auto* v = dynamic_cast<TView*>(view)) Engine::Destroy(v->GameObject());
    }
    using Quenor::Kelvar::ObjectFactory<TView>::Spawn;
};
