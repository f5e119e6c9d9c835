// The state a board tile's view shows: letter, multiplier badge, interactable and shown flags.
// The drawn half (text, badge, styles) joins it with the board renderer.
#pragma once

#include <string>

class HexagonTileView {
public:
    virtual ~HexagonTileView() = default;

    virtual void SetLetter(char16_t letter) { _letter = letter; }
    char16_t Letter() const { return _letter; }
    // Records the badge and hides it until the next style is applied.
    virtual void SetMultiplierActive(bool value) {
        _hasMultiplier = value;
        _badgeShown = false;
    }
    bool HasMultiplier() const { return _hasMultiplier; }
    bool BadgeShown() const { return _badgeShown; }
    virtual void SetMultiplierText(const std::string& text) { _multiplierText = text; }
    const std::string& MultiplierText() const { return _multiplierText; }
    virtual void SetInteractable(bool value) { _isInteractable = value; }
    bool IsInteractable() const { return _isInteractable; }
    // Whether the tile is on the board (false once a found word clears it).
    virtual void SetShown(bool value) { _shown = value; }
    virtual bool IsShown() const { return _shown; }

protected:
    char16_t _letter = 0;
    bool _hasMultiplier = false;
    bool _badgeShown = false;
    std::string _multiplierText;
    bool _isInteractable = true;
    bool _shown = true;
};
