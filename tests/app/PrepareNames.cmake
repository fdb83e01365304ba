# Runs `vantrel --board prepare` on a copy of the sample with an empty registry: the run's header
# names the host and the extension, the board file and the three document names are reported, the
# outline comes from the board shape, and the assembly folder is made beside the board.
file(REMOVE_RECURSE "${WORK}")
file(COPY "${SAMPLE}/" DESTINATION "${WORK}")
set(ENV{VANTREL_REGISTRY_FILE} "${WORK}/registry.json")

execute_process(COMMAND "${VANTREL}" --board "${WORK}/Demo.PcbDoc" prepare
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "prepare failed (exit ${rc}):\n${out}${err}")
endif()

set(model "${WORK}/Demo.SOLIDWORKS_MODEL/")
foreach(expected IN ITEMS
    " Altium Designer : 17."
    " Plug-in Details: Sw2017VantrelAd17 | "
    " | Build Date : "
    " PCB Folder ${WORK}\n"
    " PCB Filename : Demo.PcbDoc\n"
    " 3D document names:\n"
    " Assembly : ${model}Demo.sldasm\n"
    " PCB Part : ${model}DemoOutLine.sldprt\n"
    " Auto Part folder : ${WORK}/Demo.AUTO_PARTS/\n"
    " Board Outline Source: Board Shape\n")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the report lacks \"${expected}\":\n${out}")
  endif()
endforeach()
# The extension's version and build date are filled in, not left empty.
if(NOT out MATCHES "Plug-in Details: Sw2017VantrelAd17 \\| [0-9][^ |]* \\| Build Date : [0-9]")
  message(FATAL_ERROR "the extension's version or build date is missing:\n${out}")
endif()
if(NOT IS_DIRECTORY "${model}")
  message(FATAL_ERROR "the assembly folder ${model} was not made")
endif()
file(REMOVE_RECURSE "${WORK}")
