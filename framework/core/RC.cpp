/*
 * Defines 121 named constants and the list that holds them all. Each constant is built from three
 * arguments: a string equal to its own C++ name, a second string shared by the constants of its
 * block, and true. All returns pointers to the same constants in the same order, so callers can
 * walk them without naming each one. Adding a constant takes a declaration in the class, a
 * definition here and an entry in All; the compiler does not notice when the last is left out.
 */
#include "framework/core/RC.h"

namespace Quenor::Ostrel {

// These are static members of their own class's type. A class is still incomplete inside its own
// body, so such members can only be declared there and have to be defined outside it. Defining
// them in one source file gives each a single address for the whole program, which the pointers in
// All depend on.
const RC RC::DEZ_active_mediations("DEZ_active_mediations", "Ostrel", true);
// The name is written twice, as identifier and as string, and nothing ties the two together:
// renaming the member leaves the string as it was, and a slip in the string still compiles.
const RC RC::DEZ_admin_key("DEZ_admin_key", "Ostrel", true);
// Where construction happens at run time, the constants are built from top to bottom of this file,
// but the language sets no such order against globals of other source files. A static initializer
// elsewhere should therefore not read these values.
const RC RC::DEZ_af_event_sample_rate("DEZ_af_event_sample_rate", "Ostrel", true);
const RC RC::DEZ_appsflyer_host("DEZ_appsflyer_host", "Ostrel", true);
const RC RC::DEZ_asset_bundle("DEZ_asset_bundle", "Ostrel", true);
const RC RC::DEZ_background_interstitial("DEZ_background_interstitial", "Ostrel", true);
const RC RC::DEZ_banner_config("DEZ_banner_config", "Ostrel", true);
const RC RC::DEZ_consent_manager("DEZ_consent_manager", "Ostrel", true);
const RC RC::DEZ_event_sample_rate("DEZ_event_sample_rate", "Ostrel", true);
const RC RC::DEZ_flow_banner("DEZ_flow_banner", "Ostrel", true);
const RC RC::DEZ_flow_inter("DEZ_flow_inter", "Ostrel", true);
const RC RC::DEZ_flow_rewarded("DEZ_flow_rewarded", "Ostrel", true);
const RC RC::DEZ_force_update("DEZ_force_update", "Ostrel", true);
const RC RC::DEZ_help_center_config("DEZ_help_center_config", "Ostrel", true);
const RC RC::DEZ_iap_config("DEZ_iap_config", "Ostrel", true);
const RC RC::DEZ_inter_config("DEZ_inter_config", "Ostrel", true);
const RC RC::DEZ_inter_min_level("DEZ_inter_min_level", "Ostrel", true);
const RC RC::DEZ_interstitial_interval("DEZ_interstitial_interval", "Ostrel", true);
const RC RC::DEZ_max_ads_muted("DEZ_max_ads_muted", "Ostrel", true);
const RC RC::DEZ_multiple_ad_unit("DEZ_multiple_ad_unit", "Ostrel", true);
const RC RC::DEZ_network_connectivity("DEZ_network_connectivity", "Ostrel", true);
const RC RC::DEZ_notification("DEZ_notification", "Ostrel", true);
const RC RC::DEZ_penalty("DEZ_penalty", "Ostrel", true);
const RC RC::DEZ_rc_fetch_interval("DEZ_rc_fetch_interval", "Ostrel", true);
const RC RC::DEZ_rewardedinter_coefficient("DEZ_rewardedinter_coefficient", "Ostrel", true);
const RC RC::DEZ_user_data_config("DEZ_user_data_config", "Ostrel", true);
const RC RC::DEZ_user_property_configs("DEZ_user_property_configs", "Ostrel", true);
// A second alphabetical run starts here under the same second string. The first goes from
// DEZ_active_mediations to DEZ_user_property_configs, this one up to DEZ_tracking_enable_popup, so
// a search by eye has to cover both.
const RC RC::DEZ_arcade_promotion_config("DEZ_arcade_promotion_config", "Ostrel", true);
const RC RC::DEZ_device_classification_config("DEZ_device_classification_config", "Ostrel", true);
const RC RC::DEZ_event_param_rate_test_config("DEZ_event_param_rate_test_config", "Ostrel", true);
const RC RC::DEZ_last_level_update("DEZ_last_level_update", "Ostrel", true);
const RC RC::DEZ_mediation_rules("DEZ_mediation_rules", "Ostrel", true);
const RC RC::DEZ_privacy_required_progress("DEZ_privacy_required_progress", "Ostrel", true);
const RC RC::DEZ_reengagement_config("DEZ_reengagement_config", "Ostrel", true);
const RC RC::DEZ_tracking_enable_popup("DEZ_tracking_enable_popup", "Ostrel", true);
// From here on the names have no DEZ_ prefix and the second string changes from block to block.
// The 35 constants above fill indexes 0 to 34 of All, so this one stands at index 35.
const RC RC::coin_hint_new_sprites_parameter("coin_hint_new_sprites_parameter", "Currency", true);
// The last block has hint_coin_parity_v2 and hint_coin_parity_v3, with the first two words the
// other way round and another second string. Adding a suffix to this name gives neither of them.
const RC RC::coin_hint_parity("coin_hint_parity", "Currency", true);
const RC RC::in_game_rewarded_parameters("in_game_rewarded_parameters", "Currency", true);
// The _v2 constant is an object of its own beside the one without a suffix. Both are defined and
// listed, and nothing here makes one replace the other.
const RC RC::initial_currency_parameters_v2("initial_currency_parameters_v2", "Currency", true);
const RC RC::initial_currency_parameters("initial_currency_parameters", "Currency", true);
const RC RC::initial_hint_parameter("initial_hint_parameter", "Currency", true);
const RC RC::initial_star_parameter("initial_star_parameter", "Currency", true);
const RC RC::level_win_reward_parameters_v2("level_win_reward_parameters_v2", "Currency", true);
const RC RC::level_win_reward_parameters("level_win_reward_parameters", "Currency", true);
const RC RC::daily_puzzle_config_parameters_v2("daily_puzzle_config_parameters_v2", "Daily Puzzle", true);
const RC RC::daily_puzzle_config_parameters("daily_puzzle_config_parameters", "Daily Puzzle", true);
// Four constants share this stem: _v2, _v3, _v4 and then the one without a suffix. There is no
// _v1, and neither the first nor the last of the run has the highest number, so pick one by its
// name and not by its position.
const RC RC::daily_quest_parameters_v2("daily_quest_parameters_v2", "Daily Quest", true);
const RC RC::daily_quest_parameters_v3("daily_quest_parameters_v3", "Daily Quest", true);
const RC RC::daily_quest_parameters_v4("daily_quest_parameters_v4", "Daily Quest", true);
const RC RC::daily_quest_parameters("daily_quest_parameters", "Daily Quest", true);
const RC RC::mission_center_parameters("mission_center_parameters", "Feature", true);
const RC RC::progressive_mission_parameters_v2("progressive_mission_parameters_v2", "Feature", true);
const RC RC::progressive_mission_parameters_v3("progressive_mission_parameters_v3", "Feature", true);
const RC RC::progressive_mission_parameters_v4("progressive_mission_parameters_v4", "Feature", true);
const RC RC::progressive_mission_parameters("progressive_mission_parameters", "Feature", true);
const RC RC::timed_exhibition_parameters("timed_exhibition_parameters", "Feature", true);
const RC RC::welcome_gift_parameters("welcome_gift_parameters", "Feature", true);
const RC RC::game_center_parameters("game_center_parameters", "Game Center", true);
const RC RC::artist_streak_parameters("artist_streak_parameters", "Gameplay", true);
const RC RC::bonus_wild_card_parameter_v2("bonus_wild_card_parameter_v2", "Gameplay", true);
const RC RC::bonus_wild_card_parameter("bonus_wild_card_parameter", "Gameplay", true);
const RC RC::color_test_parameter("color_test_parameter", "Gameplay", true);
const RC RC::deck_parameters("deck_parameters", "Gameplay", true);
const RC RC::dynamic_card_click_parameters("dynamic_card_click_parameters", "Gameplay", true);
// The _v3 of this stem stands in the last block with "Others" as its second string, so selecting
// by "Gameplay" finds two of the three.
const RC RC::dynamic_difficulty_adjustment_parameters_v2("dynamic_difficulty_adjustment_parameters_v2", "Gameplay", true);
const RC RC::dynamic_difficulty_adjustment_parameters("dynamic_difficulty_adjustment_parameters", "Gameplay", true);
const RC RC::hint_tilt_parameters_v2("hint_tilt_parameters_v2", "Gameplay", true);
const RC RC::hint_tilt_parameters("hint_tilt_parameters", "Gameplay", true);
const RC RC::last_word_hint_parameters_v2("last_word_hint_parameters_v2", "Gameplay", true);
const RC RC::last_word_hint_parameters("last_word_hint_parameters", "Gameplay", true);
const RC RC::legend_parameter_v2("legend_parameter_v2", "Gameplay", true);
const RC RC::legend_parameter("legend_parameter", "Gameplay", true);
const RC RC::multiplier_tile_parameter("multiplier_tile_parameter", "Gameplay", true);
const RC RC::play_on_parameters("play_on_parameters", "Gameplay", true);
const RC RC::progress_bar_test_parameters_v2("progress_bar_test_parameters_v2", "Gameplay", true);
const RC RC::progress_bar_test_parameters("progress_bar_test_parameters", "Gameplay", true);
// Three names end in _dummy: this one, meta_parameter_dummy and
// designated_word_trial_parameters_dummy. They are built with the same kind of arguments as the
// rest and are listed in All, so a walk over the list meets them too.
const RC RC::segmentation_parameters_dummy("segmentation_parameters_dummy", "Gameplay", true);
const RC RC::tutorial_flow_parameters("tutorial_flow_parameters", "Gameplay", true);
const RC RC::undo_button_parameter("undo_button_parameter", "Gameplay", true);
// The two names of this block have different stems, and no plain heritage_parameters is defined.
// Dropping a suffix therefore does not always give the name of another constant.
const RC RC::heritage_config_parameters("heritage_config_parameters", "Heritage", true);
const RC RC::heritage_parameters_v2("heritage_parameters_v2", "Heritage", true);
// "Level Up" and "Level" are separate second strings. An exact comparison with "Level" finds the
// five constants below; a prefix comparison would take in this one as well and give six.
const RC RC::level_up_parameter("level_up_parameter", "Level Up", true);
const RC RC::difficulty_badge_parameters("difficulty_badge_parameters", "Level", true);
const RC RC::level_ab_test_key("level_ab_test_key", "Level", true);
const RC RC::level_loop_parameters("level_loop_parameters", "Level", true);
const RC RC::level_required_point_multiplier_parameters("level_required_point_multiplier_parameters", "Level", true);
const RC RC::level_skippable_test_key("level_skippable_test_key", "Level", true);
const RC RC::main_menu_progress_parameters("main_menu_progress_parameters", "Menu", true);
const RC RC::painting_frame_test_parameters("painting_frame_test_parameters", "Menu", true);
const RC RC::collection_completion_reward_parameters("collection_completion_reward_parameters", "Meta", true);
const RC RC::meta_parameter_dummy("meta_parameter_dummy", "Meta", true);
const RC RC::meta_parameter_v2("meta_parameter_v2", "Meta", true);
const RC RC::painting_hint_reward_parameter("painting_hint_reward_parameter", "Meta", true);
const RC RC::notification_parameter("notification_parameter", "Notification", true);
const RC RC::notification_reward_popup_parameters("notification_reward_popup_parameters", "Notification", true);
const RC RC::profile_parameters("profile_parameters", "Profile", true);
const RC RC::rate_us_parameters("rate_us_parameters", "Rate", true);
const RC RC::bundle_items_parameters("bundle_items_parameters", "Shop", true);
const RC RC::remove_ads_parameters("remove_ads_parameters", "Shop", true);
// The spelling changes within this family: sales_badge_parameter and its _v2 are singular, while
// sales_badge_parameters_v3 is plural. Names have to be copied, not derived from one another.
const RC RC::sales_badge_parameter_v2("sales_badge_parameter_v2", "Shop", true);
const RC RC::sales_badge_parameters_v3("sales_badge_parameters_v3", "Shop", true);
const RC RC::sales_badge_parameter("sales_badge_parameter", "Shop", true);
const RC RC::level_share_parameters("level_share_parameters", "Social", true);
// The last block, 18 constants from index 103 of All. Several continue stems found further up:
// remove_ads_parameters has "Shop" but its _v2 and _v3 have "Others", and
// multiplier_tile_parameter and tutorial_flow_parameters have "Gameplay" while their _v2 forms
// stand here. The second string can therefore not be worked out from the stem of a name.
const RC RC::achievements_parameters("achievements_parameters", "Others", true);
const RC RC::daily_level_ab_test_key("daily_level_ab_test_key", "Others", true);
const RC RC::daily_puzzle_button_large_parameter("daily_puzzle_button_large_parameter", "Others", true);
const RC RC::daily_puzzle_notification_routing_parameter("daily_puzzle_notification_routing_parameter", "Others", true);
const RC RC::designated_word_trial_parameters_dummy("designated_word_trial_parameters_dummy", "Others", true);
const RC RC::dynamic_difficulty_adjustment_parameters_v3("dynamic_difficulty_adjustment_parameters_v3", "Others", true);
const RC RC::feature_holder_locked_parameters("feature_holder_locked_parameters", "Others", true);
const RC RC::hint_coin_parity_v2("hint_coin_parity_v2", "Others", true);
const RC RC::hint_coin_parity_v3("hint_coin_parity_v3", "Others", true);
const RC RC::level_end_unfound_words_parameters("level_end_unfound_words_parameters", "Others", true);
const RC RC::multiplier_tile_parameter_v2("multiplier_tile_parameter_v2", "Others", true);
const RC RC::new_hint_parameters("new_hint_parameters", "Others", true);
const RC RC::notification_badge_animation_parameters("notification_badge_animation_parameters", "Others", true);
const RC RC::remove_ads_parameters_v2("remove_ads_parameters_v2", "Others", true);
const RC RC::remove_ads_parameters_v3("remove_ads_parameters_v3", "Others", true);
const RC RC::shop_free_gifts_parameters("shop_free_gifts_parameters", "Others", true);
const RC RC::tutorial_flow_parameters_v2("tutorial_flow_parameters_v2", "Others", true);
const RC RC::tutorial_levels_word_highlight_parameter("tutorial_levels_word_highlight_parameter", "Others", true);

// Returns a reference to one shared vector, so a call copies nothing after the first. The pointers
// lead to the static members above: none is null, and the caller must not delete them.
const std::vector<const RC*>& RC::All() {
    // A function-local static is built on the first call, and only once even when several threads
    // make that call together. Building it takes only the addresses of the constants, which are
    // valid before the constants are constructed; reading through the pointers still has to wait
    // for that construction.
    static const std::vector<const RC*> all = {
        &DEZ_active_mediations,
        &DEZ_admin_key,
        &DEZ_af_event_sample_rate,
        &DEZ_appsflyer_host,
        &DEZ_asset_bundle,
        &DEZ_background_interstitial,
        &DEZ_banner_config,
        &DEZ_consent_manager,
        &DEZ_event_sample_rate,
        &DEZ_flow_banner,
        &DEZ_flow_inter,
        &DEZ_flow_rewarded,
        &DEZ_force_update,
        &DEZ_help_center_config,
        &DEZ_iap_config,
        &DEZ_inter_config,
        &DEZ_inter_min_level,
        &DEZ_interstitial_interval,
        &DEZ_max_ads_muted,
        &DEZ_multiple_ad_unit,
        &DEZ_network_connectivity,
        &DEZ_notification,
        &DEZ_penalty,
        &DEZ_rc_fetch_interval,
        &DEZ_rewardedinter_coefficient,
        &DEZ_user_data_config,
        &DEZ_user_property_configs,
        &DEZ_arcade_promotion_config,
        &DEZ_device_classification_config,
        &DEZ_event_param_rate_test_config,
        &DEZ_last_level_update,
        &DEZ_mediation_rules,
        &DEZ_privacy_required_progress,
        &DEZ_reengagement_config,
        &DEZ_tracking_enable_popup,
        &coin_hint_new_sprites_parameter,
        &coin_hint_parity,
        &in_game_rewarded_parameters,
        &initial_currency_parameters_v2,
        &initial_currency_parameters,
        &initial_hint_parameter,
        &initial_star_parameter,
        &level_win_reward_parameters_v2,
        &level_win_reward_parameters,
        &daily_puzzle_config_parameters_v2,
        &daily_puzzle_config_parameters,
        &daily_quest_parameters_v2,
        &daily_quest_parameters_v3,
        &daily_quest_parameters_v4,
        &daily_quest_parameters,
        &mission_center_parameters,
        &progressive_mission_parameters_v2,
        &progressive_mission_parameters_v3,
        &progressive_mission_parameters_v4,
        &progressive_mission_parameters,
        &timed_exhibition_parameters,
        &welcome_gift_parameters,
        &game_center_parameters,
        &artist_streak_parameters,
        &bonus_wild_card_parameter_v2,
        &bonus_wild_card_parameter,
        &color_test_parameter,
        &deck_parameters,
        &dynamic_card_click_parameters,
        &dynamic_difficulty_adjustment_parameters_v2,
        &dynamic_difficulty_adjustment_parameters,
        &hint_tilt_parameters_v2,
        &hint_tilt_parameters,
        &last_word_hint_parameters_v2,
        &last_word_hint_parameters,
        &legend_parameter_v2,
        &legend_parameter,
        &multiplier_tile_parameter,
        &play_on_parameters,
        &progress_bar_test_parameters_v2,
        &progress_bar_test_parameters,
        &segmentation_parameters_dummy,
        &tutorial_flow_parameters,
        &undo_button_parameter,
        &heritage_config_parameters,
        &heritage_parameters_v2,
        &level_up_parameter,
        &difficulty_badge_parameters,
        &level_ab_test_key,
        &level_loop_parameters,
        &level_required_point_multiplier_parameters,
        &level_skippable_test_key,
        &main_menu_progress_parameters,
        &painting_frame_test_parameters,
        &collection_completion_reward_parameters,
        &meta_parameter_dummy,
        &meta_parameter_v2,
        &painting_hint_reward_parameter,
        &notification_parameter,
        &notification_reward_popup_parameters,
        &profile_parameters,
        &rate_us_parameters,
        &bundle_items_parameters,
        &remove_ads_parameters,
        &sales_badge_parameter_v2,
        &sales_badge_parameters_v3,
        &sales_badge_parameter,
        &level_share_parameters,
        &achievements_parameters,
        &daily_level_ab_test_key,
        &daily_puzzle_button_large_parameter,
        &daily_puzzle_notification_routing_parameter,
        &designated_word_trial_parameters_dummy,
        &dynamic_difficulty_adjustment_parameters_v3,
        &feature_holder_locked_parameters,
        &hint_coin_parity_v2,
        &hint_coin_parity_v3,
        &level_end_unfound_words_parameters,
        &multiplier_tile_parameter_v2,
        &new_hint_parameters,
        &notification_badge_animation_parameters,
        &remove_ads_parameters_v2,
        &remove_ads_parameters_v3,
        &shop_free_gifts_parameters,
        &tutorial_flow_parameters_v2,
        &tutorial_levels_word_highlight_parameter,
    };
    // The size is 121, with DEZ_active_mediations at index 0 and
    // tutorial_levels_word_highlight_parameter at index 120. A new entry in the middle shifts
    // every index after it, so code that must remember a constant should keep its name or its
    // pointer, not its position.
    return all;
}

}  // namespace Quenor::Ostrel
