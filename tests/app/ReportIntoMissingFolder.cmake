# A report that cannot be written (its folder is missing) fails the run with exit code 1, but the board
# keeps the run's changes: the duplicate run on the fixture deletes a track and saves the board.
file(REMOVE_RECURSE "${WORK}")
file(COPY "${FIXTURE}/" DESTINATION "${WORK}")
set(ENV{VANTREL_REGISTRY_FILE} "${WORK}/registry.json")
set(board "${WORK}/Duplicates.PcbDoc")
file(READ "${board}" text)
string(JSON before LENGTH "${text}" tracks)

execute_process(COMMAND "${VANTREL}" --board "${board}" run CheckForDuplicateElements
                        --report "${WORK}/missing/report.txt"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 1 OR NOT err MATCHES "the report could not be saved: [^\n]*report.txt" OR NOT out MATCHES "Saved ")
  message(FATAL_ERROR "report into a missing folder (exit ${rc}):\n${out}${err}")
endif()
file(READ "${board}" text)
string(JSON after LENGTH "${text}" tracks)
math(EXPR expected "${before} - 1")
if(NOT after EQUAL expected)
  message(FATAL_ERROR "the board lost the run's changes: ${after} tracks, expected ${expected}")
endif()
