# Runs `vantrel --board prepare` on a copy of the sample: with an empty registry it reports the
# settings, the stack's thickness and the PCB folder entry, and no colours; with the view-configuration
# setting on it also reports the colours. The board's bytes stay as they were.
file(REMOVE_RECURSE "${WORK}")
file(COPY "${SAMPLE}/" DESTINATION "${WORK}")
set(ENV{VANTREL_REGISTRY_FILE} "${WORK}/registry.json")

function(prepare out_var)
  execute_process(COMMAND "${VANTREL}" --board "${WORK}/Demo.PcbDoc" prepare
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "prepare failed (exit ${rc}):\n${out}${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# Every expected text, as it is, in the output (no brackets in them: they would join list entries).
function(expect_all out)
  foreach(expected IN LISTS ARGN)
    string(FIND "${out}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the report lacks \"${expected}\":\n${out}")
    endif()
  endforeach()
endfunction()

prepare(out)
expect_all("${out}" " Settings:\n" " Using PCB Folder for Assembly Folder\n" " PartSelection : Footprint\n"
           " Board Thickness : 59.8 mil | Copper : 1.4 mil\n"
           " Layer Stack Name : Demo Layer Stack\n")
string(FIND "${out}" "[PCB Folder ] Double click" folderEntry)
if(folderEntry EQUAL -1)
  message(FATAL_ERROR "the PCB folder entry is missing:\n${out}")
endif()
if(out MATCHES "Colors:" OR out MATCHES "Saved ")
  message(FATAL_ERROR "colours reported without the setting, or the board saved:\n${out}")
endif()

file(WRITE "${WORK}/registry.json" [=[
{ "format": "vantrel registry", "version": 1, "roots": { "HKEY_CURRENT_USER": { "keys": { "Software": { "keys": {
  "Brenvault": { "keys": { "Altium": { "keys": { "Ad17": { "keys": { "SolidWorks": { "values": {
    "UseAltiumViewConfigs": { "type": "REG_DWORD", "data": 1 } } } } } } } } } } } } } } }
]=])
prepare(out)
expect_all("${out}" " Colors:\n" " PCB: clGreen\n" " Solder Mask Opacity: 0.8\n")

file(SHA256 "${SAMPLE}/Demo.PcbDoc" before)
file(SHA256 "${WORK}/Demo.PcbDoc" after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "prepare changed the board")
endif()
file(REMOVE_RECURSE "${WORK}")
