cmake_minimum_required(VERSION 3.25)
# Fails when a merge left its conflict markers in a source, build or documentation file, naming each.
set(bad "")
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${ROOT}
  ${ROOT}/*.md ${ROOT}/*.cpp ${ROOT}/*.h ${ROOT}/*.cmake ${ROOT}/*CMakeLists.txt ${ROOT}/*.sh
  ${ROOT}/data/*.json ${ROOT}/data/*.txt)
foreach(f IN LISTS files)
  if(f MATCHES "^(build|\\.git)/")
    continue()
  endif()
  file(STRINGS ${ROOT}/${f} hits REGEX "^(<<<<<<< |>>>>>>> )")
  if(hits)
    list(APPEND bad "${f}")
  endif()
endforeach()
if(bad)
  list(JOIN bad "\n  " lines)
  message(FATAL_ERROR "Conflict markers left by a merge in:\n  ${lines}")
endif()
