# CASE=read: `vantrel idf` on a real pair prints the summary and an empty error log and exits 0; the
# pair saved as IDF 2.0 in thou reads back. CASE=refuse: a library file named as a board file is
# refused with the reader's error and exit 1, a missing board file with exit 1.
function(run_idf)
  execute_process(COMMAND "${VANTREL}" idf ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
  set(rc "${rc}" PARENT_SCOPE)
endfunction()

function(expect_match text)
  foreach(pattern IN LISTS ARGN)
    if(NOT text MATCHES "${pattern}")
      message(FATAL_ERROR "no match for \"${pattern}\" in:\n${text}")
    endif()
  endforeach()
endfunction()

set(pair "${DATA}/idf/real/idf_example")
set(folder "${WORK}/idf-${CASE}")
set(copy "${folder}/example")
file(REMOVE_RECURSE "${folder}")
file(MAKE_DIRECTORY "${folder}")

if(CASE STREQUAL "read")
  run_idf("${pair}.emn")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "idf of a real pair failed (exit ${rc}):\n${out}\n${err}")
  endif()
  expect_match("${out}"
    "Summary \\([0-9]+ lines\\):"
    "Board File:[ \t]+${pair}\\.emn"
    "Lib File:[ \t]+${pair}\\.emp"
    "Board Units:[ \t]+THOU"
    "Elec Parts[ \t]+5"
    "Verify log \\([0-9]+ lines\\):"
    "Warnings \\(0 lines\\):"
    "Errors \\(0 lines\\):")

  run_idf("${pair}" --save "${copy}.emn" --version 2 --units mm)
  if(NOT rc EQUAL 0 OR NOT EXISTS "${copy}.emn" OR NOT EXISTS "${copy}.emp")
    message(FATAL_ERROR "saving the pair failed (exit ${rc}):\n${out}\n${err}")
  endif()
  expect_match("${out}" "Saved ${copy}\\.emn and ${copy}\\.emp")
  file(READ "${copy}.emn" bytes HEX)
  string(HEX "BOARD_FILE 2.0 " version2)
  if(NOT bytes MATCHES "${version2}" OR NOT bytes MATCHES "0d0a$")
    message(FATAL_ERROR "the saved board file is not IDF 2.0 with CR LF line ends")
  endif()

  run_idf("${copy}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "reading the saved copy failed (exit ${rc}):\n${out}\n${err}")
  endif()
  expect_match("${out}" "Board Units:[ \t]+MM" "Board IDF Ver:[ \t]+2\\.0" "Elec Parts[ \t]+5" "Errors \\(0 lines\\):")
elseif(CASE STREQUAL "refuse")
  file(COPY_FILE "${pair}.emp" "${folder}/NotABoard.emn")
  run_idf("${folder}/NotABoard.emn")
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "a library file named as a board file was not refused (exit ${rc}):\n${out}")
  endif()
  expect_match("${out}" "Errors \\(1 line\\):\n  ${folder}/NotABoard\\.emn is not a valid IDF Board or IDF Panel file\\.")
  expect_match("${err}" "could not be read as an IDF board file")

  # The library's name reads the board file beside it, and says so.
  file(COPY_FILE "${pair}.emn" "${folder}/pair.emn")
  file(COPY_FILE "${pair}.emp" "${folder}/pair.emp")
  run_idf("${folder}/pair.emp")
  if(NOT rc EQUAL 0 OR NOT out MATCHES "Read the board file ${folder}/pair\\.emn for ${folder}/pair\\.emp\n")
    message(FATAL_ERROR "the board file read for a library's name was not named (exit ${rc}):\n${out}")
  endif()

  # A placement of a part the library lacks and a designator placed twice are warned of; a panel
  # reads without a library beside it.
  run_idf("${DATA}/idf/faults/missing-part.emn")
  expect_match("${out}" "Warnings \\(2 lines\\):\n"
    "  Placement U1: the part NO_SUCH_GEOM NO_SUCH_PN is not in the library\n"
    "  Placement U1: the reference designator is placed more than once\n")
  run_idf("${DATA}/idf/faults/panel-unknown-board.emn")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "a panel without a library was not read (exit ${rc}):\n${out}\n${err}")
  endif()

  run_idf("${folder}/nothing")
  if(NOT rc EQUAL 1 OR NOT err MATCHES "no IDF board file")
    message(FATAL_ERROR "a missing board file was not refused (exit ${rc}):\n${err}")
  endif()
else()
  message(FATAL_ERROR "unknown CASE \"${CASE}\"")
endif()
file(REMOVE_RECURSE "${folder}")
