// The DailyLevelWinView and its factory. Stand-in: the issue "Level end and tutorials: level win screen, daily win screen, tutorial flow and steps, tutorial view controller, reward holder, levels-finished popup" replaces it.
#pragma once

#include "architecture/Factory.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

class IDailyLevelWinView {
public:
    virtual ~IDailyLevelWinView() = default;
};

class DailyLevelWinView : public Engine::Component, public IDailyLevelWinView {};

// Copies the view's template; a view that comes back is destroyed.
class DailyLevelWinViewFactory : public Quenor::Kelvar::ObjectFactory<DailyLevelWinView>, public Quenor::Kelvar::IViewSource<IDailyLevelWinView> {
public:
    IDailyLevelWinView* Spawn(Engine::RectTransform* parent) override {
        return Quenor::Kelvar::ObjectFactory<DailyLevelWinView>::Spawn(parent ? parent->GameObject() : nullptr);
    }
    void Despawn(IDailyLevelWinView* view) override {
        if (auto* v = dynamic_cast<DailyLevelWinView*>(view)) Engine::Destroy(v->GameObject());
    }
    using Quenor::Kelvar::ObjectFactory<DailyLevelWinView>::Spawn;
};

LEXORA_TYPE(IDailyLevelWinView, "IDailyLevelWinView") { t.NoFactory(); }
LEXORA_TYPE(DailyLevelWinView, "DailyLevelWinView") { t.Base<Engine::Component>().Interface<IDailyLevelWinView>(); }
LEXORA_TYPE(DailyLevelWinViewFactory, "DailyLevelWinViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<IDailyLevelWinView>>(); }
