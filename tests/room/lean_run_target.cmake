# `make run` builds the room tool target: it must compile only what a scenario plays (engine, host,
# packages, the tool), never a test program or a benchmark.
execute_process(COMMAND ${NINJA} -C ${BUILD_DIR} -t commands room OUTPUT_VARIABLE commands RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ninja could not list the commands of the room target")
endif()
string(REGEX MATCHALL "-o (tests/CMakeFiles|bench)/[^ ]+" extra "${commands}")
if(extra)
  message(FATAL_ERROR "building the room tool also compiles: ${extra}")
endif()
string(REGEX MATCHALL "-o packages/225/[^ ]+\\.o" game "${commands}")
if(NOT game)
  message(FATAL_ERROR "building the room tool does not build the game package")
endif()
