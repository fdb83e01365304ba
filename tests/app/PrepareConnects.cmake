# Runs `vantrel --board --model-folder prepare` on a copy of the sample: the run connects to the
# simulated SolidWorks, registers the attribute definition and reports the orientation; with
# "Create Sketch On New Part" on in the model folder's preferences it is switched off for the run and
# on again at its end, and the preferences file still holds it on.
file(REMOVE_RECURSE "${WORK}")
file(COPY "${SAMPLE}/" DESTINATION "${WORK}")
set(ENV{VANTREL_REGISTRY_FILE} "${WORK}/registry.json")
set(model "${WORK}/model")

function(prepare out_var)
  execute_process(COMMAND "${VANTREL}" --board "${WORK}/Demo.PcbDoc" --model-folder "${model}" prepare
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "prepare failed (exit ${rc}):\n${out}${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

function(expect_all out)
  foreach(expected IN LISTS ARGN)
    string(FIND "${out}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the report lacks \"${expected}\":\n${out}")
    endif()
  endforeach()
endfunction()

prepare(out)
expect_all("${out}" "Connected to Running Or New SolidWorks 2017"
           "Attribute Definition Registered : KestromAltiumSwAttributes" "Orientation : Default (XY Plane)")
if(out MATCHES "Create Sketch On New Part")
  message(FATAL_ERROR "the preference was off, yet reported:\n${out}")
endif()

file(WRITE "${model}/preferences.json" [=[
{ "format": "vantrel solidworks preferences", "version": 1, "toggles": { "97": true }, "strings": {}, "integers": {} }
]=])
prepare(out)
expect_all("${out}" "Create Sketch On New Part is On - temporarily turned off"
           "Create Sketch On New Part restored to On")
file(READ "${model}/preferences.json" preferences)
if(NOT preferences MATCHES "\"97\": true")
  message(FATAL_ERROR "the preference is not on again:\n${preferences}")
endif()
file(REMOVE_RECURSE "${WORK}")
