# Each layer is a library that sees only the folders of the layers it links, so an include that points the wrong way
# does not compile.

# Adds the sources, forms and resources of the given folders to a target, and the folders to its include path.
function(tavernol_add_folders target)
    foreach(folder IN LISTS ARGN)
        cmake_path(ABSOLUTE_PATH folder NORMALIZE)
        file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.c ${folder}/*.cpp ${folder}/*.h ${folder}/*.qrc)
        list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
        # Each target's forms are generated in its own folder, so that a layer below sees none of them.
        file(GLOB forms CONFIGURE_DEPENDS ${folder}/*.ui)
        if(forms)
            list(APPEND sources ${forms})
            set_property(TARGET ${target} PROPERTY AUTOUIC ON)
            set_property(TARGET ${target} APPEND PROPERTY AUTOUIC_SEARCH_PATHS ${folder})
            # The layers above see them, for the headers that hold a form.
            target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/include)
        endif()
        target_sources(${target} PRIVATE ${sources})
        target_include_directories(${target} PUBLIC ${folder})
    endforeach()

    # CMake does not run moc again for a file that only the glob has found.
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
endfunction()

# Two precompiled headers serve every target: target_precompile_headers(<target> REUSE_FROM <one of them>).
# They stay small on purpose. A whole Qt module makes each file slower to compile than no precompiled header at all.
function(tavernol_precompiled_header name)
    cmake_parse_arguments(PARSE_ARGV 1 header "" "" "INCLUDES;LINKS")
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF)
    target_link_libraries(${name} PRIVATE ${header_LINKS})
    list(TRANSFORM header_INCLUDES REPLACE ".+" "$<$<COMPILE_LANGUAGE:CXX>:<\\0$<ANGLE-R>>")
    target_precompile_headers(${name} PRIVATE ${header_INCLUDES})
endfunction()

set(core_headers QCoreApplication QDateTime QHash QMap QObject QSet QSqlDatabase QSqlQuery QTimer QVariant)
tavernol_precompiled_header(pch_core INCLUDES ${core_headers} LINKS Qt6::Core Qt6::Sql)
tavernol_precompiled_header(pch_widgets INCLUDES ${core_headers} QApplication QBoxLayout QDialog QLabel QPushButton
                            LINKS Qt6::Widgets Qt6::Sql)

# tavernol_layer(<name> [WIDGETS] [FOLDERS <folder>...] [LINKS <library>...])
#
# A static library made of the given folders (by default the current one). The files under a folder's "resources"
# are embedded as ":/<folder name>/<file>".
function(tavernol_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "WIDGETS" "" "FOLDERS;LINKS")
    if(NOT layer_FOLDERS)
        set(layer_FOLDERS ${CMAKE_CURRENT_SOURCE_DIR})
    endif()

    add_library(${name} STATIC)
    tavernol_add_folders(${name} ${layer_FOLDERS})
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Sql ${layer_LINKS})
    if(layer_WIDGETS)
        target_link_libraries(${name} PUBLIC Qt6::Widgets)
        target_precompile_headers(${name} REUSE_FROM pch_widgets)
    else()
        target_precompile_headers(${name} REUSE_FROM pch_core)
    endif()

    foreach(folder IN LISTS layer_FOLDERS)
        cmake_path(ABSOLUTE_PATH folder NORMALIZE)
        cmake_path(GET folder FILENAME prefix)
        file(GLOB resources CONFIGURE_DEPENDS ${folder}/resources/*)
        if(resources)
            qt_add_resources(${name} ${prefix} PREFIX /${prefix} BASE ${folder}/resources FILES ${resources})
        endif()
    endforeach()
endfunction()
