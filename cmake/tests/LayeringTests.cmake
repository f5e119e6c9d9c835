cmake_minimum_required(VERSION 3.25)
# The layering rules on a table of include sets, each written into a tree of its own under WORK, then
# on the small tree in layering/, which breaks each rule of game/'s inner layers once beside includes
# that keep to them.
include(${CMAKE_CURRENT_LIST_DIR}/../LayerRules.cmake)

# "<file>><included header>,…|allowed" or "…|refused" (refused: the last include must be named).
set(rows
  "game/core/signals/Signals.h>game/core/data/Records.h|allowed"
  "game/core/Signals.h>game/ui/widgets/Button.h|refused"
  "game/core/Signals.h>game/hud/HudView.h|refused"
  "game/core/Signals.h>game/composition/Installers.h|refused"
  "game/ui/text/Text.cpp>game/core/data/Records.h|allowed"
  "game/ui/widgets/Button.cpp>game/economy/CountDown.h|refused"
  "game/ui/widgets/Button.cpp>game/composition/Installers.h|refused"
  "game/hud/HudView.cpp>game/ui/text/Text.h|allowed"
  "game/hud/HudView.cpp>game/core/signals/Signals.h|allowed"
  "game/hud/HudView.cpp>game/composition/Installers.h|refused"
  "game/hud/tests/HudTests.cpp>game/composition/tests/ShellFixture.h|allowed"
  "game/hud/tests/HudTests.cpp>game/composition/Installers.h|allowed"
  "game/ui/tests/TextTests.cpp>game/hud/HudView.h|refused"
  "game/composition/Installers.cpp>game/hud/HudView.h|allowed"
  "game/gameplay/Board.cpp>game/hud/HudView.h|allowed"
  "game/gameplay/Board.cpp>game/hud/HudView.h,game/hud/HudView.cpp>game/gameplay/Board.h|refused"
  "game/gameplay/Board.cpp>game/hud/HudView.h,game/hud/tests/HudTests.cpp>game/gameplay/tests/BoardFixture.h|refused"
  "game/menu/Menu.cpp>game/daily/Daily.h,game/daily/Daily.cpp>game/menukit/Badge.h|allowed"
  "game/menu/Menu.cpp>game/daily/Daily.h,game/daily/Daily.cpp>game/events/Event.h,game/events/Event.cpp>game/menu/Menu.h|refused"
  "game/platform/Share.cpp>game/ui/widgets/Button.h|allowed"
  "game/platform/Share.cpp>game/daily/Daily.h|refused"
  "game/platform/tests/ShareTests.cpp>game/daily/Daily.h|refused"
  "game/platform/tests/ShareTests.cpp>game/composition/tests/ShellFixture.h|allowed"
  "game/meta/Painting.cpp>game/platform/Share.h,game/notifications/Orchestrator.h>game/daily/Daily.h,game/menu/Menu.cpp>game/notifications/Orchestrator.h|allowed"
  "engine/core/Clock.h>game/core/signals/Signals.h|refused"
  "framework/core/Kernel.h>architecture/Context.h|allowed"
  "framework/bridge/Bridge.cpp>framework/core/Kernel.h|allowed"
  "architecture/Context.h>framework/core/Kernel.h|refused"
  "framework/monetization/AdTypes.h>framework/core/Log.h|allowed"
  "framework/analytics/Analytics.h>framework/monetization/AdTypes.h|allowed"
  "framework/monetization/tests/AdTests.cpp>framework/analytics/Analytics.h|refused")

set(failures "")
set(i 0)
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" cols "${row}")
  list(GET cols 0 edges)
  list(GET cols 1 expect)
  set(tree ${WORK}/row${i})
  file(REMOVE_RECURSE ${tree})
  string(REPLACE "," ";" edges "${edges}")
  foreach(edge IN LISTS edges)
    string(REPLACE ">" ";" ends "${edge}")
    list(GET ends 0 from)
    list(GET ends 1 to)
    file(APPEND ${tree}/${from} "#include \"${to}\"\n")
  endforeach()
  lexora_layer_violations(${tree} bad)
  string(FIND "${bad}" "${from}: #include \"${to}\"" named)
  if(expect STREQUAL "allowed" AND bad)
    string(APPEND failures "allowed, but refused: ${row}\n${bad}")
  elseif(expect STREQUAL "refused" AND named EQUAL -1)
    string(APPEND failures "refused, but not named: ${row}\n${bad}\n")
  endif()
  math(EXPR i "${i} + 1")
endforeach()

# The tree's offending includes, each named; its other includes keep to the rules.
lexora_layer_violations(${CMAKE_CURRENT_LIST_DIR}/layering bad)
set(offending
  "game/core/Vocabulary.h: #include \"game/ui/Widget.h\""
  "game/ui/Widget.h: #include \"game/shop/ShopView.h\""
  "game/wallet/Purse.h: #include \"game/composition/Installers.h\""
  "game/shop/ShopView.h: #include \"game/wallet/Wallet.h\""
  "game/wallet/Wallet.h: #include \"game/shop/ShopView.h\"")
foreach(line IN LISTS offending)
  string(FIND "${bad}" "${line}" at)
  if(at EQUAL -1)
    string(APPEND failures "not named in layering/: ${line}\n")
  endif()
endforeach()
string(REGEX MATCHALL "\n" lines "${bad}")
list(LENGTH lines named)
list(LENGTH offending expected)
if(NOT named EQUAL expected)
  string(APPEND failures "layering/ names ${named} includes, not ${expected}:\n${bad}")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
