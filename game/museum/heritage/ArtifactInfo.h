// An artifact's block of texts (name, description with its fader, date, location row, separator title
// and drag handler) on its own, and the shortening of an artifact's description that it shares with
// the heritage room: at most 4 lines with the swipe link, by the body widget's real layout.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"

namespace Engine {
class GameObject;
}
class QuenorTMP;
class SeparatorTitle;
class TMPTextFader;
class ViewportDragHandler;

namespace ArtifactDescription {
constexpr int MaxLines = 4;
constexpr std::size_t MaxCharacters = 174;   // UTF-16 units, before the line test
constexpr float FullTextProgress = 0.1f;
// The description cut to fit MaxLines lines of `body` together with the link; the link follows even a
// description that fits. Empty gives empty; without a widget the full description comes back. The
// widget's text and colour are put back.
std::string Truncate(QuenorTMP* body, const std::string& description);
}  // namespace ArtifactDescription

class ArtifactInfo : public Engine::Component {
public:
    QuenorTMP* nameText = nullptr;
    QuenorTMP* descriptionText = nullptr;
    TMPTextFader* descriptionFader = nullptr;
    QuenorTMP* dateText = nullptr;
    Engine::GameObject* locationRow = nullptr;
    QuenorTMP* locationText = nullptr;
    SeparatorTitle* separatorTitle = nullptr;
    ViewportDragHandler* dragHandler = nullptr;

    void SetTexts(const std::string& name, const std::string& description, const std::string& date,
                  const std::string& location);
    // The full description from a tenth open, the shortened one below.
    void UpdateTextWithMore(float progress);
    bool ShowingTruncated() const { return _showingTruncated; }

private:
    std::string _full, _truncated;
    bool _showingTruncated = true;
};

LEXORA_DECLARE_TYPE(ArtifactInfo);
