# Runs the two commands on 3D data of footprints on a copy of the sample with an empty registry.
# "Load3dModelFieldFromXrefFile" without a cross-reference file shows the one box and saves nothing; with a
# file naming SOIC8's part and configuration, U1, U2 and U4 take that whole text and the board is saved.
# "SetLibComponentStepFile" on the library's current R0603 (no STEP model) does nothing; with SOIC8 first
# in the library it shows the contour box and reports nothing in the Messages panel.
file(REMOVE_RECURSE "${WORK}")
file(COPY "${SAMPLE}/" DESTINATION "${WORK}/sample")
set(ENV{VANTREL_REGISTRY_FILE} "${WORK}/registry.json")

function(run out_var)
  execute_process(COMMAND "${VANTREL}" ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (exit ${rc}):\n${out}${err}")
  endif()
  # Boxes are printed on standard error.
  set(${out_var} "${out}${err}" PARENT_SCOPE)
endfunction()

set(board "${WORK}/sample/Demo.PcbDoc")
file(SHA256 "${board}" before)
run(out --board "${board}" run Load3dModelFieldFromXrefFile)
file(SHA256 "${board}" after)
if(NOT out MATCHES "Part Xref File  does not exist" OR out MATCHES "Saved " OR NOT before STREQUAL after)
  message(FATAL_ERROR "unexpected run without a cross-reference file:\n${out}")
endif()

set(part "${WORK}/Parts/Soic.sldprt|Small")
file(WRITE "${WORK}/Demo.xrf" "soic8=${part}\n")
file(WRITE "${WORK}/registry.json" [=[
{
  "format": "vantrel registry",
  "version": 1,
  "roots": {
    "HKEY_CURRENT_USER": {
      "keys": {
        "Software": { "keys": { "Brenvault": { "keys": { "Altium": { "keys": { "Ad17": { "keys": { "SolidWorks": {
          "values": {
            "FootprintXrefFile": { "type": "REG_SZ", "data": "@XREF@" }
          }
        } } } } } } } } }
      }
    }
  }
}
]=])
file(READ "${WORK}/registry.json" registry)
string(REPLACE "@XREF@" "${WORK}/Demo.xrf" registry "${registry}")
file(WRITE "${WORK}/registry.json" "${registry}")
run(out --board "${board}" run Load3dModelFieldFromXrefFile)
if(NOT out MATCHES "Saved " OR out MATCHES "does not exist")
  message(FATAL_ERROR "unexpected run with a cross-reference file:\n${out}")
endif()
file(READ "${board}" text)
string(JSON count LENGTH "${text}" components)
math(EXPR last "${count} - 1")
set(fields "")
foreach(index RANGE ${last})
  string(JSON field ERROR_VARIABLE missing GET "${text}" components ${index} defaultModel)
  if(NOT missing AND field STREQUAL part)
    string(JSON designator GET "${text}" components ${index} designator text)
    list(APPEND fields "${designator}")
  endif()
endforeach()
list(SORT fields)
# U5 keeps the field it had.
string(FIND "${text}" "TO220.step|Vertical" kept)
if(NOT fields STREQUAL "U1;U2;U4" OR kept EQUAL -1)
  message(FATAL_ERROR "the saved board holds the model field on ${fields}:\n${text}")
endif()
file(REMOVE "${WORK}/registry.json")

set(library "${WORK}/sample/Demo.PcbLib")
file(SHA256 "${library}" before)
run(out --library "${library}" run SetLibComponentStepFile)
if(out MATCHES "Contour Data" OR out MATCHES "Body Name" OR out MATCHES "Saved ")
  message(FATAL_ERROR "unexpected run on R0603:\n${out}")
endif()

# SOIC8 first: the library opens on it.
file(READ "${library}" text)
string(JSON count LENGTH "${text}" footprints)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON pattern GET "${text}" footprints ${index} pattern)
  if(pattern STREQUAL "SOIC8")
    string(JSON first GET "${text}" footprints 0)
    string(JSON soic GET "${text}" footprints ${index})
    string(JSON text SET "${text}" footprints 0 "${soic}")
    string(JSON text SET "${text}" footprints ${index} "${first}")
  endif()
endforeach()
file(WRITE "${library}" "${text}")
file(SHA256 "${library}" before)
run(out --library "${library}" run SetLibComponentStepFile)
file(SHA256 "${library}" after)
if(NOT out MATCHES "Name : Contour Data" OR out MATCHES "Body Name" OR out MATCHES "Not_Embedded"
   OR out MATCHES "Saved " OR NOT before STREQUAL after)
  message(FATAL_ERROR "unexpected run on SOIC8:\n${out}")
endif()
file(REMOVE_RECURSE "${WORK}")
