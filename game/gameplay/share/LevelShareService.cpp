/*
 * Shares a level as a caption with a link, through the clipboard and the native share sheet.
 * ShareCurrentLevel wraps Share, which checks config and language, loads and serializes the level,
 * builds the long link and asks the site for a short one. That request runs as a routine after
 * Share has handed it over, and its callback does the actual sharing. A failed or late answer only
 * means that the long link is used. Refusals before that point are logged as level_share_failed
 * with a stage.
 */
#include "game/gameplay/share/LevelShareService.h"

#include <cctype>
#include <chrono>
#include <exception>

#include "engine/core/Clipboard.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/EventParam.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/Localization.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/core/language/LanguageManager.h"
#include "game/core/level/LevelModel.h"
#include "game/core/services/IGameModeManager.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/economy/PlayerInventory.h"
#include "game/gameplay/DailyLevelDataBinary.h"
#include "game/gameplay/LevelPaths.h"
#include "game/gameplay/NormalLevelDataBinary.h"
#include "game/gameplay/share/LanguageCodeMapper.h"
#include "game/gameplay/share/ShareUrlBuilder.h"
#include "game/gameplay/Utf.h"
#include "game/platform/NativeShareWithText.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Ostrel::EventParams;
using ShareLanguage = Quenor::Ostrel::GameData::Language;

namespace {

// Counted in code points, not in bytes or UTF-16 units.
constexpr std::size_t kMaxSenderLength = 30;

// The stage comes first in the event, followed by the caller's extra parameters in their order.
void LogShareFailed(const std::string& stage, EventParams extra = {}) {
    EventParams params;
    params.emplace_back("stage", stage);
    for (auto& p : extra) params.push_back(std::move(p));
    Quenor::Ostrel::Analytics::LogEvent("level_share_failed", params);
}

// An empty name counts as blank too. The bytes are read as unsigned because isspace is undefined
// for negative values, which UTF-8 bytes above 127 could otherwise become.
bool IsBlankSenderName(const std::string& text) {
    for (unsigned char c : text)
        if (!std::isspace(c)) return false;
    return true;
}

// The first `count` characters (code points) of the text.
std::string FirstSenderCharacters(const std::string& text, std::size_t count) {
    std::u16string wide = Utf::ToUtf16(text);
    std::size_t units = 0, characters = 0;
    while (units < wide.size() && characters < count) {
        // A high surrogate with a unit after it is taken as a pair: two units, one character. The
        // cut therefore cannot fall inside an emoji, and 30 emoji of two units each keep all 60
        // units.
        const bool pair = wide[units] >= 0xD800 && wide[units] <= 0xDBFF && units + 1 < wide.size();
        units += pair ? 2 : 1;
        ++characters;
    }
    // Text within the limit is returned as it came, without a trip through UTF-16 and back.
    if (units >= wide.size()) return text;
    return Utf::ToUtf8(wide.substr(0, units));
}

// Waits for the shortening request and hands its result to onDone. The parameters are taken by
// value because the coroutine goes on after its caller's variables are gone.
Engine::Routine ShortenRoutine(std::shared_ptr<Engine::HttpOperation> op, std::function<void(std::optional<std::string>)> onDone) {
    Engine::AbortUnlessDone abortOnExit(op);
    const double deadline = Engine::Time::RealtimeSinceStartup() + LevelShareService::SHORTEN_TIMEOUT_SECONDS;
    // Whichever comes first ends the wait, the answer or the deadline, so a request that never
    // finishes cannot hold back the share.
    Engine::WaitUntil answered([op, deadline] { return op->IsDone() || Engine::Time::RealtimeSinceStartup() >= deadline; });
    co_await answered;
    // Stays empty after a timeout, a failed response or a body that cannot be parsed. onDone is
    // called in those cases as well, and an empty value tells it to use the long link.
    std::optional<std::string> shortUrl;
    if (op->IsDone()) {
        const Engine::HttpResponse response = op->Response();
        if (response.Succeeded()) {
            std::string error;
            shortUrl = ShareUrlBuilder::ParseShortenResponse(response.body, &error);
            if (!shortUrl && !error.empty()) Engine::Debug::LogWarning("[LevelShareService] shorten parse failed: " + error);
        }
    } else {
        op->Abort();
    }
    // The callback may run after ShareCurrentLevel has returned, when the catch there can no
    // longer see its exceptions, so they are caught and logged here.
    try {
        if (onDone) onDone(shortUrl);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[LevelShareService] share callback failed: ") + e.what());
    }
}

}  // namespace

