# add_layer(<name> <folder> [SOURCES <glob>...] [USES <target>...] [PRIVATE <target>...])
#
# One layer of src/ as a static library: every source under <folder>, or those that the globs pick there. The
# layer's include path holds a link to that folder and to nothing else, so a header of a layer that it does not
# use cannot be found, and an include that points upwards does not compile.
function(add_layer name folder)
    cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "SOURCES;USES;PRIVATE")
    set(root ${PROJECT_SOURCE_DIR}/src/${folder})
    if(layer_SOURCES)
        list(TRANSFORM layer_SOURCES PREPEND ${root}/)
        file(GLOB sources CONFIGURE_DEPENDS ${layer_SOURCES})
    else()
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${root}/*.cpp)
    endif()
    if(NOT sources)
        file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
        set(sources ${PROJECT_BINARY_DIR}/empty.cpp)
    endif()

    set(includes ${PROJECT_BINARY_DIR}/include/${name})
    cmake_path(GET folder PARENT_PATH above)
    file(MAKE_DIRECTORY ${includes}/${above})
    file(CREATE_LINK ${root} ${includes}/${folder} SYMBOLIC)

    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${includes})
    target_link_libraries(${name} PUBLIC ${layer_USES} PRIVATE ${layer_PRIVATE})
endfunction()
