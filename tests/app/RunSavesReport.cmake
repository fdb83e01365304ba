# Runs a command with --report and checks the saved report: the header, then one tab-separated line per
# message of the panel with the message's index last, every line ended by CR LF.
file(REMOVE "${REPORT}")
execute_process(COMMAND "${VANTREL}" run SendOutlineToAssy --report "${REPORT}"
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT out MATCHES "Messages panel report saved to")
  message(FATAL_ERROR "no report saved (exit ${rc}):\n${out}")
endif()
# file(READ) drops carriage returns, so the line ends are checked on the bytes.
file(READ "${REPORT}" bytes HEX)
string(HEX "Class\tDocument\tSource\tMessage\tDate\tTime\tNo.\r\n" header)
string(REGEX MATCHALL "0d0a" crlf "${bytes}")
string(REGEX MATCHALL "0a" lf "${bytes}")
list(LENGTH crlf crlfCount)
list(LENGTH lf lfCount)
if(NOT bytes MATCHES "^${header}" OR NOT bytes MATCHES "09300d0a$" OR NOT crlfCount EQUAL 2 OR NOT lfCount EQUAL 2)
  message(FATAL_ERROR "unexpected report bytes: ${bytes}")
endif()
file(STRINGS "${REPORT}" lines)
list(GET lines 1 line)
if(NOT line MATCHES "^[^\t]*\t[^\t]*\t[^\t]*\t\"SendOutlineToAssy\" is not available in this build\t[^\t]+\t[^\t]+\t0")
  message(FATAL_ERROR "unexpected report line: ${line}")
endif()
file(REMOVE "${REPORT}")