// Both constructors have to create _alive, because RequestShortUrl passes it to Routines::Start
// with each request.
LevelShareService::LevelShareService() : _alive(std::make_shared<int>(0)) {}
LevelShareService::LevelShareService(std::shared_ptr<ILanguageManager> languageManager, std::shared_ptr<IGameModeManager> gameModeManager,
                                     std::shared_ptr<DailyPuzzleService> dailyPuzzleService)
    : _languageManager(std::move(languageManager)),
      _gameModeManager(std::move(gameModeManager)),
      _dailyPuzzleService(std::move(dailyPuzzleService)),
      _alive(std::make_shared<int>(0)) {}
LevelShareService::~LevelShareService() = default;

// Applies the same config and language conditions as Share and also asks for a connection. Share
// itself does not test the connection, so a language added to one of the two must be added to the
// other.
bool LevelShareService::IsAvailable() const {
    if (!Quenor::Ostrel::ConnectionListener::Reachable()) return false;
    const auto config = RCService::GetLevelShareConfig();
    if (!config || !config->isActive || config->baseURL.empty()) return false;
    const ShareLanguage language = Quenor::Ostrel::Localization::GetLanguage();
    return language == ShareLanguage::English || language == ShareLanguage::Turkish;
}

// True means that the link was built and the short one requested, not that the player has shared
// anything. Exceptions, such as the serializer's error for a step between cells that are not
// neighbours, are logged with the stage "exception" and become false.
bool LevelShareService::ShareCurrentLevel(int dailyLevelIdOverride) {
    try {
        return Share(dailyLevelIdOverride);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[LevelShareService] ") + e.what());
        EventParams error;
        error.emplace_back("error", std::string(e.what()));
        LogShareFailed("exception", std::move(error));
        return false;
    }
}

// The steps run in a fixed order, and each refusal logs its own stage and returns before the next
// step, so a failed share leaves one event and no click event.
bool LevelShareService::Share(int dailyLevelIdOverride) {
    const auto config = RCService::GetLevelShareConfig();
    // Without the site's address there is nowhere to send the friend.
    if (!config || !config->isActive || config->baseURL.empty()) {
        LogShareFailed("rc_disabled");
        return false;
    }
    const ShareLanguage language = Quenor::Ostrel::Localization::GetLanguage();
    if (language != ShareLanguage::English && language != ShareLanguage::Turkish) {
        EventParams lang;
        lang.emplace_back("lang", Quenor::Ostrel::GameData::LanguageName(language));
        LogShareFailed("lang_unsupported", std::move(lang));
        return false;
    }
    // Without a language manager the English level files are read; without a mode manager the
    // level counts as a normal one.
    const std::string languageId = _languageManager ? _languageManager->GetCurrentLanguageId() : std::string("EN");
    const bool daily = _gameModeManager && _gameModeManager->CurrentGameMode() == GameMode::DailyPuzzle;
    LevelDataSerializer fallback;
    // The local fallback serves when no serializer was injected. The reference is used only inside
    // this call, so it does not outlive the fallback.
    const LevelDataSerializer& serializer = _serializer ? *_serializer : fallback;

    SharePayload payload;
    int levelNumber = 0;
    auto loadFailed = [](const char* mode, int number) {
        EventParams params;
        params.emplace_back("mode", std::string(mode));
        params.emplace_back("levelNumber", number);
        LogShareFailed("load_binary", std::move(params));
        return false;
    };
    if (daily) {
        levelNumber = dailyLevelIdOverride;
        // An override below 1 means that none was given, and the level of the current date is used
        // instead.
        if (levelNumber < 1 && _dailyPuzzleService) levelNumber = _dailyPuzzleService->GetDailyPuzzleLevel(Quenor::Ostrel::DateTimeAPI::Now());
        const auto path = LevelResourcePath(languageId, "_daily", levelNumber);
        const auto bytes = path ? Engine::Resources::LoadBytes(*path) : std::nullopt;
        // No path, no resource and an empty file all end in the same load_binary event, with the
        // mode and number that were tried.
        if (!bytes || bytes->empty()) return loadFailed("daily", levelNumber);
        DailyLevelDataBinary level;
        level.Deserialize(*bytes);
        payload = serializer.Serialize(level, levelNumber);
    } else {
        const int current = PersistentDataService::GetInt("CurrentLevel");
        // The level shared is the one before CurrentLevel: a stored 7 shares level 6, and 2 shares
        // level 1. Below 2 there is no earlier level to send.
        if (current < 2) {
            LogShareFailed("no_level");
            return false;
        }
        levelNumber = current - 1;
        const auto path = LevelResourcePath(languageId, "", levelNumber);
        const auto bytes = path ? Engine::Resources::LoadBytes(*path) : std::nullopt;
        if (!bytes || bytes->empty()) return loadFailed("normal", levelNumber);
        NormalLevelDataBinary level;
        level.Deserialize(*bytes);
        payload = serializer.Serialize(level, levelNumber);
    }

    const std::string langIso = LanguageCodeMapper::ToIso(language);
    const std::string sender = ResolveSenderName(language);
    // Only the building of the long link is timed, on a steady clock that changes to the system
    // time do not affect.
    const auto started = std::chrono::steady_clock::now();
    const std::string longUrl = ShareUrlBuilder(config->baseURL).Build(payload, sender, langIso);
    const auto buildMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    const std::string caption = BuildShareCaption(sender, language, daily);

    // Logged before the short link is requested, so the event also counts shares that end up with
    // the long link, and urlLength is the long link's length in bytes.
    EventParams clicked;
    clicked.emplace_back("levelNumber", levelNumber);
    clicked.emplace_back("urlLength", static_cast<int>(longUrl.size()));
    clicked.emplace_back("buildMs", static_cast<std::int64_t>(buildMs));
    clicked.emplace_back("mode", std::string(daily ? "daily" : "normal"));
    Quenor::Ostrel::Analytics::LogEvent("level_share_button_clicked", clicked);

    // The callback owns copies of the caption and the long link and does not capture this, so it
    // needs neither Share's locals nor the service when it runs.
    RequestShortUrl(config->baseURL, longUrl, [caption, longUrl](std::optional<std::string> shortUrl) {
        const std::string text = caption + "\n" + (shortUrl ? *shortUrl : longUrl);
        Engine::Clipboard::SetText(text);
        NativeShareWithText::ShareText(text);
    });
    return true;
}

