/*
 * Shows Arabic text in a label that wraps from left to right. FixTextForUI shapes the source text,
 * lets the label wrap it in reading order, then writes the measured lines back in display order
 * with fixed breaks. FixArabicText runs that a frame later and records the state it was laid out
 * for; ForceFix compares against that record and starts a new fix only on a difference. Start
 * joins a list shared by the class, through which all its labels can be fixed together, and
 * OnDestroy leaves it.
 */
#include "game/ui/text/ArabicText.h"

#include "architecture/SafeListenerExtensions.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/text/ArabicShaper.h"
#include "engine/core/TypeRegistry.h"

namespace {

// Every piece between two `separator`s, empty ones included.
std::vector<std::string> Split(const std::string& s, char separator) {
    // n separators give n + 1 parts, so "a  b" split at spaces is "a", "", "b", and an empty
    // string is one empty part.
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = s.find(separator); at != std::string::npos; at = s.find(separator, start)) {
        parts.push_back(s.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(s.substr(start));
    return parts;
}

// Reverses the order of the words (single spaces between them; runs of spaces kept as empty words).
std::string ReverseWords(const std::string& s) {
    auto parts = Split(s, ' ');
    std::string out;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (it != parts.rbegin()) out += ' ';
        out += *it;
    }
    return out;
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    // A character other than a space exists here, so the search from the end finds one too.
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

Engine::Vector2 ScreenSize() {
    return Engine::Vector2(static_cast<float>(Engine::Application::ScreenWidth()),
                           static_cast<float>(Engine::Application::ScreenHeight()));
}

}  // namespace

// Each class has its own list, so firing one leaves the labels of the other alone.
Quenor::Kelvar::Delegate<> ArabicRichText::FixAll;
Quenor::Kelvar::Delegate<> ArabicPlainText::FixAll;

ArabicTextBase::ArabicTextBase() : OldScreenRect(ScreenSize()) {}

void ArabicTextBase::Start() {
    txt = GameObject()->GetComponent<Engine::Text>();
    rectTransform = Engine::RectTransform::Of(GameObject());
    FixAllList() += FixCallback();
}

// The callback is built anew here, so it must compare equal to the one added in Start to be
// removed.
void ArabicTextBase::OnDestroy() { FixAllList() -= FixCallback(); }

void ArabicTextBase::FixTextForUI() {
    if (!txt) return;
    if (Text.empty()) {
        txt->SetText(std::string());
        return;
    }
    std::string shaped = ArabicShaper::Fix(Text, ShowTashkeel, UseHinduNumbers);
    std::string clean;
    for (char c : shaped)
        if (c != '\r') clean += c;
    const std::vector<std::string> paragraphs = Split(clean, '\n');

    txt->SetText(std::string());
    std::string result;
    for (const std::string& paragraph : paragraphs) {
        // Shaped text has its first word at the right end, and wrapping it as it stands would put
        // the end of the sentence on the top line. Display order "w3 w2 w1" becomes "w1 w2 w3"; if
        // that wraps after w2, the lines turn back into "w2 w1" and "w3".
        const std::string reading = ReverseWords(paragraph);
        txt->SetText(reading);
        // The line breaks are read from the layout, which must be brought up to date with the text
        // just set.
        Engine::Canvas::ForceUpdateCanvases();
        const Engine::TextInfo& info = txt->GetTextInfo();
        // Byte offsets of each wrapped line's first character.
        std::vector<std::size_t> starts;
        for (int i = 0; i < info.lineCount; ++i) {
            // Characters and bytes differ in UTF-8, so the character's byte index is used for the
            // cuts. A line that starts past the last character gets the end of the text and comes
            // out empty.
            const int first = info.lineInfo[i].firstCharacterIndex;
            starts.push_back(first < info.characterCount ? static_cast<std::size_t>(info.characterInfo[first].index)
                                                         : reading.size());
        }
        if (starts.empty()) starts.push_back(0);   // an empty paragraph: one empty line
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : reading.size();
            // The space at which a line wrapped moves to its front when the words are reversed,
            // and Trim removes it.
            result += Trim(ReverseWords(reading.substr(starts[i], end - starts[i])));
            result += '\n';
        }
    }
    while (!result.empty() && result.back() == '\n') result.pop_back();
    // Empty paragraphs inside the text survive as empty lines, while those at the end are gone
    // with the trailing line feeds.
    txt->SetText(result);
}

