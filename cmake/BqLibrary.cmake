# bq_library(NAME ALIAS SOURCE_DIR [DEPS...]): a static library of every .cpp under SOURCE_DIR,
# exposed as ALIAS with its whole archive linked, since classes register themselves from static
# initialisers that nothing references by name.
function(bq_library name alias dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${alias} INTERFACE IMPORTED GLOBAL)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_compile_options(${name} PRIVATE ${BQ_WARNINGS})
    set_target_properties(${alias} PROPERTIES INTERFACE_LINK_LIBRARIES "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>;${ARGN}")
  else()
    set_target_properties(${alias} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
  endif()
endfunction()
