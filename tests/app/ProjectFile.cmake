# Runs `vantrel --project` on a copy of the sample: it opens the project, its board and library, prints
# their summaries and the commands, and leaves the project's bytes as they were; a damaged project ends
# the run with exit code 2 naming the place; a project naming a board that does not exist still loads.
file(REMOVE_RECURSE "${WORK}")
file(COPY "${SAMPLE}/" DESTINATION "${WORK}")

execute_process(COMMAND "${VANTREL}" --project "${WORK}/Demo.PrjPcb" commands
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0
   OR NOT out MATCHES "Demo.PrjPcb \\(PCBPROJECT\\): 3 documents, 31 schematic parts, 2 variants, 0 generated documents\n"
   OR NOT out MATCHES "  Demo.SchDoc \\(SCH\\): 31 parts\n"
   OR NOT out MATCHES "Demo.PcbLib \\(PCBLIB\\): 2 layers, 11 footprints"
   OR NOT out MATCHES "Demo.PcbDoc \\(PCB\\): 4 layers, 19 components on top"
   OR NOT out MATCHES "CreateSolidWorksAssembly"
   OR out MATCHES "Saved ")
  message(FATAL_ERROR "unexpected output of --project (exit ${rc}):\n${out}${err}")
endif()
foreach(name Demo.PrjPcb Demo.PcbDoc Demo.PcbLib)
  file(SHA256 "${SAMPLE}/${name}" before)
  file(SHA256 "${WORK}/${name}" after)
  if(NOT before STREQUAL after)
    message(FATAL_ERROR "the run changed ${name}")
  endif()
endforeach()

file(READ "${WORK}/Demo.PrjPcb" text)
string(REPLACE "\"kind\": \"not fitted\"" "\"kind\": 3" damaged "${text}")
file(WRITE "${WORK}/Damaged.PrjPcb" "${damaged}")
execute_process(COMMAND "${VANTREL}" --project "${WORK}/Damaged.PrjPcb" commands
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(READ "${WORK}/Damaged.PrjPcb" after)
if(NOT rc EQUAL 2 OR NOT err MATCHES "Damaged.PrjPcb: variants\\[0\\]\\.variations\\[0\\]\\.kind: expected a text"
   OR out MATCHES "CreateSolidWorksAssembly" OR NOT after STREQUAL damaged)
  message(FATAL_ERROR "a damaged project was not refused as expected (exit ${rc}):\n${out}${err}")
endif()

string(REPLACE "\"path\": \"Demo.PcbDoc\"" "\"path\": \"Gone.PcbDoc\"" missing "${text}")
file(WRITE "${WORK}/Missing.PrjPcb" "${missing}")
execute_process(COMMAND "${VANTREL}" --project "${WORK}/Missing.PrjPcb" commands
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "  Gone.PcbDoc \\(PCB\\): no such file, not opened\n"
   OR out MATCHES "Demo.PcbDoc \\(PCB\\)" OR NOT out MATCHES "Demo.PcbLib \\(PCBLIB\\): 2 layers")
  message(FATAL_ERROR "a project naming a missing board did not load as expected (exit ${rc}):\n${out}${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
