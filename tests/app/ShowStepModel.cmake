# Runs `vantrel show-model` on the sample's STEP model: its product and box in millimetres; then on text
# that is not a STEP file, which is refused naming the line.
execute_process(COMMAND "${VANTREL}" show-model "${MODELS}/TO220.step" OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "show-model of the STEP file failed (exit ${rc}):\n${out}")
endif()
foreach(line "${MODELS}/TO220.step: STEP file, 1 product"
             "  TO220: box (-5, -2.25, 0) to (5, 2.25, 15) mm, 10 x 4.5 x 15 mm, 8 vertices")
  string(FIND "${out}" "${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing line \"${line}\" in:\n${out}")
  endif()
endforeach()

file(WRITE "${WORK}/NotStep.stp" "ISO-10303-21;\nDATA;\n#1=VERTEX_POINT('',#9);\n")
execute_process(COMMAND "${VANTREL}" show-model "${WORK}/NotStep.stp" ERROR_VARIABLE err RESULT_VARIABLE rc)
file(REMOVE "${WORK}/NotStep.stp")
if(rc EQUAL 0 OR NOT err MATCHES "NotStep.stp: line 3: the DATA section is not closed")
  message(FATAL_ERROR "text that is not a STEP file was not refused as expected (exit ${rc}):\n${err}")
endif()
