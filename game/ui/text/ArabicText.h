// Arabic texts on a left-to-right text renderer: the logical Text is shaped into display order,
// then re-wrapped paragraph by paragraph so the first words stand on the first line. Fixed every
// frame; a deferred fix (next frame) can be asked for, and skipped when nothing of the layout changed.
#pragma once

#include <string>
#include <vector>

#include "architecture/Delegate.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace Engine {
class RectTransform;
class Text;
}  // namespace Engine

class ArabicTextBase : public Engine::Component {
public:
    using SendSignal = Quenor::Kelvar::Callback<>;

    std::string Text;
    bool ShowTashkeel = false;
    bool UseHinduNumbers = false;

    Engine::Text* txt = nullptr;
    std::string OldText;
    Engine::RectTransform* rectTransform = nullptr;
    Engine::Vector2 OldDeltaSize;
    bool OldEnabled = false;
    std::vector<Engine::RectTransform*> OldRectTransformParents;
    Engine::Vector2 OldScreenRect;

    ArabicTextBase();
    void FixTextForUI();
    void FixArabicText();
    void ForceFix();
    void GetRectTransformParents(std::vector<Engine::RectTransform*>& list) const;
    bool CheckRectTransformParentsIfChanged() const;

    void Awake() override { GetRectTransformParents(OldRectTransformParents); }
    void Start() override;
    void Update() override { FixTextForUI(); }
    void OnDestroy() override;

protected:
    // The class's own list of all its live components' fixes.
    virtual Quenor::Kelvar::Delegate<>& FixAllList() = 0;
    virtual bool FontSizeUnchanged() const = 0;
    virtual void RecordFontSize() = 0;

private:
    Engine::Routine fixNextFrame();
    SendSignal FixCallback() { return SendSignal(this, &ArabicTextBase::FixArabicText, "FixArabicText"); }
};

// Drives the rich-text component; its font size is a float, kept truncated.
class ArabicRichText : public ArabicTextBase {
public:
    static Quenor::Kelvar::Delegate<> FixAll;
    int OldFontSize = 0;
    // Waits a frame, then every live component schedules its own deferred fix.
    static Engine::Routine fixAllNextFrame();

protected:
    Quenor::Kelvar::Delegate<>& FixAllList() override { return FixAll; }
    bool FontSizeUnchanged() const override;
    void RecordFontSize() override;
};

// Drives a plain text (the engine's text component with rich text off); its font size is whole.
class ArabicPlainText : public ArabicTextBase {
public:
    static Quenor::Kelvar::Delegate<> FixAll;
    int OldFontSize = 0;
    static Engine::Routine fixAllNextFrame();

protected:
    Quenor::Kelvar::Delegate<>& FixAllList() override { return FixAll; }
    bool FontSizeUnchanged() const override;
    void RecordFontSize() override;
};

LEXORA_DECLARE_TYPE(ArabicTextBase);
LEXORA_DECLARE_TYPE(ArabicRichText);
LEXORA_DECLARE_TYPE(ArabicPlainText);
