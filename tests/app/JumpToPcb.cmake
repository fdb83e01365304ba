# Runs "JumpToPcb" with the sample board in focus. The sample is no outlining temporary PCB, so the run
# shows the one information box (message boxes are printed on standard error), changes nothing and
# saves nothing.
file(REMOVE_RECURSE "${WORK}")
file(COPY "${SAMPLE}/" DESTINATION "${WORK}")
execute_process(COMMAND "${VANTREL}" --board "${WORK}/Demo.PcbDoc" run JumpToPcb
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT err MATCHES "\\[message\\] The is not an Outlining temp\\. PCB\n" OR out MATCHES "Saved "
   OR out MATCHES "not available in this build" OR NOT out MATCHES "text 2: \"Launching/Connecting to SolidWorks\"")
  message(FATAL_ERROR "unexpected run of JumpToPcb (exit ${rc}):\n${out}${err}")
endif()
file(SHA256 "${SAMPLE}/Demo.PcbDoc" before)
file(SHA256 "${WORK}/Demo.PcbDoc" after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "JumpToPcb changed the board")
endif()
file(REMOVE_RECURSE "${WORK}")
