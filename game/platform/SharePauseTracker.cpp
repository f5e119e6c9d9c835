/*
 * Keeps the id of the art shared last and logs share_clicked_event with it as art_id; a further
 * call replaces the id and logs again.
 */
#include "game/platform/SharePauseTracker.h"

#include "framework/analytics/Analytics.h"
#include "framework/analytics/EventParam.h"
#include "engine/core/TypeRegistry.h"

void SharePauseTracker::MarkShareStarted(const std::string& artId) {
    _artID = artId;
    Quenor::Ostrel::EventParams params;
    params.emplace_back("art_id", artId);
    Quenor::Ostrel::Analytics::LogEvent("share_clicked_event", params);
}

// Type descriptions of SharePauseTracker.h.
LEXORA_TYPE(SharePauseTracker, "SharePauseTracker") { t.Base<Engine::Component>(); }
