// Every remote-configuration key the application knows, with its administrator-panel category.
#pragma once

#include <string>
#include <vector>

#include "framework/core/RemoteConfigManager.h"

namespace Quenor::Ostrel {

// Declares the remote-configuration keys as named constants, so that code refers to a key by a C++
// name the compiler checks instead of by a loose string. An RC adds no data of its own: its
// constructor hands the key text, the category and the used flag to RCInternal, which keeps the
// behaviour. The constants are declarations here and need one definition each in a source file,
// and All() gives access to them as a list of pointers. A key is therefore added in step in three
// places: the declaration, the definition and the table behind All().
class RC : public RCInternal {
public:
    // The two strings are taken by value and moved on, so a definition that passes literals builds
    // each string once and does not copy it again on the way to the base class.
    RC(std::string key, std::string category, bool isUsed) : RCInternal(std::move(key), std::move(category), isUsed) {}

    // The members can have the type RC inside RC itself because these are declarations. The class
    // is incomplete until its closing brace, so an initialiser or inline definition placed here
    // would not compile. C++ also sets no order between dynamic initialisers of different source
    // files, so another global's constructor must not count on these keys being built.
    static const RC DEZ_active_mediations;
    static const RC DEZ_admin_key;
    static const RC DEZ_af_event_sample_rate;
    static const RC DEZ_appsflyer_host;
    static const RC DEZ_asset_bundle;
    static const RC DEZ_background_interstitial;
    static const RC DEZ_banner_config;
    static const RC DEZ_consent_manager;
    static const RC DEZ_event_sample_rate;
    static const RC DEZ_flow_banner;
    static const RC DEZ_flow_inter;
    static const RC DEZ_flow_rewarded;
    static const RC DEZ_force_update;
    static const RC DEZ_help_center_config;
    static const RC DEZ_iap_config;
    static const RC DEZ_inter_config;
    static const RC DEZ_inter_min_level;
    static const RC DEZ_interstitial_interval;
    static const RC DEZ_max_ads_muted;
    static const RC DEZ_multiple_ad_unit;
    static const RC DEZ_network_connectivity;
    static const RC DEZ_notification;
    static const RC DEZ_penalty;
    static const RC DEZ_rc_fetch_interval;
    static const RC DEZ_rewardedinter_coefficient;
    static const RC DEZ_user_data_config;
    static const RC DEZ_user_property_configs;
    static const RC DEZ_arcade_promotion_config;
    static const RC DEZ_device_classification_config;
    static const RC DEZ_event_param_rate_test_config;
    static const RC DEZ_last_level_update;
    static const RC DEZ_mediation_rules;
    static const RC DEZ_privacy_required_progress;
    static const RC DEZ_reengagement_config;
    static const RC DEZ_tracking_enable_popup;
    // From here on the names carry no DEZ_ prefix.
    static const RC coin_hint_new_sprites_parameter;
    static const RC coin_hint_parity;
    static const RC in_game_rewarded_parameters;
    // A suffixed name and its plain form are two separate objects. Code that reads
    // initial_currency_parameters does not pick up initial_currency_parameters_v2 by itself, so a
    // change of version means changing the places that use the name.
    static const RC initial_currency_parameters_v2;
    static const RC initial_currency_parameters;
    static const RC initial_hint_parameter;
    static const RC initial_star_parameter;
    static const RC level_win_reward_parameters_v2;
    static const RC level_win_reward_parameters;
    static const RC daily_puzzle_config_parameters_v2;
    static const RC daily_puzzle_config_parameters;
    static const RC daily_quest_parameters_v2;
    static const RC daily_quest_parameters_v3;
    static const RC daily_quest_parameters_v4;
    static const RC daily_quest_parameters;
    static const RC mission_center_parameters;
    static const RC progressive_mission_parameters_v2;
    static const RC progressive_mission_parameters_v3;
    static const RC progressive_mission_parameters_v4;
    static const RC progressive_mission_parameters;
    static const RC timed_exhibition_parameters;
    static const RC welcome_gift_parameters;
    static const RC game_center_parameters;
    static const RC artist_streak_parameters;
    static const RC bonus_wild_card_parameter_v2;
    static const RC bonus_wild_card_parameter;
    static const RC color_test_parameter;
    static const RC deck_parameters;
    static const RC dynamic_card_click_parameters;
    static const RC dynamic_difficulty_adjustment_parameters_v2;
    static const RC dynamic_difficulty_adjustment_parameters;
    static const RC hint_tilt_parameters_v2;
    static const RC hint_tilt_parameters;
    static const RC last_word_hint_parameters_v2;
    static const RC last_word_hint_parameters;
    static const RC legend_parameter_v2;
    static const RC legend_parameter;
    static const RC multiplier_tile_parameter;
    static const RC play_on_parameters;
    static const RC progress_bar_test_parameters_v2;
    static const RC progress_bar_test_parameters;
    static const RC segmentation_parameters_dummy;
    static const RC tutorial_flow_parameters;
    static const RC undo_button_parameter;
    static const RC heritage_config_parameters;
    static const RC heritage_parameters_v2;
    static const RC level_up_parameter;
    static const RC difficulty_badge_parameters;
    static const RC level_ab_test_key;
    static const RC level_loop_parameters;
    static const RC level_required_point_multiplier_parameters;
    static const RC level_skippable_test_key;
    static const RC main_menu_progress_parameters;
    static const RC painting_frame_test_parameters;
    static const RC collection_completion_reward_parameters;
    static const RC meta_parameter_dummy;
    static const RC meta_parameter_v2;
    static const RC painting_hint_reward_parameter;
    static const RC notification_parameter;
    static const RC notification_reward_popup_parameters;
    static const RC profile_parameters;
    static const RC rate_us_parameters;
    static const RC bundle_items_parameters;
    static const RC remove_ads_parameters;
    // Spelling varies within this group: sales_badge_parameter_v2 is singular while
    // sales_badge_parameters_v3 is plural. A text search for one form misses the other.
    static const RC sales_badge_parameter_v2;
    static const RC sales_badge_parameters_v3;
    static const RC sales_badge_parameter;
    static const RC level_share_parameters;
    static const RC achievements_parameters;
    static const RC daily_level_ab_test_key;
    static const RC daily_puzzle_button_large_parameter;
    static const RC daily_puzzle_notification_routing_parameter;
    static const RC designated_word_trial_parameters_dummy;
    // The declarations are not grouped strictly by name. This _v3 stands apart from
    // dynamic_difficulty_adjustment_parameters and its _v2 further up, and the same holds for the
    // suffixed multiplier_tile, remove_ads and tutorial_flow names below. Look through the whole
    // list before adding a name.
    static const RC dynamic_difficulty_adjustment_parameters_v3;
    static const RC feature_holder_locked_parameters;
    // The word order differs from coin_hint_parity above, so these are easily confused when typing
    // or searching.
    static const RC hint_coin_parity_v2;
    static const RC hint_coin_parity_v3;
    static const RC level_end_unfound_words_parameters;
    static const RC multiplier_tile_parameter_v2;
    static const RC new_hint_parameters;
    static const RC notification_badge_animation_parameters;
    static const RC remove_ads_parameters_v2;
    static const RC remove_ads_parameters_v3;
    static const RC shop_free_gifts_parameters;
    static const RC tutorial_flow_parameters_v2;
    static const RC tutorial_levels_word_highlight_parameter;

    // Every key in table order.
    static const std::vector<const RC*>& All();
};

}  // namespace Quenor::Ostrel
