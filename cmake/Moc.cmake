# moc for every target: see cmake/moc.sh.in (the folders it keeps are filled in here). zq_moc_setup() runs once every target exists.
get_target_property(ZQ_MOC_EXECUTABLE Qt6::moc IMPORTED_LOCATION)
get_target_property(qt_folders Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
set(ZQ_MOC_KEEP "")
foreach(folder IN ITEMS "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}" ${qt_folders})
  list(APPEND ZQ_MOC_KEEP "-I${folder}" "-I${folder}/*")
endforeach()
list(JOIN ZQ_MOC_KEEP "|" ZQ_MOC_KEEP)
configure_file("${PROJECT_SOURCE_DIR}/cmake/moc.sh.in" "${PROJECT_BINARY_DIR}/zq_moc.sh" @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Every target with AUTOMOC in the given folders (recursively) runs moc through the script.
# Its mocs_compilation.cpp compiles without the precompiled header: in most targets it is
# empty or holds a few classes, and loading the header alone cost about five CPU-seconds
# per target. A target with hundreds of moc outputs (zq_ui) sets ZQ_MOCS_WITH_PCH, as
# parsing the Qt headers without it costs more there.
function(zq_moc_setup)
  foreach(dir IN LISTS ARGN)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(automoc ${target} AUTOMOC)
      get_target_property(type ${target} TYPE)
      if(NOT automoc OR type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
        continue()
      endif()
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${PROJECT_BINARY_DIR}/zq_moc.sh")
      get_target_property(with_pch ${target} ZQ_MOCS_WITH_PCH)
      if(with_pch)
        continue()
      endif()
      get_target_property(binary_dir ${target} BINARY_DIR)
      set_source_files_properties("${binary_dir}/${target}_autogen/mocs_compilation.cpp"
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endforeach()
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    if(subdirs)
      zq_moc_setup(${subdirs})
    endif()
  endforeach()
endfunction()
