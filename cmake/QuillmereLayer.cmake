# quillmere_layer(NAME [DEPENDS target...] [PRIVATE_DEPENDS target...] [EXCLUDE file...])
#
# Makes the library quillmere_NAME from src/NAME/*.cc (less EXCLUDE), linked PUBLIC to DEPENDS.
# Its headers are reached as "NAME/header.h" through an include root of its own that holds that
# folder alone, so a file sees only the headers of its own layer and of the layers it links: an
# include of a layer it may not use fails to compile. A layer without sources yet (its folder
# may not even exist) is an interface library, so its dependants link it all the same.
function(quillmere_layer name)
  cmake_parse_arguments(LAYER "" "" "DEPENDS;PRIVATE_DEPENDS;EXCLUDE" ${ARGN})
  set(folder ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${root})
  if(EXISTS ${folder} AND NOT EXISTS ${root}/${name})
    file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cc)
  foreach(excluded IN LISTS LAYER_EXCLUDE)
    list(REMOVE_ITEM sources ${folder}/${excluded})
  endforeach()

  set(target quillmere_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${LAYER_DEPENDS} PRIVATE ${LAYER_PRIVATE_DEPENDS})
    target_compile_options(${target} PRIVATE ${QUILLMERE_WARNINGS})
    target_compile_definitions(${target} PRIVATE _FILE_OFFSET_BITS=64)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${LAYER_DEPENDS})
  endif()
endfunction()
