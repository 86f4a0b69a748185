# nuvel_grammars(TARGET FOLDER)
# For each NAME.grammar in and below FOLDER, TARGET's sources can include "generated/NAME_tables.h".
function(nuvel_grammars target folder)
  file(GLOB_RECURSE grammars CONFIGURE_DEPENDS ${folder}/*.grammar)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/generated)
  foreach(grammar ${grammars})
    get_filename_component(name ${grammar} NAME_WE)
    set(tables ${CMAKE_CURRENT_BINARY_DIR}/generated/${name}_tables.h)
    add_custom_command(OUTPUT ${tables} COMMAND tablegen ${grammar} ${tables}
                       DEPENDS tablegen ${grammar} VERBATIM)
    target_sources(${target} PRIVATE ${tables})
  endforeach()
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
