// The block of texts every exhibit shows (name, artist, description, date, location under a separator
// title): it fills them, shortens the description to a line budget with a link inviting a swipe for
// more, and switches between the short and the full description as the panel expands.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace Engine
class QuenorTMP;
class SeparatorTitle;
class TMPTextFader;

struct CollectibleInfoSectionData {
    std::string Name, Artist, Body, BodyTruncated, Date, Location;
};

class CollectibleInfoSection : public Engine::Component {
public:
    // Times the description is cut shorter before giving up.
    static constexpr int kMaxCuts = 200;
    static constexpr const char* kLinkColour = "#A3856C";

    Engine::CanvasGroup* _canvasGroup = nullptr;
    Engine::RectTransform* _rectTransform = nullptr;
    SeparatorTitle* _separatorTitle = nullptr;
    QuenorTMP* _nameText = nullptr;
    TMPTextFader* _nameTextFader = nullptr;
    QuenorTMP* _artistText = nullptr;
    TMPTextFader* _artistTextFader = nullptr;
    Engine::GameObject* _artistGroup = nullptr;
    QuenorTMP* _bodyText = nullptr;
    TMPTextFader* _bodyTextFader = nullptr;
    QuenorTMP* _dateText = nullptr;
    Engine::GameObject* _locationGroup = nullptr;
    QuenorTMP* _locationText = nullptr;
    Engine::Sequence ActiveSequence;

    void SetData(const CollectibleInfoSectionData& data);
    void SetName(const std::string& s);
    void SetArtist(const std::string& s);
    void SetBody(const std::string& full, const std::string& truncated);
    void SetDate(const std::string& s);
    void SetLocation(const std::string& s);
    bool HasTruncatedBody() const { return !_bodyTruncated.empty(); }
    void SetExpansionProgress(float t);
    void SetBodyExpanded(bool expanded);
    // Every text transparent and the faders at 0; with `hide` the texts and rows hidden too (the
    // description and the separator stay shown).
    void ResetForAppear(bool hide, bool includeLocation);
    // The description cut at word ends, with the swipe link, so that it lays out in `maxLines` lines
    // at the body widget's width; the full text when it fits. Colour tags take no room.
    std::string BuildTruncatedBody(const std::string& fullText, int maxLines);

    QuenorTMP* BodyText() const { return _bodyText; }
    const std::string& BodyFull() const { return _bodyFull; }
    const std::string& BodyTruncated() const { return _bodyTruncated; }
    void OnDestroy() override { ActiveSequence.Kill(); }

private:
    int LinesOf(const std::string& text);
    std::string _bodyFull;
    std::string _bodyTruncated;
};

LEXORA_DECLARE_TYPE(CollectibleInfoSection);
