# How many CTest entries (processes) share each test program's tests; one when the program is not
# named here. 0: an entry for each test, for a program whose tests still leave state for the next
# test of the same process (they fail when the program runs whole).
#   app_tests: the gameplay-scene and HUD screenshot tests after the win-page and other scene tests
#   (which of them fails varies from run to run: something of the last test still runs).
#   game_menu_tests: the curators', daily and quest panels after the other menu tests (and a whole
#   run takes ten minutes where its tests take one in processes of their own).
set(LEXORA_TEST_SHARDS_app_tests 0)
set(LEXORA_TEST_SHARDS_game_menu_tests 0)
