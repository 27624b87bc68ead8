# Fails when game code (src/ outside src/platform/ and src/viewer/) can reach the host's side of
# the runtime: a header it includes, directly or through platform headers, is the host API or an
# area's internals; or a game source names Runtime or calls runtime().
#   cmake -DSRC_DIR=<repo>/src -P CheckGameSeam.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT SRC_DIR)
  message(FATAL_ERROR "CheckGameSeam: pass -DSRC_DIR=<repo>/src")
endif()

# Headers (relative to src/) that game code must not reach.
set(FORBIDDEN_INCLUDES
  "^platform/Runtime\\.h$"
  "^platform/(level|services)/"
  "^platform/json/JsonRefs\\.h$"
  "(Internal|Host)\\.h$"
  "^platform/navigation/CrowdBaseline\\.h$"
  "^platform/store/SqliteFile\\.h$")
set(FORBIDDEN_WORDS
  "(^|[^A-Za-z0-9_])runtime\\(\\)"
  "(^|[^A-Za-z0-9_])Runtime([^A-Za-z0-9_]|$)")

file(GLOB_RECURSE game_files RELATIVE ${SRC_DIR} ${SRC_DIR}/*.h ${SRC_DIR}/*.cpp)
# The runtime, and the viewer, which is a host program like apps/ (it ticks the runtime).
list(FILTER game_files EXCLUDE REGEX "^(platform|viewer)/")

set(failures "")
set(queue ${game_files})
set(seen ${game_files})
foreach(f ${game_files})
  set(via_${f} "${f}")
endforeach()

while(queue)
  list(POP_FRONT queue file)
  file(STRINGS ${SRC_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  get_filename_component(dir ${file} DIRECTORY)
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" name "${line}")
    if(dir AND EXISTS ${SRC_DIR}/${dir}/${name})
      set(target "${dir}/${name}")
    elseif(EXISTS ${SRC_DIR}/${name})
      set(target "${name}")
    else()
      continue()  # not one of ours (a library header)
    endif()
    foreach(rule ${FORBIDDEN_INCLUDES})
      if(target MATCHES "${rule}")
        list(APPEND failures "game code reaches ${target}: ${via_${file}} -> ${target}")
      endif()
    endforeach()
    if(NOT target IN_LIST seen)
      list(APPEND seen ${target})
      list(APPEND queue ${target})
      set(via_${target} "${via_${file}} -> ${target}")
    endif()
  endforeach()
endwhile()

foreach(file ${game_files})
  # One list element per line: characters that CMake lists treat specially are neutralised first.
  file(READ ${SRC_DIR}/${file} text)
  string(REGEX REPLACE "[][;]" "," text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(n 0)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    foreach(rule ${FORBIDDEN_WORDS})
      string(REGEX MATCH "${rule}" found "${line}")
      if(found)
        string(STRIP "${found}" found)
        list(APPEND failures "${file}:${n}: the host API in game code (use world()): ${found}")
      endif()
    endforeach()
  endforeach()
endforeach()

list(LENGTH game_files count)
if(failures)
  foreach(f IN LISTS failures)
    message(NOTICE "${f}")  # unwrapped, one line each
  endforeach()
  list(LENGTH failures n)
  message(FATAL_ERROR "CheckGameSeam: ${n} way(s) from game code to the host API")
endif()
message(STATUS "CheckGameSeam: ${count} game files, no way to the host API")
