# Runs `vantrel show-model` on a board part as the board part builder leaves it: each feature's colour
# and transparency (0.8 for the height rules and keepouts), the solder mask's appearance and the silk
# screen's luminosity, and the configuration without solder mask with both mask bosses suppressed.
execute_process(COMMAND "${VANTREL}" show-model "${DATA}/BoardOutline.SLDPRT" OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "show-model of the board part failed (exit ${rc}):\n${out}")
endif()
# Each pattern must match a whole line of the listing.
set(patterns
  "  No_SolderMask  \"Auto added Configuration\", options 18"
  "    Suppressed: TopSolderMask, BottomSolderMask"
  "  BoardOutline  \\[Extrusion\\] .* colour \\(0, 0\\.501960784313725, 0\\), transparency 0"
  "  TopConductors  \\[Boss\\] .* colour \\(0\\.752941176470588, 0\\.752941176470588, 0\\.752941176470588\\), transparency 0"
  "  TopSolderMask  \\[Boss\\] .* transparency 0\\.2  appearance \"[^\"]*/blue thick glass\\.p2m\", display states \"<Default>_Display State 1\", luminosity 0"
  "  TopSilkScreen  \\[Boss\\] .* colour \\(1, 1, 1\\), transparency 0  appearance none, display states \"<Default>_Display State 1\", luminosity 1"
  "  TopHeight  \\[Boss\\] .* transparency 0\\.8"
  "  TopKeepouts  \\[Boss\\] .* transparency 0\\.8")
string(REPLACE ";" "\\;" escaped "${out}")
string(REPLACE "\n" ";" lines "${escaped}")
foreach(pattern IN LISTS patterns)
  set(found FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^${pattern}$")
      set(found TRUE)
      break()
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "no line matches \"${pattern}\" in:\n${out}")
  endif()
endforeach()
