/*
 * Each read names its own default, which is what a player without a stored value gets.
 */
#include "game/ui/text/StoredUiSettings.h"

#include "framework/core/PersistentData.h"

using Quenor::Ostrel::PersistentData;

std::string StoredUiSettings::Language() { return PersistentData::Get<std::string>("Language", std::string()); }

bool StoredUiSettings::Vibration() { return PersistentData::Get<bool>("Vibration", true); }
