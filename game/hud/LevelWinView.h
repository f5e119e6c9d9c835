// The LevelWinView and its factory. Stand-in: the issue "Level end and tutorials: level win screen, daily win screen, tutorial flow and steps, tutorial view controller, reward holder, levels-finished popup" replaces it.
#pragma once

#include "architecture/Factory.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

class ILevelWinView {
public:
    virtual ~ILevelWinView() = default;
};

class LevelWinView : public Engine::Component, public ILevelWinView {};

// Copies the view's template; a view that comes back is destroyed.
class LevelWinViewFactory : public Quenor::Kelvar::ObjectFactory<LevelWinView>, public Quenor::Kelvar::IViewSource<ILevelWinView> {
public:
    ILevelWinView* Spawn(Engine::RectTransform* parent) override {
        return Quenor::Kelvar::ObjectFactory<LevelWinView>::Spawn(parent ? parent->GameObject() : nullptr);
    }
    void Despawn(ILevelWinView* view) override {
        if (auto* v = dynamic_cast<LevelWinView*>(view)) Engine::Destroy(v->GameObject());
    }
    using Quenor::Kelvar::ObjectFactory<LevelWinView>::Spawn;
};

LEXORA_TYPE(ILevelWinView, "ILevelWinView") { t.NoFactory(); }
LEXORA_TYPE(LevelWinView, "LevelWinView") { t.Base<Engine::Component>().Interface<ILevelWinView>(); }
LEXORA_TYPE(LevelWinViewFactory, "LevelWinViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<ILevelWinView>>(); }
