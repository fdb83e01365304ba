# A command that needs a board, run without one, fails (exit 1, an entry under the error-log heading)
# rather than reporting a clean board. The duplicate dialog starts with no object type ticked; a preset
# settings file chooses the types and the layer, and so finds a duplicate track added to a copy of the sample.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(ENV{VANTREL_REGISTRY_FILE} "${WORK}/empty-registry.json")

foreach(command IN ITEMS "prepare" "run;CheckForDuplicateElements" "run;CheckForZeroLengthElements")
  execute_process(COMMAND "${VANTREL}" ${command} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 1 OR NOT out MATCHES "\\[Altium Vantrel for SolidWorks Error Log\\] ")
    message(FATAL_ERROR "${command} without a board gave exit ${rc}:\n${out}${err}")
  endif()
endforeach()

file(COPY "${SAMPLE}/" DESTINATION "${WORK}/sample")
set(board "${WORK}/sample/Demo.PcbDoc")
file(READ "${board}" text)
string(JSON track GET "${text}" tracks 0)
string(JSON track SET "${track}" id "\"DUPLICATE1\"")
string(JSON count LENGTH "${text}" tracks)
string(JSON text SET "${text}" tracks ${count} "${track}")
file(WRITE "${board}" "${text}")

# First use: nothing ticked, so nothing found and nothing changed.
execute_process(COMMAND "${VANTREL}" --board "${board}" run CheckForDuplicateElements
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "No duplicate objects" OR out MATCHES "Saved ")
  message(FATAL_ERROR "first use of the duplicate dialog:\n${out}${err}")
endif()

file(COPY "${PRESET}" DESTINATION "${WORK}")
get_filename_component(preset_name "${PRESET}" NAME)
set(ENV{VANTREL_REGISTRY_FILE} "${WORK}/${preset_name}")
execute_process(COMMAND "${VANTREL}" --board "${board}" run CheckForDuplicateElements
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\\[Report\\] Utils: 1 objects deleted\n" OR NOT out MATCHES "Saved ")
  message(FATAL_ERROR "the preset settings found no duplicate on the sample:\n${out}${err}")
endif()
file(READ "${board}" text)
string(JSON after LENGTH "${text}" tracks)
if(NOT after EQUAL count)
  message(FATAL_ERROR "the sample kept ${after} tracks, expected ${count}")
endif()
