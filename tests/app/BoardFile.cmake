# Runs `vantrel --board --library` on a copy of the sample: it prints one line per document and the
# commands, and leaves both files' bytes as they were; then on a damaged copy of the board, which ends
# the run with exit code 2 naming the place, before anything runs.
file(REMOVE_RECURSE "${WORK}")
file(COPY "${SAMPLE}/" DESTINATION "${WORK}")

foreach(command "commands" "run;Help")
  execute_process(COMMAND "${VANTREL}" --board "${WORK}/Demo.PcbDoc" --library "${WORK}/Demo.PcbLib" ${command}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT out MATCHES "Demo.PcbLib \\(PCBLIB\\): 2 layers, 11 footprints, [0-9]+ primitives\n"
     OR NOT out MATCHES "Demo.PcbDoc \\(PCB\\): 4 layers, 19 components on top, 12 on the bottom, [0-9]+ primitives\n"
     OR out MATCHES "Saved ")
    message(FATAL_ERROR "unexpected output of \"${command}\" (exit ${rc}):\n${out}${err}")
  endif()
  foreach(name Demo.PcbDoc Demo.PcbLib)
    file(SHA256 "${SAMPLE}/${name}" before)
    file(SHA256 "${WORK}/${name}" after)
    if(NOT before STREQUAL after)
      message(FATAL_ERROR "\"${command}\" changed ${name}, which the run did not change")
    endif()
  endforeach()
endforeach()
if(NOT out MATCHES "\"Help\" is not available in this build")
  message(FATAL_ERROR "the command did not run:\n${out}")
endif()

file(READ "${WORK}/Demo.PcbDoc" text)
string(REPLACE "\"holeSize\": 350000" "\"holeSize\": \"350000\"" damaged "${text}")
file(WRITE "${WORK}/Damaged.PcbDoc" "${damaged}")
execute_process(COMMAND "${VANTREL}" --board "${WORK}/Damaged.PcbDoc" run CheckOutline
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(READ "${WORK}/Damaged.PcbDoc" after)
if(NOT rc EQUAL 2 OR NOT err MATCHES "Damaged.PcbDoc: components\\[[0-9]+\\]\\.pads\\[[0-9]+\\]\\.holeSize: expected a whole number, found a text"
   OR out MATCHES "Messages panel" OR NOT after STREQUAL damaged)
  message(FATAL_ERROR "a damaged board was not refused as expected (exit ${rc}):\n${out}${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
