# Runs `vantrel --board rules` on a copy of the sample: it finds the one height rule of the header's
# room, with the room and its heights, and leaves the board as it was.
file(REMOVE_RECURSE "${WORK}")
file(COPY "${SAMPLE}/" DESTINATION "${WORK}")
execute_process(COMMAND "${VANTREL}" --board "${WORK}/Demo.PcbDoc" rules
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rules failed (exit ${rc}):\n${out}${err}")
endif()
foreach(expected IN ITEMS "Height rules of rooms : 1\n"
        " ConnectorHeight | Scope : WithinRoom('ConnectorRoom') | Room : ConnectorRoom (InComponent('J1'))"
        " | Max : 400 mil | Preferred : 350 mil | Min : 0 mil\n")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the listing lacks \"${expected}\":\n${out}")
  endif()
endforeach()
file(SHA256 "${SAMPLE}/Demo.PcbDoc" before)
file(SHA256 "${WORK}/Demo.PcbDoc" after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "listing the rules changed the board")
endif()
file(REMOVE_RECURSE "${WORK}")
