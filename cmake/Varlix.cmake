# Shared settings for every target of our own.
function(varlix_settings target)
    target_compile_definitions(${target} PRIVATE
        QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_USE_QSTRINGBUILDER QT_NO_KEYWORDS
        QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(VARLIX_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(VARLIX_FUZZ)
        # Undefined behaviour stops the run, so that the fuzzer keeps the input.
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                               -fno-sanitize-recover=undefined)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

# One static library per source folder; the sources are every file in it and,
# unless NO_RECURSE, in its sub-folders.
function(varlix_library name)
    cmake_parse_arguments(ARG "NO_RECURSE" "" "DEPENDS" ${ARGN})
    set(glob GLOB_RECURSE)
    if(ARG_NO_RECURSE)
        set(glob GLOB)
    endif()
    file(${glob} sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    varlix_settings(${name})
endfunction()
