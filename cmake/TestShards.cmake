# How many CTest entries (processes) share each test program's tests; one when the program is not
# named here. 0: an entry for each test, for a program whose tests still leave state for the next
# test of the same process.
#   app_tests: a board opened after a gameplay-scene test that won its level and one that started the
#   loader itself comes up with found words (GameplaySceneTest.* run together fail this way; which
#   tests fail depends on the order).
#   game_menu_tests: a whole run takes about ten minutes in a debug tree, so twelve shards keep each
#   entry short beside the rest of the suite.
set(LEXORA_TEST_SHARDS_app_tests 0)
set(LEXORA_TEST_SHARDS_game_menu_tests 12)
