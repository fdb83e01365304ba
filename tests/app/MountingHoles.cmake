# Runs "SetSelectedPadsAsMountingHoles" on copies of the sample with no stored prefix. With no pad
# selected the run shows "No Pads Selected" and leaves the board's bytes alone; with two free
# through-hole pads selected they take the lowest numbers after "MH" that no other pad holds, and the
# saved board holds the new names.
file(REMOVE_RECURSE "${WORK}")
file(COPY "${SAMPLE}/" DESTINATION "${WORK}")
set(run ${CMAKE_COMMAND} -E env "VANTREL_REGISTRY_FILE=${WORK}/registry.json" "${VANTREL}")

execute_process(COMMAND ${run} --board "${WORK}/Demo.PcbDoc" run SetSelectedPadsAsMountingHoles
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT err MATCHES "\\[message\\] No Pads Selected\n" OR out MATCHES "Saved "
   OR out MATCHES "not available in this build")
  message(FATAL_ERROR "unexpected run without selected pads (exit ${rc}):\n${out}${err}")
endif()
file(SHA256 "${SAMPLE}/Demo.PcbDoc" before)
file(SHA256 "${WORK}/Demo.PcbDoc" after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the run without selected pads changed the board")
endif()

# Free pads MH1, MH5 (renamed from MH2) and, selected, X and Y (renamed from MH3 and MH4).
file(READ "${WORK}/Demo.PcbDoc" board)
string(JSON board SET "${board}" pads 1 name "\"MH5\"")
set(selected_indexes 2 3)
set(selected_names X Y)
foreach(index name IN ZIP_LISTS selected_indexes selected_names)
  string(JSON board SET "${board}" pads ${index} name "\"${name}\"")
  string(JSON board SET "${board}" pads ${index} selected true)
endforeach()
file(WRITE "${WORK}/Demo.PcbDoc" "${board}")

execute_process(COMMAND ${run} --board "${WORK}/Demo.PcbDoc" run SetSelectedPadsAsMountingHoles
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR err MATCHES "No Pads Selected" OR NOT out MATCHES "text 3: \"2 pads updated\""
   OR NOT out MATCHES "Saved ")
  message(FATAL_ERROR "unexpected run with selected pads (exit ${rc}):\n${out}${err}")
endif()
file(READ "${WORK}/Demo.PcbDoc" saved)
set(names "")
foreach(index RANGE 3)
  string(JSON name GET "${saved}" pads ${index} name)
  list(APPEND names "${name}")
endforeach()
if(NOT names STREQUAL "MH1;MH5;MH2;MH3")
  message(FATAL_ERROR "the saved board names its free pads ${names}")
endif()
file(REMOVE_RECURSE "${WORK}")