void LevelShareService::RequestShortUrl(const std::string& baseUrl, const std::string& longUrl,
                                        std::function<void(std::optional<std::string>)> onDone) {
    // Trailing slashes are removed so that a base ending in one or more of them still gives a
    // single slash before "shorten".
    std::string base = baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    const std::string body = "{\"url\":" + EncodeJsonString(longUrl) + "}";
    // The request gets the same time limit that ShortenRoutine measures for itself.
    auto op = Engine::Http::Post(base + "/shorten", body, "application/json", static_cast<int>(SHORTEN_TIMEOUT_SECONDS));
    Engine::Routines::Start(ShortenRoutine(std::move(op), std::move(onDone)), _alive);
}

// The result already includes the surrounding quotes, so callers insert it into JSON as it is.
std::string LevelShareService::EncodeJsonString(const std::string& text) { return LevelDataSerializer::JsonString(text); }

std::string LevelShareService::ResolveSenderName(ShareLanguage language) {
    PlayerProfile profile;   // absent: not edited
    PersistentDataService::GetSerializableObject(PlayerProfile::Key, profile, PlayerProfile::Domain);
    // The profile name is used only if the player edited it and it is not blank; otherwise a
    // phrase in the share language stands in, so the caption has a sender in every case.
    const std::string name = profile.isEditedUsername && !IsBlankSenderName(profile.Name) ? profile.Name
                             : language == ShareLanguage::Turkish                  ? "Arkadaşın"
                                                                              : "Your friend";
    return FirstSenderCharacters(name, kMaxSenderLength);
}

// The phrases begin with a space because the name is put directly before them, as in "Your friend
// sent you a puzzle. Can you solve it?". Languages other than Turkish get the English text.
std::string LevelShareService::BuildShareCaption(const std::string& senderName, ShareLanguage language, bool isDaily) {
    const bool turkish = language == ShareLanguage::Turkish;
    if (isDaily) return senderName + (turkish ? " bugünün Daily Puzzle'ını çözdü, sen de dene" : " solved today's Daily Puzzle. Can you?");
    return senderName + (turkish ? " sana bir bulmaca yolladı. Çözebilir misin?" : " sent you a puzzle. Can you solve it?");
}

// Type descriptions of LevelShareService.h.
LEXORA_TYPE(ILevelShareService, "ILevelShareService") { t.NoFactory(); }
// Share copes with each of these four members being null, so a new use of one needs its own null
// check.
LEXORA_TYPE(LevelShareService, "LevelShareService") {
    t.Interface<ILevelShareService>();
    LEXORA_FIELD(_serializer).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_languageManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_gameModeManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_dailyPuzzleService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
