# Unity build. Most of a clean build's CPU time went into work repeated in every file:
# mapping the precompiled header, instantiating the same templates, emitting the same
# debug information. A unity build compiles several .cpp files of one target as one
# translation unit.
#
# Batches never cross a folder: the files of each folder are split into
# ceil(count / ZQ_UNITY_BATCH) groups of near-equal size, in name order. A file added to a
# folder therefore only reshuffles that folder's batches, and files that sit together
# (and were written together) share a batch. A folder with a single file, generated files
# (moc) and files marked SKIP_UNITY_BUILD_INCLUSION compile on their own.
#
# Files of one batch share a translation unit, so names in anonymous namespaces, static
# functions, file-scope `using namespace` and macros must not clash between files of one
# folder. -DZQ_UNITY=OFF builds every file on its own (e.g. while editing one file).

option(ZQ_UNITY "Compile the files of each folder in batches (unity build)" ON)
# 24 rather than 12: joining two batches of a folder saved a fifth of their compile time
# (the precompiled header mapped and the shared templates instantiated once instead of twice).
set(ZQ_UNITY_BATCH 24 CACHE STRING "Most .cpp files in one unity batch")

# zq_unity(<target>)
function(zq_unity target)
  if(NOT ZQ_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(target_dir ${target} SOURCE_DIR)
  set(folders "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${target_dir}/${source}")
    endif()
    get_source_file_property(skip "${source}" TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(generated "${source}" TARGET_DIRECTORY ${target} GENERATED)
    if(skip OR generated)
      continue()
    endif()
    get_filename_component(folder "${source}" DIRECTORY)
    string(MD5 key "${folder}")
    if(NOT key IN_LIST folders)
      list(APPEND folders ${key})
      set(files_${key} "")
      file(RELATIVE_PATH name_${key} "${PROJECT_SOURCE_DIR}" "${folder}")
    endif()
    list(APPEND files_${key} "${source}")
  endforeach()

  set(grouped "")
  foreach(key IN LISTS folders)
    set(files ${files_${key}})
    list(LENGTH files count)
    if(count LESS 2)
      continue()
    endif()
    list(SORT files)
    math(EXPR batches "(${count} + ${ZQ_UNITY_BATCH} - 1) / ${ZQ_UNITY_BATCH}")
    string(MAKE_C_IDENTIFIER "${name_${key}}" stem)
    set(index 0)
    foreach(file IN LISTS files)
      math(EXPR batch "${index} * ${batches} / ${count}")
      set_source_files_properties("${file}" TARGET_DIRECTORY ${target} PROPERTIES
        UNITY_GROUP "${stem}_${batch}")
      math(EXPR index "${index} + 1")
    endforeach()
    set(grouped ON)
  endforeach()

  if(grouped)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  endif()
endfunction()
