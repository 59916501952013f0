# Writes the dynamic list of the app: every symbol its loadable modules define or use.
# A module carries its own copy of the core libraries it builds on; the program exports
# the names the modules share with it, so that at run time the module's references bind
# to the program's single copy (notification centre, defaults, registries), and nothing
# else, so that a start reads a small symbol table.
#   cmake -DNM=<nm> -DOUT=<file> -DMODULES=<module|...> -P ExportList.cmake
string(REPLACE "|" ";" modules "${MODULES}")
set(names "")
foreach(module IN LISTS modules)
  if(module STREQUAL "")
    continue()
  endif()
  execute_process(COMMAND "${NM}" -D "${module}" OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot list the symbols of ${module}")
  endif()
  string(REGEX MATCHALL "[^\n]+" lines "${listing}")
  foreach(line IN LISTS lines)
    # "<address> <type> <name>" or "<spaces> U <name>"; the version after "@" is dropped.
    if(line MATCHES "^[0-9a-f ]+ [A-Za-z] ([^@ ]+)")
      list(APPEND names "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
list(JOIN names ";\n  " body)
file(WRITE "${OUT}.tmp" "{\n  ${body};\n};\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
