# Runs the duplicate and zero-length dialogs from the command line, where each prints its form and
# presses OK with the values the registry file holds (tracks, all layers, "Delete"). On the fixture board
# the first removes the duplicate track and the second the zero-length one, each saving the board; on
# the sample both find nothing and leave the board's bytes alone.
file(REMOVE_RECURSE "${WORK}")
file(COPY "${FIXTURE}/" DESTINATION "${WORK}/fixture")
file(COPY "${SAMPLE}/" DESTINATION "${WORK}/sample")
set(ENV{VANTREL_REGISTRY_FILE} "${WORK}/fixture/registry.json")

function(run board command out_var err_var)
  execute_process(COMMAND "${VANTREL}" --board "${board}" run ${command}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${command} failed (exit ${rc}):\n${out}${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

function(track_ids board out_var)
  file(READ "${board}" text)
  string(JSON count LENGTH "${text}" tracks)
  math(EXPR last "${count} - 1")
  set(ids "")
  foreach(index RANGE ${last})
    string(JSON id GET "${text}" tracks ${index} id)
    list(APPEND ids "${id}")
  endforeach()
  set(${out_var} "${ids}" PARENT_SCOPE)
endfunction()

set(board "${WORK}/fixture/Duplicates.PcbDoc")
run("${board}" CheckForDuplicateElements out err)
if(NOT err MATCHES "\\[form\\] Duplicate Objects\n  \\[Select Object Type\\]\n    \\[x\\] Tracks\n    \\[ \\] Pads"
   OR NOT err MATCHES "    \\[x\\] All Layers\n  \\[Action\\]\n    \\( \\) Select\n    \\(o\\) Delete\n"
   OR NOT err MATCHES "\n  -> OkButton\n"
   OR NOT out MATCHES "\\[Report\\] Utils: 1 objects deleted\n" OR NOT out MATCHES "Saved ")
  message(FATAL_ERROR "unexpected duplicate run:\n${out}${err}")
endif()
track_ids("${board}" ids)
if(NOT ids STREQUAL "TRACKAAA;TRACKAAC;TRACKAAD")
  message(FATAL_ERROR "the duplicate run left the tracks ${ids}")
endif()

run("${board}" CheckForZeroLengthElements out err)
if(NOT err MATCHES "\\[form\\] Zero Length Tracks and Arcs\n  \\[Layer\\]" OR err MATCHES "Select Object Type"
   OR err MATCHES "<All>" OR NOT out MATCHES "\\[Report\\] Utils: 1 objects deleted\n" OR NOT out MATCHES "Saved ")
  message(FATAL_ERROR "unexpected zero-length run:\n${out}${err}")
endif()
track_ids("${board}" ids)
if(NOT ids STREQUAL "TRACKAAA;TRACKAAD")
  message(FATAL_ERROR "the zero-length run left the tracks ${ids}")
endif()

file(SHA256 "${SAMPLE}/Demo.PcbDoc" before)
foreach(command_and_text IN ITEMS "CheckForDuplicateElements|No duplicate objects"
                                  "CheckForZeroLengthElements|No zero length objects")
  string(REPLACE "|" ";" pair "${command_and_text}")
  list(GET pair 0 command)
  list(GET pair 1 text)
  run("${WORK}/sample/Demo.PcbDoc" ${command} out err)
  if(NOT out MATCHES "\\[Report\\] Utils: ${text}\n" OR out MATCHES "Saved ")
    message(FATAL_ERROR "unexpected ${command} run on the sample:\n${out}${err}")
  endif()
  file(SHA256 "${WORK}/sample/Demo.PcbDoc" after)
  if(NOT before STREQUAL after)
    message(FATAL_ERROR "${command} changed the sample board")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
