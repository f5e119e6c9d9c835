# Fails when a layer includes a header of a layer above it.
set(rules
  "engine|architecture/|framework/|game/|app/|tools/"
  "architecture|framework/|game/|app/|tools/"
  "framework|game/|app/|tools/"
  "game|app/|tools/")
set(bad "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts layer)
  file(GLOB_RECURSE files ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  foreach(f IN LISTS files)
    if(layer STREQUAL "framework" AND f MATCHES "/framework/bridge/")
      continue() # the bridge module joins the architecture library to the framework
    endif()
    file(STRINGS ${f} incs REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(inc IN LISTS incs)
      foreach(up IN LISTS parts)
        if(inc MATCHES "\"${up}")
          string(APPEND bad "${f}: ${inc}\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "Layering broken:\n${bad}")
endif()
