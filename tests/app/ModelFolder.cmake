# `vantrel --model-folder DIR` sets up the simulated SolidWorks there (templates, data folder) and keeps
# its preferences after the run.
file(REMOVE_RECURSE "${FOLDER}")
execute_process(COMMAND "${VANTREL}" --model-folder "${FOLDER}" commands OUTPUT_QUIET RESULT_VARIABLE rc)
foreach(file templates/Part.prtdot templates/Assembly.asmdot preferences.json)
  if(NOT EXISTS "${FOLDER}/${file}")
    message(FATAL_ERROR "no ${file} in the model folder after a run (exit ${rc})")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${FOLDER}/data")
  message(FATAL_ERROR "no data folder in the model folder")
endif()
file(REMOVE_RECURSE "${FOLDER}")