// The wait lets pending layout changes settle before measuring. The record is taken after the fix,
// so it describes the state the breaks belong to.
Engine::Routine ArabicTextBase::fixNextFrame() {
    co_await Engine::NextFrame();
    FixTextForUI();
    OldText = Text;
    RecordFontSize();
    if (rectTransform) OldDeltaSize = rectTransform->SizeDelta();
    OldEnabled = txt && txt->Enabled();
    OldScreenRect = ScreenSize();
    GetRectTransformParents(OldRectTransformParents);
}

void ArabicTextBase::FixArabicText() { StartRoutine(fixNextFrame()); }

void ArabicTextBase::ForceFix() {
    // The size counts as unchanged when it moved by less than about 0.00001 units, compared as a
    // squared length to spare the root.
    const Engine::Vector2 delta = rectTransform ? rectTransform->SizeDelta() - OldDeltaSize : Engine::Vector2();
    const bool unchanged = Text == OldText && FontSizeUnchanged() && delta.x * delta.x + delta.y * delta.y < 9.99999944e-11f &&
                           (txt && txt->Enabled()) == OldEnabled && ScreenSize() == OldScreenRect &&
                           !CheckRectTransformParentsIfChanged();
    if (!unchanged) FixArabicText();
}

void ArabicTextBase::GetRectTransformParents(std::vector<Engine::RectTransform*>& list) const {
    list.clear();
    for (Engine::GameObject* p = GameObject() ? GameObject()->Parent() : nullptr; p; p = p->Parent())
        if (auto* rect = Engine::RectTransform::Of(p)) list.push_back(rect);
}

bool ArabicTextBase::CheckRectTransformParentsIfChanged() const {
    std::vector<Engine::RectTransform*> now;
    GetRectTransformParents(now);
    // Compares which ancestors there are and their order, from the nearest outwards; a parent that
    // was merely resized is not noticed here.
    return now != OldRectTransformParents;
}

// The recorded size is a whole number but the current one is compared unrounded, so 24.5 against a
// recorded 24 counts as a change.
bool ArabicRichText::FontSizeUnchanged() const { return txt && txt->FontSize() == static_cast<float>(OldFontSize); }
void ArabicRichText::RecordFontSize() { OldFontSize = txt ? static_cast<int>(txt->FontSize()) : 0; }

// Both sizes are cut to whole numbers, so going from 24.2 to 24.9 counts as unchanged.
bool ArabicPlainText::FontSizeUnchanged() const { return txt && static_cast<int>(txt->FontSize()) == OldFontSize; }
void ArabicPlainText::RecordFontSize() { OldFontSize = txt ? static_cast<int>(txt->FontSize()) : 0; }

namespace {
// Takes a pointer because the routine outlives the call; the lists are static and still exist when
// it resumes.
Engine::Routine FixAllAfterAFrame(Quenor::Kelvar::Delegate<>* list) {
    co_await Engine::NextFrame();
    Quenor::Kelvar::SafeListenerExtensions::SafeInvoke(*list);
}
}  // namespace

Engine::Routine ArabicRichText::fixAllNextFrame() { return FixAllAfterAFrame(&FixAll); }
Engine::Routine ArabicPlainText::fixAllNextFrame() { return FixAllAfterAFrame(&FixAll); }

// Type descriptions of ArabicText.h.
LEXORA_TYPE(ArabicTextBase, "ArabicTextBase") { t.Base<Engine::Component>().NoFactory(); }
// Only the text and its two options are described; the recorded Old values are working state,
// rebuilt by each fix.
LEXORA_TYPE(ArabicRichText, "ArabicRichText") {
    t.Base<ArabicTextBase>();
    LEXORA_FIELD(Text); LEXORA_FIELD(ShowTashkeel); LEXORA_FIELD(UseHinduNumbers);
}
LEXORA_TYPE(ArabicPlainText, "ArabicPlainText") {
    t.Base<ArabicTextBase>();
    LEXORA_FIELD(Text); LEXORA_FIELD(ShowTashkeel); LEXORA_FIELD(UseHinduNumbers);
}
