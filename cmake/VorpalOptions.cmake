# Project-wide compile settings, applied per target through vorpal_target_defaults.
add_library(vorpal_warnings INTERFACE)
target_compile_options(vorpal_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(VORPAL_WERROR)
    target_compile_options(vorpal_warnings INTERFACE -Werror)
endif()

add_library(vorpal_sanitizers INTERFACE)
if(VORPAL_SANITIZE)
    target_compile_options(vorpal_sanitizers INTERFACE -fsanitize=${VORPAL_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(vorpal_sanitizers INTERFACE -fsanitize=${VORPAL_SANITIZE})
endif()

function(vorpal_target_defaults target)
    target_link_libraries(${target} PRIVATE vorpal_warnings vorpal_sanitizers)
endfunction()

# Adds every immediate subfolder that has a CMakeLists.txt, so subsystems can
# be added without touching their parent.
function(vorpal_add_subdirectories)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child ${children})
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()
