# Runs "EditXrefFile" on a copy of the sample. Without a cross-reference file in the settings, OK asks
# for a name, the cancelled save dialog keeps the form open and the command line closes it; nothing is
# written. With "FootprintXrefFile" naming Demo.xrf, OK writes one line per footprint ("R0603=|"); run
# again, the caption names the file and the merged file is sorted.
include("${CMAKE_CURRENT_LIST_DIR}/RegistryFile.cmake")
file(REMOVE_RECURSE "${WORK}")
file(COPY "${SAMPLE}/" DESTINATION "${WORK}/sample")
set(ENV{VANTREL_REGISTRY_FILE} "${WORK}/registry.json")
set(board "${WORK}/sample/Demo.PcbDoc")

function(run out_var)
  execute_process(COMMAND "${VANTREL}" --board "${board}" --model-folder "${WORK}/models" run EditXrefFile
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "EditXrefFile failed (exit ${rc}):\n${out}${err}")
  endif()
  set(${out_var} "${out}${err}" PARENT_SCOPE)
endfunction()

run(out)
file(GLOB_RECURSE written "${WORK}/*.xrf")
if(NOT out MATCHES "\\[form\\] XrefWithConfigs\n" OR NOT out MATCHES "\n +R0603 \\|  \\| \n"
   OR NOT out MATCHES "\\[save file\\] Cross Reference Filename" OR NOT out MATCHES "closed: OKButton left the form open"
   OR written)
  message(FATAL_ERROR "unexpected run without a cross-reference file (written: ${written}):\n${out}")
endif()

set(xref "${WORK}/sample/Demo.xrf")
write_settings_registry("${WORK}/registry.json" FootprintXrefFile "${xref}")
run(out)
if(NOT EXISTS "${xref}")
  message(FATAL_ERROR "Demo.xrf was not written:\n${out}")
endif()
file(READ "${xref}" text)
# "\nR0603=|\r\n" in hexadecimal: a whole line ended by CR LF.
file(READ "${xref}" bytes HEX)
string(FIND "${bytes}" "0a52303630333d7c0d0a" at)
if(at EQUAL -1)
  message(FATAL_ERROR "Demo.xrf lacks the line R0603=|:\n${text}")
endif()

run(out)
if(NOT out MATCHES "\\[form\\] XrefWithConfigs - Demo.xrf\n")
  message(FATAL_ERROR "the caption does not name the file:\n${out}")
endif()
file(STRINGS "${xref}" lines)
set(sorted ${lines})
list(SORT sorted CASE INSENSITIVE)
if(NOT lines STREQUAL sorted OR NOT lines MATCHES "R0603=\\|")
  message(FATAL_ERROR "Demo.xrf is not sorted:\n${lines}")
endif()
file(REMOVE_RECURSE "${WORK}")
