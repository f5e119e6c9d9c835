// Sends the level just won to a friend as a link: the level's payload on the level-share site,
// shortened by the site when it answers within 4 s (else the long link), with a caption, through
// the share sheet and the clipboard. Only English and Turkish; every refusal is reported as
// "level_share_failed" with its stage.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "architecture/Injection.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/Language.h"
#include "game/core/language/LanguageManager.h"
#include "game/core/services/IGameModeManager.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/gameplay/share/LevelDataSerializer.h"

class ILevelShareService {
public:
    virtual ~ILevelShareService() = default;
    virtual bool IsAvailable() const = 0;
    // True when the link was built and the shortener asked; the share sheet opens when it answers.
    virtual bool ShareCurrentLevel(int dailyLevelIdOverride) = 0;
};

class LevelShareService : public ILevelShareService {
    LEXORA_REFLECT(LevelShareService)

public:
    static constexpr float SHORTEN_TIMEOUT_SECONDS = 4;

    LevelShareService();
    // The collaborators the context would inject.
    LevelShareService(std::shared_ptr<ILanguageManager> languageManager, std::shared_ptr<IGameModeManager> gameModeManager,
                      std::shared_ptr<DailyPuzzleService> dailyPuzzleService);
    ~LevelShareService() override;

    bool IsAvailable() const override;
    bool ShareCurrentLevel(int dailyLevelIdOverride) override;

    // POSTs {"url": …} to <base>/shorten; `onDone` gets the short link, or none on any failure or
    // after 4 s (of the engine's real-time clock).
    void RequestShortUrl(const std::string& baseUrl, const std::string& longUrl, std::function<void(std::optional<std::string>)> onDone);
    static std::string EncodeJsonString(const std::string& text);
    static std::string ResolveSenderName(Quenor::Ostrel::GameData::Language language);
    static std::string BuildShareCaption(const std::string& senderName, Quenor::Ostrel::GameData::Language language, bool isDaily);

private:
    bool Share(int dailyLevelIdOverride);

    std::shared_ptr<LevelDataSerializer> _serializer;
    std::shared_ptr<ILanguageManager> _languageManager;
    std::shared_ptr<IGameModeManager> _gameModeManager;
    std::shared_ptr<DailyPuzzleService> _dailyPuzzleService;
    std::shared_ptr<int> _alive;   // owns the shortener's routines
};

LEXORA_DECLARE_TYPE(ILevelShareService);
LEXORA_DECLARE_TYPE(LevelShareService);
