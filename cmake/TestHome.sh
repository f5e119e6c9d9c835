#!/bin/sh
# Runs one CTest entry with a home, XDG folders and a session bus address of its own, emptied first:
# no test reads or writes the user's folders (or what an earlier run left), and none reaches the
# user's desktop session.
#   TestHome.sh <folder> <command> [arguments...]
set -eu
folder=$1
shift
rm -rf "$folder"
mkdir -p "$folder/home" "$folder/data" "$folder/cache" "$folder/state" "$folder/config" "$folder/runtime"
chmod 700 "$folder/runtime"
export HOME="$folder/home" XDG_DATA_HOME="$folder/data" XDG_CACHE_HOME="$folder/cache" \
  XDG_STATE_HOME="$folder/state" XDG_CONFIG_HOME="$folder/config" XDG_RUNTIME_DIR="$folder/runtime" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$folder/runtime/no-bus"
# The player's own overrides of the saved-games and games-service folders are not the test's.
unset LEXORA_SAVED_GAMES_DIR LEXORA_GAMES_SERVICE_DIR
exec "$@"
