// Every analytics event, user property, crash-report key and framework step the system sends, by
// name. Names ending in "_" are followed by a number or a word; ad events are an AdType name
// followed by one of the ad suffixes.
#pragma once

namespace Quenor::Ostrel {

namespace AnalyticsEvents {
    // The text is what is sent; the C++ name matters to callers alone. A changed text reads as a
    // new event to its receiver, so spelling and letter case must stay, mixed styles included. The
    // constants are plain const char*, where == compares addresses, so compare them through
    // std::string or std::string_view.
    inline constexpr const char* LoadTime = "load_time";
    inline constexpr const char* LevelStart = "level_start";
    inline constexpr const char* LevelAdvanced = "level_advanced";
    // Differs from AttributionLastLevelPlayed only in letter case, "last_level_played" against
    // "Last_Level_Played", so a case-sensitive receiver takes them for two events.
    inline constexpr const char* LastLevelPlayed = "last_level_played";
    inline constexpr const char* LastLevelReached = "last_level_reached";
    inline constexpr const char* GameCurrencyChange = "game_currency_change";
    inline constexpr const char* IAP = "IAP";
    inline constexpr const char* IAPAttempt = "IAP_Attempt";
    // Three impression spellings exist and are not interchangeable: "ad_impression" here,
    // "AdImpression" in SocialAdImpression, and an AdType name followed by "_Impression".
    inline constexpr const char* AdImpression = "ad_impression";
    inline constexpr const char* AdRevenue = "Ad_Revenue";
    // Spelled out whole although it ends like AdEventSuffixes::Impression, just as BannerClicked
    // ends like AdEventSuffixes::Clicked; a change to a suffix does not reach these two.
    inline constexpr const char* BannerImpression = "Banner_Impression";
    inline constexpr const char* BannerClicked = "Banner_Clicked";
    // A prefix is no event by itself: a count of 10 gives "Rewarded_Reached_10". Build it as
    // std::string(prefix) + std::to_string(10); adding an int to the bare pointer compiles but
    // merely moves it, so + 5 would yield "ded_Reached_".
    inline constexpr const char* RewardedReachedPrefix = "Rewarded_Reached_";
    inline constexpr const char* InterReachedPrefix = "Inter_Reached_";
    // With 20 this gives "level_reached_20" and the prefix below gives "level_recurred_20".
    // LastLevelReached is a complete name and takes no number.
    inline constexpr const char* LevelReachedPrefix = "level_reached_";
    inline constexpr const char* LevelRecurredPrefix = "level_recurred_";
    // Starts with the same "UP_" as UserProperties::ChangedPrefix, so a test for that shorter
    // prefix matches both: "UP_changed_iap_count" names an event, "UP_iap_count" a value attached
    // to events. Test for the longer prefix first.
    inline constexpr const char* UPChangedPrefix = "UP_changed_";
    inline constexpr const char* DeviceIdHash = "device_id_hash";
    inline constexpr const char* AfIdSet = "af_id_set";
    inline constexpr const char* AfConversion = "af_conversion";
    inline constexpr const char* FacebookLogin = "facebook_login";
    inline constexpr const char* FacebookLogout = "facebook_logout";
    // The amount follows directly, and an ending may come after it: 5 with RewardedEnding gives
    // "Revenue_Reached_5_Rwd". The prefix ends and the ending begins with an underscore, so the
    // caller adds none.
    inline constexpr const char* RevenueReachedPrefix = "Revenue_Reached_";
    inline constexpr const char* RevenueRecurredPrefix = "Revenue_Recurred_";
    inline constexpr const char* TimeToFirstPurchase = "time_to_first_purchase";
    inline constexpr const char* FirstAdFill = "first_ad_fill";
    inline constexpr const char* SessionSummary = "Session_Summary";
    inline constexpr const char* ProgressiveReport = "progressive_report";
    inline constexpr const char* FirstIapCompleted = "first_iap_completed";
    inline constexpr const char* VisualPrefs = "visual_prefs";
    inline constexpr const char* ForceUpdatePopupShown = "force_update_popup_shown";
    inline constexpr const char* NotificationRewardPopupSeen = "NotificationRewardPopupSeen";
    inline constexpr const char* MainMenuFirstTap = "main_menu_first_tap";
    inline constexpr const char* ShopOpened = "shop_opened";
    // A fetch that did not complete and one that failed have separate names, here and for the
    // first painting's fetch below, so a count of unsuccessful fetches has to add both.
    inline constexpr const char* RemoteConfigFetchNotCompleted = "RemoteConfigFetch_NotCompleted";
    inline constexpr const char* RemoteConfigFetchFailed = "RemoteConfigFetch_Failed";
    inline constexpr const char* FoundWordsButtonClicked = "found_words_button_clicked";
    inline constexpr const char* FeedbackGiven = "feedback_given";
    inline constexpr const char* FirstTimeSubscription = "first_time_subscription";
    inline constexpr const char* SubscriptionExpired = "subscription_expired";
    inline constexpr const char* IapInitFailure = "iap_init_failure";
    inline constexpr const char* RedeemCodeUsed = "redeem_code_used";
    inline constexpr const char* PaintingCollected = "painting_collected";
    inline constexpr const char* PaintingSelection = "painting_selection";
    inline constexpr const char* PaintingZoomViewMoreClicked = "painting_zoom_view_more_clicked";
    inline constexpr const char* PaintingZoomed = "painting_zoomed";
    inline constexpr const char* StatueZoomed = "statue_zoomed";
    inline constexpr const char* HeritageZoomed = "heritage_zoomed";
    inline constexpr const char* TimeSpentOnPaintingInfoPopup = "time_spent_on_painting_info_popup";
    inline constexpr const char* FirstPaintingRCFetchFailed = "first_painting_RC_fetch_failed";
    inline constexpr const char* FirstPaintingRCFetchNotCompleted = "first_painting_RC_fetch_not_completed";
    inline constexpr const char* TimeSpentOnStatueInfoPopup = "time_spent_on_statue_info_popup";
    // DailyPuzzleCalendarStatueRotated differs from this by one word in the middle, so matching on
    // "Daily_Puzzle_" or on "_Statue_Rotated" catches both.
    inline constexpr const char* DailyPuzzleInfoStatueRotated = "Daily_Puzzle_Info_Statue_Rotated";
    inline constexpr const char* BustCollected = "Bust_Collected";
    inline constexpr const char* TimeSpentInMuseum = "time_spent_in_museum";
    inline constexpr const char* MuseumTabClicked = "museum_tab_clicked";
    inline constexpr const char* MuseumTabTime = "museum_tab_time";
    inline constexpr const char* AchievementsTabClicked = "achievements_tab_clicked";
    inline constexpr const char* DailyPuzzleCalendarStatueRotated = "Daily_Puzzle_Calendar_Statue_Rotated";
    inline constexpr const char* AchievementUnlocked = "achievement_unlocked";
    inline constexpr const char* TimeSpentInAchievementDetail = "time_spent_in_achievement_detail";
    inline constexpr const char* ProfileAchievementsClicked = "profile_achievements_clicked";
    inline constexpr const char* ProfileLeaderboardClicked = "profile_leaderboard_clicked";
    inline constexpr const char* ProfileNameChanged = "profile_name_changed";
    inline constexpr const char* ProfileAvatarChanged = "profile_avatar_changed";
    inline constexpr const char* NotificationStatus = "notification_status";
    inline constexpr const char* NotificationSucceeded = "notification_succeeded";
    inline constexpr const char* NotificationTap = "notification_tap";
    inline constexpr const char* StoreEventInstall = "store_event_install";
    inline constexpr const char* AssetBundleDownloadResponse = "asset_bundle_download_response";
    inline constexpr const char* ShareClickedEvent = "share_clicked_event";
    inline constexpr const char* LevelShareButtonClicked = "level_share_button_clicked";
    inline constexpr const char* LevelShareFailed = "level_share_failed";
    inline constexpr const char* ScreenshotTakenInLevel = "screenshot_taken_in_level";
    inline constexpr const char* TcfStatus = "tcf_status";
    inline constexpr const char* GdprStatus = "gdpr_status";
    inline constexpr const char* PreAttShown = "pre_att_shown";
    inline constexpr const char* AttStatusChanged = "att_status_changed";
    inline constexpr const char* TrackingPopupAccepted = "tracking_popup_accepted";
    inline constexpr const char* TrackingEnablePopup = "tracking_enable_popup";
    inline constexpr const char* MeticaInitialized = "metica_initialized";
    inline constexpr const char* UserIdSet = "user_id_set";
    inline constexpr const char* UserIdAttempt = "user_id_attempt";
    inline constexpr const char* UserDataAttempt = "user_data_attempt";
    inline constexpr const char* UserDataReport = "user_data_report";
    inline constexpr const char* ReengagementGranted = "reengagement_granted";
    inline constexpr const char* FirstWeekDailyLogin = "first_week_daily_login";
    // Takes a number or word, as in "retention_7"; the two day events below have their day fixed
    // in the text, so a further day there needs a constant of its own.
    inline constexpr const char* RetentionPrefix = "retention_";
    inline constexpr const char* ActiveDay15 = "Active_Day_15";
    inline constexpr const char* ActiveDay60 = "Active_Day_60";
    inline constexpr const char* UserForceQuit = "user_force_quit";
    inline constexpr const char* ScreenResolution = "screen_resolution";
    inline constexpr const char* UnknownStore = "unknown_store";
    inline constexpr const char* TempNoAdsGranted = "temp_no_ads_granted";
    inline constexpr const char* ActivityTick = "activity_tick";
    inline constexpr const char* ArcadePromotionShown = "arcade_promotion_shown";
    inline constexpr const char* ArcadePromotionClicked = "arcade_promotion_clicked";
    inline constexpr const char* FaqAction = "faq_action";
    inline constexpr const char* HelpCenterAttempt = "help_center_attempt";
    inline constexpr const char* SupportMailComposed = "support_mail_composed";
    inline constexpr const char* AdminBaitClicked = "admin_bait_clicked";
    inline constexpr const char* AdminActivated = "admin_activated";
    // These names are spelled in full rather than built from a prefix, so renaming the feature
    // means editing each constant that begins with "curators_selection_". The "mission_center_"
    // events have a separate stem and lie among them.
    inline constexpr const char* CuratorsSelectionStarted = "curators_selection_started";
    inline constexpr const char* CuratorsSelectionPaintingCounted = "curators_selection_painting_counted";
    inline constexpr const char* CuratorsSelectionMilestoneUnlocked = "curators_selection_milestone_unlocked";
    inline constexpr const char* CuratorsSelectionMilestoneClaimed = "curators_selection_milestone_claimed";
    inline constexpr const char* CuratorsSelectionCompleted = "curators_selection_completed";
    inline constexpr const char* MissionCenterMuseumExitSummary = "mission_center_museum_exit_summary";
    inline constexpr const char* CuratorsSelectionMilestonePendingOnSessionStart = "curators_selection_milestone_pending_on_session_start";
    inline constexpr const char* CuratorsSelectionTutorialShown = "curators_selection_tutorial_shown";
    inline constexpr const char* CuratorsSelectionTutorialCompleted = "curators_selection_tutorial_completed";
    inline constexpr const char* CuratorsSelectionScreenOpened = "curators_selection_screen_opened";
    inline constexpr const char* CuratorsSelectionStartPopupShown = "curators_selection_start_popup_shown";
    inline constexpr const char* CuratorsSelectionStartPopupDismissed = "curators_selection_start_popup_dismissed";
    inline constexpr const char* CuratorsSelectionShareTapped = "curators_selection_share_tapped";
    inline constexpr const char* CuratorsSelectionShareCompleted = "curators_selection_share_completed";
    inline constexpr const char* MissionCenterStepEarned = "mission_center_step_earned";
    inline constexpr const char* MissionCenterStepClaimed = "mission_center_step_claimed";
    inline constexpr const char* MissionCenterMilestoneClaimed = "mission_center_milestone_claimed";
    inline constexpr const char* MissionCenterMuseumEntered = "mission_center_museum_entered";
    // A predefined event name of the AppsFlyer service, so the text has to match exactly for a
    // purchase to be recognised as one; "IAP" above is a separate event.
    inline constexpr const char* AfPurchase = "af_purchase";
    inline constexpr const char* SocialAdImpression = "AdImpression";
    inline constexpr const char* AttributionLastLevelPlayed = "Last_Level_Played";
    // The attribution and social forms of the ad milestones.
    inline constexpr const char* LowerRewardedReachedPrefix = "rewarded_reached_";
    // Only letter case separates these two prefixes from the earlier pair: 10 gives
    // "inter_reached_10" here and "Inter_Reached_10" there, so the caller must pick the set that
    // suits the receiver.
    inline constexpr const char* LowerInterReachedPrefix = "inter_reached_";
    // Endings of the revenue milestones.
    inline constexpr const char* RewardedEnding = "_Rwd";
    // Gives "Revenue_Reached_5_Eq0" for an amount of 5. The digit belongs to the ending and not to
    // the amount, so a reader of such names must take the amount from between prefix and ending.
    inline constexpr const char* ZerothDayEnding = "_Eq0";
    inline constexpr const char* ThirdDayEnding = "_Eq3";
}  // namespace AnalyticsEvents

// Endings of the ad events that begin with an AdType name.
namespace AdEventSuffixes {
    // Each suffix carries its own leading underscore and goes straight after the type's name, so
    // an AdType named N gives "N_Request".
    inline constexpr const char* Request = "_Request";
    inline constexpr const char* Loaded = "_Loaded";
    inline constexpr const char* Attempt = "_Attempt";
    inline constexpr const char* Impression = "_Impression";
    inline constexpr const char* Clicked = "_Clicked";
}  // namespace AdEventSuffixes

namespace UserProperties {
    // Property texts mix two styles, "currentLevel" beside "installation_id". A respelled text
    // would set a second property and leave the first with its old value.
    inline constexpr const char* CurrentLevel = "currentLevel";
    // Has no underscore, unlike the ad event suffixes, so an AdType named N gives "NSeen" and not
    // "N_Seen".
    inline constexpr const char* SeenSuffix = "Seen";   // after an AdType name
    inline constexpr const char* BannerSeen = "BannerSeen";
    inline constexpr const char* InstallationId = "installation_id";
    inline constexpr const char* AfId = "af_id";
    inline constexpr const char* CampaignName = "campaign_name";
    inline constexpr const char* TotalPurchased = "totalPurchased";
    inline constexpr const char* EarlyClass = "e_class";
    inline constexpr const char* EcpmClass = "ecpm_class";
    inline constexpr const char* UserSegment = "user_segment";
    inline constexpr const char* IapCount = "iap_count";
    inline constexpr const char* IapSession = "iap_session";
    inline constexpr const char* SessionCount = "sessionCount";
    inline constexpr const char* LastSessionTime = "lastSessionTime";
    inline constexpr const char* ActiveStore = "active_store";
    // The same text as CrashKeys::DeviceTier, as FirstVersion below matches
    // CrashKeys::FirstVersion, but the constants are separate: editing one leaves the other as it
    // was.
    inline constexpr const char* DeviceTier = "device_tier";
    inline constexpr const char* FirstVersion = "first_version";
    inline constexpr const char* UserGroup = "user_group";
    // Goes in front of a property's name: "iap_count" becomes "UP_iap_count", which keeps the
    // attached value apart from an event's own parameter of that name.
    inline constexpr const char* ChangedPrefix = "UP_";   // attached to events
}  // namespace UserProperties

namespace CrashKeys {
    // Holds one value from OstrelSteps. A crash key keeps just its latest value, so a report shows
    // the last step recorded and not the path to it.
    inline constexpr const char* LastOstrelEvent = "last_ostrel_event";
    // The trailing underscore makes this the start of further keys, which need a word or number
    // after it; setting one of them does not overwrite the key above.
    inline constexpr const char* LastOstrelEventPrefix = "last_ostrel_event_";
    inline constexpr const char* NetworkConnection = "network_connection";
    inline constexpr const char* LastRcFetch = "last_rc_fetch";
    inline constexpr const char* LastRcFetchVersion = "last_rc_fetch_version";
    inline constexpr const char* RcFetchEmpty = "rc_fetch_empty";
    inline constexpr const char* Country = "country";
    inline constexpr const char* DeviceTier = "device_tier";
    inline constexpr const char* FirstVersion = "first_version";
    // Each ad format has a pair of keys, the plain one and its creative id, so a load of one
    // format leaves the others' keys standing. Write both keys of a pair together, or the creative
    // id in a report would belong to an earlier ad.
    inline constexpr const char* LastLoadedBanner = "last_loaded_banner";
    inline constexpr const char* LastLoadedBannerCreativeId = "last_loaded_banner_creative_id";
    inline constexpr const char* LastLoadedInter = "last_loaded_inter";
    inline constexpr const char* LastLoadedInterCreativeId = "last_loaded_inter_creative_id";
    inline constexpr const char* LastLoadedRewarded = "last_loaded_rewarded";
    inline constexpr const char* LastLoadedRewardedCreativeId = "last_loaded_rewarded_creative_id";
}  // namespace CrashKeys

// Values of "last_ostrel_event": the framework's steps.
namespace OstrelSteps {
    // A start without its end is the telling case: a crash report holding "iap_init_start" means
    // that no later step was recorded before the crash.
    inline constexpr const char* IapInitStart = "iap_init_start";
    inline constexpr const char* IapInitEnd = "iap_init_end";
    inline constexpr const char* IapPurchaseStart = "iap_purchase_start";
    // A purchase ends in one of two texts, and both outcomes must replace "iap_purchase_start"; if
    // one path skipped this, a later crash would look as if it came during the purchase.
    inline constexpr const char* IapPurchaseEndSuccess = "iap_purchase_end_success";
    inline constexpr const char* IapPurchaseEndFail = "iap_purchase_end_fail";
    // Neither ad start-up step has an end value, so "ads_init" stays until another step is
    // recorded and does not prove that start-up was still running.
    inline constexpr const char* AdsEarlyInit = "ads_early_init";
    inline constexpr const char* AdsInit = "ads_init";
    inline constexpr const char* InterLoaded = "inter_loaded";
    inline constexpr const char* InterStart = "inter_start";
    inline constexpr const char* InterEnd = "inter_end";
    // Shortened to "rwd" where the crash keys write "rewarded", so a search for one text misses
    // the other.
    inline constexpr const char* RwdLoaded = "rwd_loaded";
    inline constexpr const char* RwdStart = "rwd_start";
    inline constexpr const char* RwdEnd = "rwd_end";
}  // namespace OstrelSteps

}  // namespace Quenor::Ostrel
