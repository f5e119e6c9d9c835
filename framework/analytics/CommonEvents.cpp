/*
 * Turns typed game arguments into the text and numbers that analytics events carry. A constructor
 * converts its arguments once, through the ToString overloads and the small date helpers, and
 * stores the results as plain members; Fields later pairs those members with their parameter
 * names. An event is therefore a snapshot of the moment it was built, and two of them also read
 * outside state at that moment. The name tables are indexed by enumeration value, so they must
 * change together with the enumerations in the header. The screen constants at the end supply the
 * names that screen-related events report.
 */
#include "framework/analytics/CommonEvents.h"

#include "engine/core/Application.h"
#include "framework/monetization/AdsReadback.h"
#include "framework/platform/GeoLocation.h"

namespace Quenor::Ostrel {

namespace {
// Writes the numbers as a JSON list: {120, 90} becomes [120,90] and an empty vector becomes [].
// The JsonText return type keeps the list distinct from an ordinary string when it is handed to
// EventParam.
JsonText IntArray(const std::vector<int>& values) {
    std::string text = "[";
    // The comma goes in front of every element but the first, so no trailing comma has to be
    // removed.
    for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + std::to_string(values[i]);
    return {text + "]"};
}
// Day, month and year without zero padding: day 5 of month 3 gives "5/3/" and the year. The text
// identifies a day but doesn't sort by date.
std::string DayId(const Engine::DateTime& d) {
    return std::to_string(d.Day()) + "/" + std::to_string(d.Month()) + "/" + std::to_string(d.Year());
}
// Leaves out the day, so every date within one month gives the same id.
std::string MonthId(const Engine::DateTime& d) { return std::to_string(d.Month()) + "/" + std::to_string(d.Year()); }
// The table starts at Sunday, so it relies on DayOfWeek running from 0 for Sunday to 6 for
// Saturday.
const char* WeekdayName(Engine::DayOfWeek day) {
    static const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return names[static_cast<int>(day)];
}
}  // namespace

// The enumeration's value is the index into the table, so names must stand in value order. A new
// mode needs its name here and a higher bound in the return line; until then it is reported as its
// number, so 6 gives "6".
std::string ToString(LevelMode value) {
    static const char* names[] = {"Normal", "DailyMeta", "Tournament", "Tutorial", "Special", "Bonus"};
    int i = static_cast<int>(value);
    return i >= 0 && i < 6 ? names[i] : std::to_string(i);
}
// Used for boosters and wheel rewards as well as currencies, so a renamed entry changes several
// events at once.
std::string ToString(GameCurrencyType value) {
    static const char* names[] = {"MainCurrency", "SecondaryCurrency", "Hint", "Hammer", "Rocket", "MoveBack", "TripleWildCard", "Pinwheel", "CandyCard"};
    int i = static_cast<int>(value);
    return i >= 0 && i < 9 ? names[i] : std::to_string(i);
}
// The 29 names cover values 0 to 28, from Booster to WeeklyQuestGift. Add new reasons at the end:
// a name put in the middle would shift the ones after it, and each of those values would then be
// reported under its neighbour's name.
std::string ToString(CurrencyChangeReason value) {
    static const char* names[] = {"Booster", "ProfileAvatar", "MainCurrency", "SecondaryCurrency", "Redeem", "ExtraWord", "ExtraWordReward", "LevelComplete", "Hidden", "InGameRewarded", "MenuRewarded", "Tutorial", "ProPopup", "CoinRefill", "BonusWord", "TournamentReward", "FreeWheelSpin", "SpecialWheel", "DailyGift", "WeeklyGift", "WelcomeGift", "CatchableGift", "MonthlyOffer", "ShopPurchase", "ShopDailyFree", "ShopDailyRewarded", "DailyQuest", "DailyMetaGift", "WeeklyQuestGift"};
    int i = static_cast<int>(value);
    return i >= 0 && i < 29 ? names[i] : std::to_string(i);
}
// These texts are sent as they stand, so respelling one, such as Catched, splits the status into
// two values in the collected data.
std::string ToString(CatchableStatus value) {
    static const char* names[] = {"Appeared", "Catched", "Missed"};
    int i = static_cast<int>(value);
    return i >= 0 && i < 3 ? names[i] : std::to_string(i);
}
std::string ToString(CatchableClaimStatus value) {
    static const char* names[] = {"Claimed", "Expired", "Purchased"};
    int i = static_cast<int>(value);
    return i >= 0 && i < 3 ? names[i] : std::to_string(i);
}
// Gives the popup event its id; the four names follow values 0 to 3, and 4 would come out as "4".
std::string ToString(PopupType value) {
    static const char* names[] = {"ProPopup", "TrialProPopup", "RemoveAdsPopup", "TrialRemoveAdsPopup"};
    int i = static_cast<int>(value);
    return i >= 0 && i < 4 ? names[i] : std::to_string(i);
}
std::string ToString(PopupState value) {
    static const char* names[] = {"Shown", "Opened", "Clicked", "Closed"};
    int i = static_cast<int>(value);
    return i >= 0 && i < 4 ? names[i] : std::to_string(i);
}
std::string ToString(GameSetting value) {
    static const char* names[] = {"Haptic", "Music", "Sound", "Mail"};
    int i = static_cast<int>(value);
    return i >= 0 && i < 4 ? names[i] : std::to_string(i);
}
std::string ToString(ProfileField value) {
    static const char* names[] = {"Username", "Avatar"};
    int i = static_cast<int>(value);
    return i >= 0 && i < 2 ? names[i] : std::to_string(i);
}
// "Normal" is also a LevelMode name, but the argument's enumeration type picks the overload, so
// the tables don't interfere.
std::string ToString(UserCoinSegment value) {
    static const char* names[] = {"Poor", "Normal", "Rich"};
    int i = static_cast<int>(value);
    return i >= 0 && i < 3 ? names[i] : std::to_string(i);
}
// None is a named value here and is reported as "None", not as an empty text.
std::string ToString(WheelSpecificReward value) {
    static const char* names[] = {"None", "Lightning", "SpecialWheel"};
    int i = static_cast<int>(value);
    return i >= 0 && i < 3 ? names[i] : std::to_string(i);
}
std::string ToString(ShopSection value) {
    static const char* names[] = {"None", "Header", "Offers", "Bundles", "BuyMorePayLess", "DailyAvatar", "Credits", "Gems", "Extras"};
    // The enumeration starts at -1, so the index is shifted by one: None (-1) reads entry 0 and
    // Extras (7) reads entry 8.
    int i = static_cast<int>(value) + 1;
    // Takes the shift back for a value outside the table, so 8 becomes index 9, misses, and is
    // reported as "8".
    return i >= 0 && i < 9 ? names[i] : std::to_string(i - 1);
}
// Inside the initializer list the bare name means the parameter, so ToString receives the
// enumeration and the member receives its text. A failed level stores -1 in success, not 0.
LevelAdvancedEvent::LevelAdvancedEvent(LevelMode mode, int id, float duration, bool success) : mode(ToString(mode)), id(id), duration(duration), success(success ? 1 : -1) {}
EventParams LevelAdvancedEvent::Fields() const { return {EventParam("mode", mode), EventParam("id", id), EventParam("duration", duration), EventParam("success", success)}; }
LevelStartEvent::LevelStartEvent(LevelMode mode, int id) : mode(ToString(mode)), id(id) {}
EventParams LevelStartEvent::Fields() const { return {EventParam("mode", mode), EventParam("id", id)}; }
// Without fields the list is empty, and the event name alone carries the information.
EventParams LastLevelPlayedEvent::Fields() const { return {}; }
// Copies only the screen's name, so the event holds no reference to the screen object. The string
// argument is taken by value and moved, which saves a copy when the caller passes a temporary. The
// word final is only special in certain places in C++, so it can serve as a name here.
GameCurrencyChangeEvent::GameCurrencyChangeEvent(GameCurrencyType currency, int value, int final, CurrencyChangeReason reason, std::string reasonId, const ScreenInternal& screen) : currency(ToString(currency)), value(value), final(final), reason(ToString(reason)), reasonId(std::move(reasonId)), screen(screen.name) {}
EventParams GameCurrencyChangeEvent::Fields() const { return {EventParam("currency", currency), EventParam("value", value), EventParam("final", final), EventParam("reason", reason), EventParam("reasonId", reasonId), EventParam("screen", screen)}; }
// The type is a plain int and is reported as a number, while the status goes out as its name.
CatchableInteractionEvent::CatchableInteractionEvent(int catchableType, CatchableStatus status) : type(catchableType), status(ToString(status)) {}
EventParams CatchableInteractionEvent::Fields() const { return {EventParam("type", type), EventParam("status", status)}; }
CatchableGiftEvent::CatchableGiftEvent(int catchableType, CatchableClaimStatus status, int time, std::string giftID) : type(catchableType), status(ToString(status)), time(time), giftID(std::move(giftID)) {}
EventParams CatchableGiftEvent::Fields() const { return {EventParam("type", type), EventParam("status", status), EventParam("time", time), EventParam("giftID", giftID)}; }
// Boosters are values of GameCurrencyType, so Hammer gives the boosterId "Hammer". Nothing here
// stops a caller from passing a currency such as MainCurrency.
BoosterUsedEvent::BoosterUsedEvent(GameCurrencyType booster, LevelMode levelMode, int levelId) : boosterId(ToString(booster)), levelMode(ToString(levelMode)), levelId(levelId) {}
EventParams BoosterUsedEvent::Fields() const { return {EventParam("boosterId", boosterId), EventParam("levelMode", levelMode), EventParam("levelId", levelId)}; }
// Stores the same three values as BoosterUsedEvent; only the event name tells the two apart.
BoosterFirstPaidEvent::BoosterFirstPaidEvent(GameCurrencyType booster, LevelMode levelMode, int levelId) : boosterId(ToString(booster)), levelMode(ToString(levelMode)), levelId(levelId) {}
EventParams BoosterFirstPaidEvent::Fields() const { return {EventParam("boosterId", boosterId), EventParam("levelMode", levelMode), EventParam("levelId", levelId)}; }
// The popup's type becomes the id: ProPopup with Closed gives id "ProPopup" and state "Closed".
PopupInteractionEvent::PopupInteractionEvent(PopupType type, PopupState state) : id(ToString(type)), state(ToString(state)) {}
EventParams PopupInteractionEvent::Fields() const { return {EventParam("id", id), EventParam("state", state)}; }
// Switching a setting on stores 1 and switching it off stores -1.
GameSettingChangedEvent::GameSettingChangedEvent(GameSetting setting, bool on) : setting(ToString(setting)), status(on ? 1 : -1) {}
EventParams GameSettingChangedEvent::Fields() const { return {EventParam("setting", setting), EventParam("status", status)}; }
ProfileInfoChangeEvent::ProfileInfoChangeEvent(ProfileField field, std::string newValue) : field(ToString(field)), newValue(std::move(newValue)) {}
EventParams ProfileInfoChangeEvent::Fields() const { return {EventParam("field", field), EventParam("newValue", newValue)}; }
UserCoinSegmentationEvent::UserCoinSegmentationEvent(UserCoinSegment segment) : segment(ToString(segment)) {}
EventParams UserCoinSegmentationEvent::Fields() const { return {EventParam("segment", segment)}; }
// Only the language comes from the caller. The device language and the country code are read here,
// at construction, so a later change to either doesn't alter an event already built.
LanguageChangedEvent::LanguageChangedEvent(GameData::Language language) : language(GameData::LanguageName(language)), deviceLanguage(Engine::Application::LanguageName()), location(GeoLocation::GetLocationData().CountryCode) {}
EventParams LanguageChangedEvent::Fields() const { return {EventParam("language", language), EventParam("deviceLanguage", deviceLanguage), EventParam("location", location)}; }
AccountDeletedEvent::AccountDeletedEvent(int level, GameData::Language language) : level(level), language(GameData::LanguageName(language)) {}
EventParams AccountDeletedEvent::Fields() const { return {EventParam("level", level), EventParam("language", language)}; }
// The flag stays a bool and reaches EventParam as one, unlike the success and status fields of
// other events, which are folded to 1 or -1.
NicknameChangedEvent::NicknameChangedEvent(std::string newNickname, std::string oldNickname, bool isFirstTime) : newNickname(std::move(newNickname)), oldNickname(std::move(oldNickname)), isFirstTime(isFirstTime) {}
EventParams NicknameChangedEvent::Fields() const { return {EventParam("newNickname", newNickname), EventParam("oldNickname", oldNickname), EventParam("isFirstTime", isFirstTime)}; }
ProfileAvatarChangedEvent::ProfileAvatarChangedEvent(std::string newAvatar, std::string oldAvatar, bool isFirstTime) : newAvatar(std::move(newAvatar)), oldAvatar(std::move(oldAvatar)), isFirstTime(isFirstTime) {}
EventParams ProfileAvatarChangedEvent::Fields() const { return {EventParam("newAvatar", newAvatar), EventParam("oldAvatar", oldAvatar), EventParam("isFirstTime", isFirstTime)}; }
// The argument giftBoxCount is stored and reported as giftCount; the argument's own name never
// reaches the event.
WeeklyQuestClaimedEvent::WeeklyQuestClaimedEvent(std::string eventID, std::string giftID, int giftBoxCount) : eventID(std::move(eventID)), giftID(std::move(giftID)), giftCount(giftBoxCount) {}
EventParams WeeklyQuestClaimedEvent::Fields() const { return {EventParam("eventID", eventID), EventParam("giftID", giftID), EventParam("giftCount", giftCount)}; }
DailyMetaStartedEvent::DailyMetaStartedEvent(const Engine::DateTime& date, int countInDay) : id(DayId(date)), count(countInDay) {}
// INT_MIN marks a count the caller didn't give, which keeps it apart from a real count of 0.
// Fields passes it on like any other number.
DailyMetaStartedEvent::DailyMetaStartedEvent(const Engine::DateTime& date) : id(DayId(date)), count(INT_MIN) {}
EventParams DailyMetaStartedEvent::Fields() const { return {EventParam("id", id), EventParam("count", count)}; }
// The number of integers decides the meaning: (date, 2, 500, 7) is count 2, score 500 and
// finishedCount 7.
DailyMetaCompletedEvent::DailyMetaCompletedEvent(const Engine::DateTime& date, int countInDay, int score, int finishedCount) : id(DayId(date)), count(countInDay), score(score), finishedCount(finishedCount) {}
// With only two integers the first is the score: (date, 500, 7) is score 500 and finishedCount 7,
// and the count is INT_MIN. Dropping an argument from the longer form still compiles but shifts
// the values.
DailyMetaCompletedEvent::DailyMetaCompletedEvent(const Engine::DateTime& date, int score, int finishedCount) : id(DayId(date)), count(INT_MIN), score(score), finishedCount(finishedCount) {}
EventParams DailyMetaCompletedEvent::Fields() const { return {EventParam("id", id), EventParam("count", count), EventParam("score", score), EventParam("finishedCount", finishedCount)}; }
// Only the month and year of the date matter, so any day of the rewarded month will do.
DailyMetaRewardEvent::DailyMetaRewardEvent(const Engine::DateTime& monthDate, int giftBoxCount, std::string giftID) : id(MonthId(monthDate)), count(giftBoxCount), giftID(std::move(giftID)) {}
EventParams DailyMetaRewardEvent::Fields() const { return {EventParam("id", id), EventParam("count", count), EventParam("giftID", giftID)}; }
// The id is the weekday's name, so it repeats every week; the other daily events use a full date
// instead.
DailyQuestCompletedEvent::DailyQuestCompletedEvent(const Engine::DateTime& date, int countInDay, std::string giftID) : id(WeekdayName(date.DayOfWeek())), count(countInDay), giftID(std::move(giftID)) {}
EventParams DailyQuestCompletedEvent::Fields() const { return {EventParam("id", id), EventParam("count", count), EventParam("giftID", giftID)}; }
TournamentStartedEvent::TournamentStartedEvent(int id) : id(id) {}
EventParams TournamentStartedEvent::Fields() const { return {EventParam("id", id)}; }
// The scores are kept as numbers and only become text when Fields runs.
TournamentFinishedEvent::TournamentFinishedEvent(int id, float duration, int rank, int score, int leaderboardOpenCount, int hardPlayerCount, std::vector<int> bestScores, std::string variant) : id(id), duration(duration), rank(rank), score(score), leaderboardOpenCount(leaderboardOpenCount), hardPlayerCount(hardPlayerCount), bestScores(std::move(bestScores)), variant(std::move(variant)) {}
// A vector needs IntArray to become a single parameter; the other members are passed directly.
EventParams TournamentFinishedEvent::Fields() const { return {EventParam("id", id), EventParam("duration", duration), EventParam("rank", rank), EventParam("score", score), EventParam("leaderboardOpenCount", leaderboardOpenCount), EventParam("hardPlayerCount", hardPlayerCount), EventParam("bestScores", IntArray(bestScores)), EventParam("variant", variant)}; }
TournamentClaimEvent::TournamentClaimEvent(int userRank, std::string prizeId) : userRank(userRank), prizeId(std::move(prizeId)) {}
EventParams TournamentClaimEvent::Fields() const { return {EventParam("userRank", userRank), EventParam("prizeId", prizeId)}; }
// Without a total from the caller, final holds INT_MIN, so an unknown total can't be read as 0.
ExperienceGainedEvent::ExperienceGainedEvent(int amount, LevelMode levelMode, int levelId) : amount(amount), levelMode(ToString(levelMode)), levelId(levelId), final(INT_MIN) {}
ExperienceGainedEvent::ExperienceGainedEvent(int amount, LevelMode levelMode, int levelId, int final) : amount(amount), levelMode(ToString(levelMode)), levelId(levelId), final(final) {}
EventParams ExperienceGainedEvent::Fields() const { return {EventParam("amount", amount), EventParam("levelMode", levelMode), EventParam("levelId", levelId), EventParam("final", final)}; }
// A currency reward carries its amount: Hint, 3, 5 gives rewardId "Hint", rewardAmount 3 and
// spinCount 5.
WheelSpinnedEvent::WheelSpinnedEvent(GameCurrencyType reward, int rewardAmount, int spinCount) : rewardId(ToString(reward)), rewardAmount(rewardAmount), spinCount(spinCount) {}
// These rewards come without an amount, so rewardAmount is INT_MIN. The reward's enumeration type
// selects this constructor.
WheelSpinnedEvent::WheelSpinnedEvent(WheelSpecificReward reward, int spinCount) : rewardId(ToString(reward)), rewardAmount(INT_MIN), spinCount(spinCount) {}
EventParams WheelSpinnedEvent::Fields() const { return {EventParam("rewardId", rewardId), EventParam("rewardAmount", rewardAmount), EventParam("spinCount", spinCount)}; }
SpecialWheelSpinnedEvent::SpecialWheelSpinnedEvent(std::string wheelId, GameCurrencyType reward, int rewardAmount) : wheelId(std::move(wheelId)), rewardId(ToString(reward)), rewardAmount(rewardAmount) {}
// An amountless reward is stored as 0 here, while WheelSpinnedEvent uses INT_MIN, so the two
// events must be read differently.
SpecialWheelSpinnedEvent::SpecialWheelSpinnedEvent(std::string wheelId, WheelSpecificReward reward) : wheelId(std::move(wheelId)), rewardId(ToString(reward)), rewardAmount(0) {}
EventParams SpecialWheelSpinnedEvent::Fields() const { return {EventParam("wheelId", wheelId), EventParam("rewardId", rewardId), EventParam("rewardAmount", rewardAmount)}; }
// Asks for the ad state during construction, so build the event at the moment the wheel is missed;
// built later, it would report a later state.
WheelMissedEvent::WheelMissedEvent() : isRewardedReady(AdsReadback::IsRewardedInterReady() ? 1 : -1) {}
EventParams WheelMissedEvent::Fields() const { return {EventParam("isRewardedReady", isRewardedReady)}; }
SpecialWheelMissedEvent::SpecialWheelMissedEvent(std::string id) : id(std::move(id)) {}
EventParams SpecialWheelMissedEvent::Fields() const { return {EventParam("id", id)}; }
// The button's name is reported under the parameter name from.
ShopOpenedEvent::ShopOpenedEvent(const ScreenInternal& screen, std::string buttonName) : screen(screen.name), from(std::move(buttonName)) {}
EventParams ShopOpenedEvent::Fields() const { return {EventParam("screen", screen), EventParam("from", from)}; }
ShopOpenSectionEvent::ShopOpenSectionEvent(ShopSection section) : section(ToString(section)) {}
EventParams ShopOpenSectionEvent::Fields() const { return {EventParam("section", section)}; }
ShopPurchaseEvent::ShopPurchaseEvent(std::string shopItemId) : itemId(std::move(shopItemId)) {}
EventParams ShopPurchaseEvent::Fields() const { return {EventParam("itemId", itemId)}; }
ContinuousQuestCompletedEvent::ContinuousQuestCompletedEvent(std::string id, int completionCount) : id(std::move(id)), count(completionCount) {}
EventParams ContinuousQuestCompletedEvent::Fields() const { return {EventParam("id", id), EventParam("count", count)}; }
// The level id is a string here and is sent as text, while the booster and experience events send
// theirs as an int.
ContinuousQuestFirstCompletionEvent::ContinuousQuestFirstCompletionEvent(std::string id, LevelMode levelMode, std::string levelId) : id(std::move(id)), levelMode(ToString(levelMode)), levelId(std::move(levelId)) {}
EventParams ContinuousQuestFirstCompletionEvent::Fields() const { return {EventParam("id", id), EventParam("levelMode", levelMode), EventParam("levelId", levelId)}; }
// These constants are constructed at program start. The order between source files is not fixed,
// so a static initializer in another file must not read them.
const ScreenName ScreenName::Menu("Menu");
const ScreenName ScreenName::Game("Game");
const ScreenName ScreenName::GameOver("GameOver");
const ScreenName ScreenName::QuitGame("QuitGame");
const ScreenName ScreenName::SelectableGift("SelectableGift");
const ScreenName ScreenName::LevelSuccess("LevelSuccess");
const ScreenName ScreenName::FortuneWheel("FortuneWheel");
const ScreenName ScreenName::ExtraWord("ExtraWord");
const ScreenName ScreenName::Pause("Pause");
const ScreenName ScreenName::Settings("Settings");
const ScreenName ScreenName::Shop("Shop");
const ScreenName ScreenName::Profile("Profile");
const ScreenName ScreenName::Leaderboard("Leaderboard");
const ScreenName ScreenName::Achievements("Achievements");
// The reported text differs from the constant's name and equals the name of LevelMode::DailyMeta.
// Data collected under "DailyMeta" depends on this string, not on the identifier.
const ScreenName ScreenName::DailyChallenge("DailyMeta");
const ScreenName ScreenName::Tournament("Tournament");
const ScreenName ScreenName::Tutorial("Tutorial");
const ScreenName ScreenName::Background("Background");

}  // namespace Quenor::Ostrel
