#include "game/economy/CountDownText.h"

#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/RectTransformUtilities.h"

void CountDownText::StartCountdown(Engine::DateTime unlockTimeUtc) {
    _unlockTimeUtc = unlockTimeUtc;
    _running = true;
    Update();
}

void CountDownText::Update() {
    if (!_running || !text) return;
    std::string shown = UIExtensions::FormatRemainingTime(_unlockTimeUtc - Engine::WallClock::UtcNow());
    if (shown != text->GetText()) text->SetText(std::move(shown));
}
