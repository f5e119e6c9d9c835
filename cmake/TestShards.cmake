# How many CTest entries (processes) share each test program's tests; one when the program is not
# named here. 0: an entry for each test, for a program whose tests still leave state for the next
# test of the same process.
#   app_tests: about a minute whole in a debug tree (its forking tests have entries of their own), so
#   four shards keep each entry short.
#   game_menu_tests: a whole run takes about ten minutes in a debug tree, so twelve shards keep each
#   entry short beside the rest of the suite.
set(LEXORA_TEST_SHARDS_app_tests 4)
set(LEXORA_TEST_SHARDS_game_menu_tests 12)
