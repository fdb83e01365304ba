# The height editor from the command line on a copy of the sample with an empty settings file: it lists
# every component with its height in the board's unit, presses OK, writes nothing (no height changed)
# and leaves the board's bytes alone. Without a board the command shows nothing.
file(REMOVE_RECURSE "${WORK}")
file(COPY "${SAMPLE}/" DESTINATION "${WORK}/sample")
file(MAKE_DIRECTORY "${WORK}/model")
file(WRITE "${WORK}/registry.json" "{ \"format\": \"vantrel registry\", \"version\": 1, \"roots\": {} }\n")
set(ENV{VANTREL_REGISTRY_FILE} "${WORK}/registry.json")
set(board "${WORK}/sample/Demo.PcbDoc")

file(READ "${board}" text)
string(JSON count LENGTH "${text}" components)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON designator GET "${text}" components ${index} designator text)
  if(designator STREQUAL "U1")
    string(JSON height GET "${text}" components ${index} height)
  endif()
endforeach()
math(EXPR whole "${height} / 10000")
math(EXPR rest "${height} % 10000")
if(NOT rest EQUAL 0)
  message(FATAL_ERROR "U1's height ${height} in the sample is no whole number of mils")
endif()

file(SHA256 "${board}" before)
execute_process(COMMAND "${VANTREL}" --board "${board}" --model-folder "${WORK}/model" run ReviewHeightsInPCB
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT err MATCHES "\\[form\\] Height Editor\n"
   OR NOT err MATCHES "\n  Designator \\| Footprint \\| Height\\(mil\\)\n"
   OR NOT err MATCHES "\n      U1 \\| SOIC8 \\| ${whole}\n" OR NOT err MATCHES "\n  -> OKBtn\n"
   OR out MATCHES "Saved ")
  message(FATAL_ERROR "unexpected height editor run (exit ${rc}):\n${out}${err}")
endif()
file(SHA256 "${board}" after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the height editor changed the sample board")
endif()

execute_process(COMMAND "${VANTREL}" run ReviewHeightsInPCB OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR err MATCHES "\\[form\\]")
  message(FATAL_ERROR "the height editor without a board (exit ${rc}):\n${out}${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
