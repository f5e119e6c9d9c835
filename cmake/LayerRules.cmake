# The layering rules, read off the #include "…" lines of a source tree.
#
# Outer layers, bottom up: engine, architecture, framework, game; none includes a layer above it (the
# framework's bridge module joins the architecture library to the framework and is exempt).
#
# Inside game/, bottom up: game/core (the shared vocabulary and services), game/ui (the toolkit), the
# features (every other folder), game/composition (installers, scenes, flow, loader). A folder includes
# only itself and the folders below it; features include each other, but never in a circle. A tests/
# folder includes what its folder may, and also game/composition: scene tests build the game through it.
# game/platform (the share, capture and screenshot seams the features call) is the lowest feature: it
# includes no other one, so whatever needs a feature (the notifications, game/notifications) sits above.

# The rank of a game folder: 0 core, 1 ui, 2 a feature, 3 composition.
function(lexora_game_rank unit out)
  if(unit STREQUAL "core")
    set(${out} 0 PARENT_SCOPE)
  elseif(unit STREQUAL "ui")
    set(${out} 1 PARENT_SCOPE)
  elseif(unit STREQUAL "composition")
    set(${out} 3 PARENT_SCOPE)
  else()
    set(${out} 2 PARENT_SCOPE)
  endif()
endfunction()

# lexora_layer_violations(<root> <out-var>): one line per include under <root> that breaks a rule,
# "<file>: <include line>  (<the rule>)"; empty when the tree keeps to them.
function(lexora_layer_violations root out)
  set(bad "")

  set(outer
    "engine|architecture/|framework/|game/|app/|tools/"
    "architecture|framework/|game/|app/|tools/"
    "framework|game/|app/|tools/"
    "game|app/|tools/")
  foreach(rule IN LISTS outer)
    string(REPLACE "|" ";" parts "${rule}")
    list(POP_FRONT parts layer)
    file(GLOB_RECURSE files ${root}/${layer}/*.h ${root}/${layer}/*.cpp)
    foreach(f IN LISTS files)
      if(layer STREQUAL "framework" AND f MATCHES "/framework/bridge/")
        continue()
      endif()
      file(RELATIVE_PATH rel ${root} ${f})
      file(STRINGS ${f} incs REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
      foreach(inc IN LISTS incs)
        foreach(up IN LISTS parts)
          if(inc MATCHES "\"${up}")
            string(APPEND bad "${rel}: ${inc}  (${layer}/ includes no layer above it)\n")
          endif()
        endforeach()
      endforeach()
    endforeach()
  endforeach()

  # The ads vocabulary lies below analytics and the ads services that call it: it includes the kernel
  # and nothing else of the framework.
  file(GLOB_RECURSE files ${root}/framework/monetization/*.h ${root}/framework/monetization/*.cpp)
  foreach(f IN LISTS files)
    file(RELATIVE_PATH rel ${root} ${f})
    file(STRINGS ${f} incs REGEX "^[ \t]*#[ \t]*include[ \t]*\"framework/")
    foreach(inc IN LISTS incs)
      if(NOT inc MATCHES "\"framework/(core|monetization)/")
        string(APPEND bad "${rel}: ${inc}  (framework/monetization includes only framework/core of the framework)\n")
      endif()
    endforeach()
  endforeach()

  # Inner layers of game/. Feature edges are kept as edge_<from>_<to> = the first include that makes it.
  set(features "")
  file(GLOB_RECURSE files ${root}/game/*.h ${root}/game/*.cpp)
  foreach(f IN LISTS files)
    file(RELATIVE_PATH rel ${root} ${f})
    string(REGEX REPLACE "^game/([^/]+)/.*" "\\1" unit "${rel}")
    if(unit STREQUAL rel)
      continue()   # a file directly in game/ belongs to no folder
    endif()
    lexora_game_rank(${unit} rank)
    set(test FALSE)
    if(rel MATCHES "/tests/")
      set(test TRUE)
    endif()
    file(STRINGS ${f} incs REGEX "^[ \t]*#[ \t]*include[ \t]*\"game/[^/\"]+/")
    foreach(inc IN LISTS incs)
      string(REGEX REPLACE ".*\"game/([^/\"]+)/.*" "\\1" to "${inc}")
      if(to STREQUAL unit OR (test AND to STREQUAL "composition"))
        continue()
      endif()
      lexora_game_rank(${to} to_rank)
      if(to_rank GREATER rank)
        if(rank EQUAL 0)
          set(why "game/core is the bottom layer: it includes no other game folder")
        elseif(rank EQUAL 1)
          set(why "the toolkit game/ui includes only game/core")
        else()
          set(why "a feature includes game/core, game/ui and other features, never game/composition")
        endif()
        string(APPEND bad "${rel}: ${inc}  (${why})\n")
      elseif(rank EQUAL 2 AND to_rank EQUAL 2)
        if(unit STREQUAL "platform")
          string(APPEND bad "${rel}: ${inc}  (game/platform includes no other feature)\n")
        elseif(NOT DEFINED edge_${unit}_${to})
          set(edge_${unit}_${to} "${rel}: ${inc}")
          list(APPEND next_${unit} ${to})
          list(APPEND features ${unit} ${to})
        endif()
      endif()
    endforeach()
  endforeach()

  # An edge a -> b is part of a circle when a can be reached again from b.
  list(REMOVE_DUPLICATES features)
  foreach(a IN LISTS features)
    foreach(b IN LISTS next_${a})
      set(seen ${b})
      set(queue ${b})
      set(circle FALSE)
      while(queue)
        list(POP_FRONT queue n)
        if(n STREQUAL a)
          set(circle TRUE)
          break()
        endif()
        foreach(m IN LISTS next_${n})
          if(NOT m IN_LIST seen)
            list(APPEND seen ${m})
            list(APPEND queue ${m})
          endif()
        endforeach()
      endwhile()
      if(circle)
        string(APPEND bad "${edge_${a}_${b}}  (game/${a} and game/${b} are in a circle of features)\n")
      endif()
    endforeach()
  endforeach()

  set(${out} "${bad}" PARENT_SCOPE)
endfunction()
