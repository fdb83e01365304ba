# Runs `vantrel show-model` on the sample model: the assembly's tree, attributes and components (with
# each one's rotation, side and fixing), the part's configurations and tree with each attribute under the
# feature it tags, a component part's coordinate system; then on a damaged copy of the part, which fails
# naming the place and stays as it was.
function(expect_lines out)
  foreach(line IN LISTS ARGN)
    string(FIND "${out}" "${line}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "missing line \"${line}\" in:\n${out}")
    endif()
  endforeach()
endfunction()

execute_process(COMMAND "${VANTREL}" show-model "${DATA}/Demo.SLDASM" OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "show-model of the assembly failed (exit ${rc}):\n${out}")
endif()
expect_lines("${out}"
  "${DATA}/Demo.SLDASM: assembly, configuration \"Default\""
  "  0: PCB Assembly"
  "  Demo-1  [Reference]"
  "  SwBoardOutlinePartAttribute  [Attribute]"
  "  R1_PartAttribute (KestromAltiumSwAttributes) on R0603-1"
  "    SwDesignator = R1"
  "    SwFootprint = 0603"
  "  R0603-2: ${DATA}/parts/R0603.SLDPRT, configuration \"Default\", at (0.01, 0.0125, 0.0016), rotation 0, top"
  "  R0603-3: ${DATA}/parts/R0603.SLDPRT, configuration \"Default\", at (0.02, 0.0125, -0.0016), rotation 30, bottom, fixed")

execute_process(COMMAND "${VANTREL}" show-model "${DATA}/parts/R0603.SLDPRT" OUTPUT_VARIABLE out RESULT_VARIABLE rc)
expect_lines("${out}"
  "  Ecad  [CoordSys]  origin (0.0005, 0.00025, 0), x axis (0, 1, 0), y axis (-1, 0, 0), z axis (0, 0, 1)")

execute_process(COMMAND "${VANTREL}" show-model "${DATA}/Demo.SLDPRT" OUTPUT_VARIABLE out RESULT_VARIABLE rc)
expect_lines("${out}"
  "Configurations:"
  "  Default  (active)"
  "  Boss-Extrude1  [Extrusion]  \"Extrude for board outline\""
  "    BoardOutlineSketch  [ProfileFeature]  no segments"
  "    SwBoardOutlineExtrudeAttribute  [Attribute]"
  "  SwNpthMhCutAttribute (KestromAltiumSwAttributes) on MountingHoles"
  "    SwSourcePcbFilename = Demo.PcbDoc")

file(READ "${DATA}/Demo.SLDPRT" text)
string(REPLACE "\"type\": \"Extrusion\"" "\"type\": 5" text "${text}")
file(WRITE "${WORK}/Broken.SLDPRT" "${text}")
execute_process(COMMAND "${VANTREL}" show-model "${WORK}/Broken.SLDPRT" ERROR_VARIABLE err RESULT_VARIABLE rc)
file(READ "${WORK}/Broken.SLDPRT" after)
if(rc EQUAL 0 OR NOT err MATCHES "Broken.SLDPRT: features\\[4\\]\\.type: expected a text, found a number" OR
   NOT after STREQUAL text)
  message(FATAL_ERROR "a damaged part was not refused as expected (exit ${rc}):\n${err}")
endif()
file(REMOVE "${WORK}/Broken.SLDPRT")
