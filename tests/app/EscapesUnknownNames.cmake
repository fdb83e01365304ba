# An unknown command name is echoed with its control characters escaped and cut when long, so a
# name cannot drive the terminal that shows the message.
string(ASCII 27 esc)
string(REPEAT "x" 200 tail)
set(name "Bad${esc}[2JName${tail}")
execute_process(COMMAND "${VANTREL}" run "${name}" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(rc EQUAL 0 OR NOT err MATCHES "unknown command \"Bad\\\\x1B\\[2JNamex+\\.\\.\\. \\(211 bytes\\)\"")
  message(FATAL_ERROR "unexpected answer (exit ${rc}):\n${err}")
endif()
string(FIND "${err}" "${esc}" raw)
string(FIND "${err}" "${tail}" whole)
if(NOT raw EQUAL -1 OR NOT whole EQUAL -1)
  message(FATAL_ERROR "the name was echoed raw or whole:\n${err}")
endif()
