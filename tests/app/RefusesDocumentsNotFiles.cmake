# A document option naming a FIFO, a device or a folder is refused at once with exit code 2 and a
# message naming the file and what it is: a FIFO would block in open(), /dev/zero would read forever.
set(dir "${WORK}/document-targets")
file(REMOVE_RECURSE "${dir}")
file(MAKE_DIRECTORY "${dir}/folder.PcbDoc")
execute_process(COMMAND mkfifo "${dir}/fifo.PcbDoc" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mkfifo failed")
endif()
file(CREATE_LINK "/dev/zero" "${dir}/zero.PcbLib" SYMBOLIC)

foreach(case "--board;${dir}/fifo.PcbDoc;is a FIFO" "--library;/dev/zero;is a device"
             "--library;${dir}/zero.PcbLib;is a device" "--board;${dir}/folder.PcbDoc;is a folder"
             "--project;${dir}/fifo.PcbDoc;is a FIFO")
  list(GET case 0 option)
  list(GET case 1 file)
  list(GET case 2 what)
  string(TIMESTAMP started "%s")
  execute_process(COMMAND "${VANTREL}" ${option} "${file}" commands
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 30)
  string(TIMESTAMP ended "%s")
  math(EXPR seconds "${ended} - ${started}")
  get_filename_component(name "${file}" NAME)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "${name}[^\n]*${what}" OR seconds GREATER 10)
    message(FATAL_ERROR "${option} ${file} not refused at once (exit ${rc}, ${seconds} s):\n${out}\n${err}")
  endif()
endforeach()
file(REMOVE_RECURSE "${dir}")
