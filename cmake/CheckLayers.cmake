cmake_minimum_required(VERSION 3.25)
# Fails when an include breaks the layering (cmake/LayerRules.cmake), naming each such include.
include(${CMAKE_CURRENT_LIST_DIR}/LayerRules.cmake)
lexora_layer_violations(${ROOT} bad)
if(bad)
  message(NOTICE "${bad}")
  message(FATAL_ERROR "Layering broken by the includes above")
endif()
