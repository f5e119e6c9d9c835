#!/bin/sh
# Starts the game with a store-event launch link and checks that the store event was reported: a
# debug build logs it ("log"), any other build records the analytics event in the game's data folder
# ("record"; a debug build sends no analytics).
#   launch-link.sh <game> log|record
set -u
game=$1
reports_to=$2
"$game" --headless --frames 30 "lexora://store_event?name=spring_sale" >"$HOME/output.log" 2>&1
status=$?
cat "$HOME/output.log"
if [ "$status" -ne 0 ]; then
  echo "launch-link: the game failed with status $status"
  exit 1
fi
case "$reports_to" in
  log) grep -q "Store event install: spring_sale" "$HOME/output.log" && exit 0 ;;
  record)
    grep '"name":"store_event_install"' "$XDG_DATA_HOME/lexora/Analytics/analytics.jsonl" | grep -q '"params":{"name":"spring_sale"}' && exit 0 ;;
esac
echo "launch-link: the store event spring_sale was not reported ($reports_to)"
exit 1
