// The framework's typed common events: each class has a fixed event name and turns its
// constructor's arguments into fields, which become the event's parameters in field order.
// Enumeration arguments are kept as their value's name; folded booleans are 1 or -1.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "framework/analytics/EventParam.h"
#include "framework/core/Language.h"

namespace Quenor::Ostrel {

// Lets the sending side handle any event through its name and its parameters alone. The derived
// members are public and Fields reads them when called, so a change made after construction still
// shows up in the parameters.
class CommonEventBase {
public:
    // Virtual, so deleting an event through a base pointer also destroys the strings of the
    // derived class.
    virtual ~CommonEventBase() = default;
    // The name identifies the event in the collected data, so it must be unique among the classes
    // and stay the same when a class is renamed.
    virtual std::string eventName() const = 0;
    // One parameter per field, in declaration order.
    virtual EventParams Fields() const = 0;
};

// The explicit values are indexes into the name table of the matching ToString, which holds for
// the enumerations below as well. Reordering the enumerators is harmless, but changing a value
// changes the name that is reported.
enum class LevelMode { Normal = 0, DailyMeta = 1, Tournament = 2, Tutorial = 3, Special = 4, Bonus = 5 };
std::string ToString(LevelMode value);
// Covers currencies and boosters in one numbering, so the currency, booster and wheel events can
// share it.
enum class GameCurrencyType { MainCurrency = 0, SecondaryCurrency = 1, Hint = 2, Hammer = 3, Rocket = 4, MoveBack = 5, TripleWildCard = 6, Pinwheel = 7, CandyCard = 8 };
std::string ToString(GameCurrencyType value);
// Some reasons share a name with a currency or level mode, such as MainCurrency or Tutorial; as
// scoped enumerations they can't be mixed up.
enum class CurrencyChangeReason { Booster = 0, ProfileAvatar = 1, MainCurrency = 2, SecondaryCurrency = 3, Redeem = 4, ExtraWord = 5, ExtraWordReward = 6, LevelComplete = 7, Hidden = 8, InGameRewarded = 9, MenuRewarded = 10, Tutorial = 11, ProPopup = 12, CoinRefill = 13, BonusWord = 14, TournamentReward = 15, FreeWheelSpin = 16, SpecialWheel = 17, DailyGift = 18, WeeklyGift = 19, WelcomeGift = 20, CatchableGift = 21, MonthlyOffer = 22, ShopPurchase = 23, ShopDailyFree = 24, ShopDailyRewarded = 25, DailyQuest = 26, DailyMetaGift = 27, WeeklyQuestGift = 28 };
std::string ToString(CurrencyChangeReason value);
enum class CatchableStatus { Appeared = 0, Catched = 1, Missed = 2 };
std::string ToString(CatchableStatus value);
enum class CatchableClaimStatus { Claimed = 0, Expired = 1, Purchased = 2 };
std::string ToString(CatchableClaimStatus value);
enum class PopupType { ProPopup = 0, TrialProPopup = 1, RemoveAdsPopup = 2, TrialRemoveAdsPopup = 3 };
std::string ToString(PopupType value);
enum class PopupState { Shown = 0, Opened = 1, Clicked = 2, Closed = 3 };
std::string ToString(PopupState value);
enum class GameSetting { Haptic = 0, Music = 1, Sound = 2, Mail = 3 };
std::string ToString(GameSetting value);
enum class ProfileField { Username = 0, Avatar = 1 };
std::string ToString(ProfileField value);
enum class UserCoinSegment { Poor = 0, Normal = 1, Rich = 2 };
std::string ToString(UserCoinSegment value);
// Wheel rewards that are not amounts of a GameCurrencyType. Being a separate type, it lets the
// wheel events choose the right constructor.
enum class WheelSpecificReward { None = 0, Lightning = 1, SpecialWheel = 2 };
std::string ToString(WheelSpecificReward value);
// None is -1, so the real sections count from 0. ToString adds 1 before it reads its table, and a
// new section has to follow Extras with the value 8.
enum class ShopSection { None = -1, Header = 0, Offers = 1, Bundles = 2, BuyMorePayLess = 3, DailyAvatar = 4, Credits = 5, Gems = 6, Extras = 7 };
std::string ToString(ShopSection value);

// Reports the outcome of a level, whether it was won or lost; success tells which.
class LevelAdvancedEvent : public CommonEventBase {
public:
    LevelAdvancedEvent(LevelMode mode, int id, float duration, bool success);
    std::string eventName() const override { return "level_advanced"; }
    EventParams Fields() const override;
    std::string mode;
    int id{};
    float duration{};
    // Either 1 or -1 after construction, so test it against 1 and not for being non-zero, as -1
    // also counts as true.
    int success{};
};

// Shares mode and id with LevelAdvancedEvent, so a start can be matched with its outcome.
class LevelStartEvent : public CommonEventBase {
public:
    LevelStartEvent(LevelMode mode, int id);
    std::string eventName() const override { return "level_start"; }
    EventParams Fields() const override;
    std::string mode;
    int id{};
};

// Has no state, so any two instances are equal in effect.
class LastLevelPlayedEvent : public CommonEventBase {
public:
    LastLevelPlayedEvent() = default;
    std::string eventName() const override { return "last_level_played"; }
    EventParams Fields() const override;
};

// Describes one change of a balance. The event does no arithmetic: the caller passes both value
// and final, and nothing checks that they agree.
class GameCurrencyChangeEvent : public CommonEventBase {
public:
    GameCurrencyChangeEvent(GameCurrencyType currency, int value, int final, CurrencyChangeReason reason, std::string reasonId, const ScreenInternal& screen);
    std::string eventName() const override { return "game_currency_change"; }
    EventParams Fields() const override;
    std::string currency;
    int value{};
    int final{};
    std::string reason;
    // Free text next to the fixed reason, to tell apart cases that share one reason.
    std::string reasonId;
    std::string screen;
};

// The three statuses separate an object's appearance from how it ended, so one object can give
// rise to more than one event.
class CatchableInteractionEvent : public CommonEventBase {
public:
    CatchableInteractionEvent(int catchableType, CatchableStatus status);
    std::string eventName() const override { return "catchable_interaction"; }
    EventParams Fields() const override;
    int type{};
    std::string status;
};

// Its status comes from CatchableClaimStatus and not CatchableStatus, so the two catchable events
// have different sets of status texts.
class CatchableGiftEvent : public CommonEventBase {
public:
    CatchableGiftEvent(int catchableType, CatchableClaimStatus status, int time, std::string giftID);
    std::string eventName() const override { return "catchable_gift"; }
    EventParams Fields() const override;
    int type{};
    std::string status;
    // A whole number taken from the caller without conversion, so its unit is whatever the caller
    // uses.
    int time{};
    std::string giftID;
};

// Ties a booster to the level it was used in. Mode and id are needed together, since the id is
// reported without any mark of its mode.
class BoosterUsedEvent : public CommonEventBase {
public:
    BoosterUsedEvent(GameCurrencyType booster, LevelMode levelMode, int levelId);
    std::string eventName() const override { return "booster_used"; }
    EventParams Fields() const override;
    std::string boosterId;
    std::string levelMode;
    int levelId{};
};

// The class doesn't check that this is the first payment; the caller has to make sure it is sent
// once.
class BoosterFirstPaidEvent : public CommonEventBase {
public:
    BoosterFirstPaidEvent(GameCurrencyType booster, LevelMode levelMode, int levelId);
    std::string eventName() const override { return "booster_first_paid"; }
    EventParams Fields() const override;
    std::string boosterId;
    std::string levelMode;
    int levelId{};
};

// One class serves all popups and all their states, so a new popup needs a PopupType value and no
// new event.
class PopupInteractionEvent : public CommonEventBase {
public:
    PopupInteractionEvent(PopupType type, PopupState state);
    std::string eventName() const override { return "popup_interaction"; }
    EventParams Fields() const override;
    std::string id;
    std::string state;
};

class GameSettingChangedEvent : public CommonEventBase {
public:
    GameSettingChangedEvent(GameSetting setting, bool on);
    std::string eventName() const override { return "game_setting_changed"; }
    EventParams Fields() const override;
    std::string setting;
    // 1 for on and -1 for off; 0 is never set by the constructor.
    int status{};
};

// Carries only the new value. Where the previous one matters too, the nickname and avatar events
// below hold both.
class ProfileInfoChangeEvent : public CommonEventBase {
public:
    ProfileInfoChangeEvent(ProfileField field, std::string newValue);
    std::string eventName() const override { return "profile_info_change"; }
    EventParams Fields() const override;
    std::string field;
    std::string newValue;
};

// The segment is decided by the caller; no coin amount or threshold is known here. The constructor
// is explicit, so a bare segment doesn't turn into an event by accident.
class UserCoinSegmentationEvent : public CommonEventBase {
public:
    explicit UserCoinSegmentationEvent(UserCoinSegment segment);
    std::string eventName() const override { return "user_coin_segmentation"; }
    EventParams Fields() const override;
    std::string segment;
};

// Sets the chosen language beside the device's language and country, so the data shows when a
// player departs from the device's setting.
class LanguageChangedEvent : public CommonEventBase {
public:
    explicit LanguageChangedEvent(GameData::Language language);
    std::string eventName() const override { return "language_changed"; }
    EventParams Fields() const override;
    std::string language;
    std::string deviceLanguage;
    std::string location;
};

// Takes the level and language as arguments, so they can be gathered before the account's data is
// gone.
class AccountDeletedEvent : public CommonEventBase {
public:
    AccountDeletedEvent(int level, GameData::Language language);
    std::string eventName() const override { return "account_deleted"; }
    EventParams Fields() const override;
    int level{};
    std::string language;
};

// Both constructor strings have the same type, new before old; swapped arguments would compile and
// reverse the meaning.
class NicknameChangedEvent : public CommonEventBase {
public:
    NicknameChangedEvent(std::string newNickname, std::string oldNickname, bool isFirstTime);
    std::string eventName() const override { return "nickname_changed"; }
    EventParams Fields() const override;
    std::string newNickname;
    std::string oldNickname;
    bool isFirstTime{};
};

// Follows the nickname event in layout and in argument order, new before old.
class ProfileAvatarChangedEvent : public CommonEventBase {
public:
    ProfileAvatarChangedEvent(std::string newAvatar, std::string oldAvatar, bool isFirstTime);
    std::string eventName() const override { return "profile_avatar_changed"; }
    EventParams Fields() const override;
    std::string newAvatar;
    std::string oldAvatar;
    bool isFirstTime{};
};

// Here the event id comes before the gift id, and both are strings, so the compiler won't notice a
// swap.
class WeeklyQuestClaimedEvent : public CommonEventBase {
public:
    WeeklyQuestClaimedEvent(std::string eventID, std::string giftID, int giftBoxCount);
    std::string eventName() const override { return "weekly_quest_claimed"; }
    EventParams Fields() const override;
    std::string eventID;
    std::string giftID;
    int giftCount{};
};

// The day is stored as text, so the date object is not needed after construction.
class DailyMetaStartedEvent : public CommonEventBase {
public:
    DailyMetaStartedEvent(const Engine::DateTime& date, int countInDay);
    // For callers that don't count attempts within the day; explicit, so a date alone doesn't
    // convert into an event.
    explicit DailyMetaStartedEvent(const Engine::DateTime& date);
    std::string eventName() const override { return "daily_meta_started"; }
    EventParams Fields() const override;
    std::string id;
    // INT_MIN when the shorter constructor was used, so check for it before doing arithmetic with
    // the count.
    int count{};
};

// Uses the same day id as DailyMetaStartedEvent, which allows a start and a completion on one day
// to be matched.
class DailyMetaCompletedEvent : public CommonEventBase {
public:
    DailyMetaCompletedEvent(const Engine::DateTime& date, int countInDay, int score, int finishedCount);
    DailyMetaCompletedEvent(const Engine::DateTime& date, int score, int finishedCount);
    std::string eventName() const override { return "daily_meta_completed"; }
    EventParams Fields() const override;
    std::string id;
    int count{};
    int score{};
    int finishedCount{};
};

// Its id is a month and not a day, so it doesn't match the ids of the two daily meta events above.
class DailyMetaRewardEvent : public CommonEventBase {
public:
    DailyMetaRewardEvent(const Engine::DateTime& monthDate, int giftBoxCount, std::string giftID);
    std::string eventName() const override { return "daily_meta_reward"; }
    EventParams Fields() const override;
    std::string id;
    int count{};
    std::string giftID;
};

class DailyQuestCompletedEvent : public CommonEventBase {
public:
    DailyQuestCompletedEvent(const Engine::DateTime& date, int countInDay, std::string giftID);
    std::string eventName() const override { return "daily_quest_completed"; }
    EventParams Fields() const override;
    // A weekday name such as "Monday", so it can't tell one week from another.
    std::string id;
    int count{};
    std::string giftID;
};

// The id is an int and is the same kind of field as in TournamentFinishedEvent, which lets the two
// be paired.
class TournamentStartedEvent : public CommonEventBase {
public:
    explicit TournamentStartedEvent(int id);
    std::string eventName() const override { return "tournament_started"; }
    EventParams Fields() const override;
    int id{};
};

// Sums up a whole tournament in one event. Several neighbouring arguments are ints, so their order
// needs care at the call.
class TournamentFinishedEvent : public CommonEventBase {
public:
    TournamentFinishedEvent(int id, float duration, int rank, int score, int leaderboardOpenCount, int hardPlayerCount, std::vector<int> bestScores, std::string variant);
    std::string eventName() const override { return "tournament_finished"; }
    EventParams Fields() const override;
    int id{};
    float duration{};
    int rank{};
    int score{};
    int leaderboardOpenCount{};
    int hardPlayerCount{};
    // The only list among the event members; an empty one is still reported, as [].
    std::vector<int> bestScores;
    std::string variant;
};

// Has no tournament id, so the claim can't be linked to one tournament from its own parameters.
class TournamentClaimEvent : public CommonEventBase {
public:
    TournamentClaimEvent(int userRank, std::string prizeId);
    std::string eventName() const override { return "tournament_claim"; }
    EventParams Fields() const override;
    int userRank{};
    std::string prizeId;
};

// The two constructors differ only in the last argument, the total after the gain.
class ExperienceGainedEvent : public CommonEventBase {
public:
    ExperienceGainedEvent(int amount, LevelMode levelMode, int levelId);
    ExperienceGainedEvent(int amount, LevelMode levelMode, int levelId, int final);
    std::string eventName() const override { return "experience_gained"; }
    EventParams Fields() const override;
    int amount{};
    std::string levelMode;
    int levelId{};
    // INT_MIN means the caller gave no total.
    int final{};
};

// A spin wins either an amount of a currency or a special reward, and each has its own
// constructor; both kinds end up as text in rewardId.
class WheelSpinnedEvent : public CommonEventBase {
public:
    WheelSpinnedEvent(GameCurrencyType reward, int rewardAmount, int spinCount);
    WheelSpinnedEvent(WheelSpecificReward reward, int spinCount);
    std::string eventName() const override { return "wheel_spinned"; }
    EventParams Fields() const override;
    std::string rewardId;
    // INT_MIN for a special reward, so such spins must be left out when amounts are summed.
    int rewardAmount{};
    int spinCount{};
};

// Names the wheel as well as the reward, because there can be several special wheels, and has no
// spin count.
class SpecialWheelSpinnedEvent : public CommonEventBase {
public:
    SpecialWheelSpinnedEvent(std::string wheelId, GameCurrencyType reward, int rewardAmount);
    SpecialWheelSpinnedEvent(std::string wheelId, WheelSpecificReward reward);
    std::string eventName() const override { return "special_wheel_spinned"; }
    EventParams Fields() const override;
    std::string wheelId;
    std::string rewardId;
    // 0 for a special reward, so it can be summed without a filter.
    int rewardAmount{};
};

// Takes no arguments because its one value comes from the ad system.
class WheelMissedEvent : public CommonEventBase {
public:
    WheelMissedEvent();
    std::string eventName() const override { return "wheel_missed"; }
    EventParams Fields() const override;
    // 1 if a rewarded ad was ready when the event was built, otherwise -1.
    int isRewardedReady{};
};

// Identifies the wheel only; unlike WheelMissedEvent it doesn't look at ad readiness.
class SpecialWheelMissedEvent : public CommonEventBase {
public:
    explicit SpecialWheelMissedEvent(std::string id);
    std::string eventName() const override { return "special_wheel_missed"; }
    EventParams Fields() const override;
    std::string id;
};

// Records where the player came from: the screen and the button on it.
class ShopOpenedEvent : public CommonEventBase {
public:
    ShopOpenedEvent(const ScreenInternal& screen, std::string buttonName);
    std::string eventName() const override { return "shop_opened"; }
    EventParams Fields() const override;
    std::string screen;
    std::string from;
};

// Covers moving to a section, while ShopOpenedEvent covers the way into the shop.
class ShopOpenSectionEvent : public CommonEventBase {
public:
    explicit ShopOpenSectionEvent(ShopSection section);
    std::string eventName() const override { return "shop_open_section"; }
    EventParams Fields() const override;
    std::string section;
};

// Holds the item id and no price or currency; revenue goes through the manager's LogIAPEvent.
class ShopPurchaseEvent : public CommonEventBase {
public:
    explicit ShopPurchaseEvent(std::string shopItemId);
    std::string eventName() const override { return "shop_purchase"; }
    EventParams Fields() const override;
    std::string itemId;
};

// The name sent is cont_quest_completed, so a search for the class name won't find it in the data.
class ContinuousQuestCompletedEvent : public CommonEventBase {
public:
    ContinuousQuestCompletedEvent(std::string id, int completionCount);
    std::string eventName() const override { return "cont_quest_completed"; }
    EventParams Fields() const override;
    std::string id;
    int count{};
};

// Sent as cont_quest_first. It adds the level that completed the quest, where the repeated event
// has a count.
class ContinuousQuestFirstCompletionEvent : public CommonEventBase {
public:
    ContinuousQuestFirstCompletionEvent(std::string id, LevelMode levelMode, std::string levelId);
    std::string eventName() const override { return "cont_quest_first"; }
    EventParams Fields() const override;
    std::string id;
    std::string levelMode;
    std::string levelId;
};

// A named screen on which an ad is shown.
class ScreenName : public ScreenInternal {
public:
    // Explicit, so a plain string can't be passed by mistake where a screen is expected. A game
    // can construct further screens beside the constants below.
    explicit ScreenName(std::string name) : ScreenInternal(std::move(name)) {}
    // Declared here and defined once in the source file. An addition needs both places, or the
    // linker reports an undefined symbol.
    static const ScreenName Menu, Game, GameOver, QuitGame, SelectableGift, LevelSuccess, FortuneWheel, ExtraWord, Pause,
        Settings, Shop, Profile, Leaderboard, Achievements, DailyChallenge, Tournament, Tutorial, Background;
};

}  // namespace Quenor::Ostrel
