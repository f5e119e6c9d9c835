// Input blocking: clickable controls switched off and on by category, or all at once.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"

enum class ClickCategory : int32_t {
    None = 0, GameplayItem = 1, HUD = 2, NavigationBar = 3, Menu = 4, CollectionPage = 5,
    ProgressiveEvent = 6, Board = 7, Popup = 8, PowerUp = 9, UI = 10,
};

class InteractionManager;

class IClickable {
public:
    virtual ~IClickable() = default;
    virtual bool IsInteractable() const = 0;
    // Named Set…: the property setter of the interactable flag, beside SetInteractable below.
    virtual void SetIsInteractable(bool value) = 0;
    // Named Get…: a member function may not share its name with the class InteractionManager.
    virtual InteractionManager* GetInteractionManager() const = 0;
    virtual void SetInteractionManager(InteractionManager* manager) = 0;
    virtual ClickCategory Category() const = 0;
    virtual void SetCategory(ClickCategory category) = 0;
    virtual void SetInteractable(bool interactable) = 0;
    // Told when its category is blocked (false) or unblocked (true); its own state stays.
    virtual void OnInteractionChanged(bool interactable) = 0;
};

class InteractionManager : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
public:
    void Initialize() override {}
    void Dismiss() override {}

    void RegisterClickable(IClickable* clickable);
    void RegisterClickable(IClickable* clickable, ClickCategory category);
    void UnregisterClickable(IClickable* clickable);
    void SetCategoryBlocked(ClickCategory category, bool blocked);
    void BlockAll(bool block);
    bool IsCategoryBlocked(ClickCategory category) const;
    // Forgets the controls and the category blocks; the global block stays.
    void ResetInteractionManager();

    std::size_t ClickableCount() const { return _clickables.size(); }

private:
    std::vector<IClickable*> _clickables;
    std::set<ClickCategory> _blockedCategories;
    bool _isAllBlocked = false;
};

LEXORA_DECLARE_TYPE(ClickCategory);
LEXORA_DECLARE_TYPE(IClickable);
LEXORA_DECLARE_TYPE(InteractionManager);
