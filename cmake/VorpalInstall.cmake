# The installed tree and its package files. Each subsystem installs its own targets into
# the export set VorpalTargets; this file adds the engine's public headers, the install
# RPATHs, the CMake package and the pkg-config file. Included after every subsystem.
include(CMakePackageConfigHelpers)

set(VORPAL_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vorpal)

# The public interfaces of the engine library, for front ends that load it by name and
# so link nothing of it. The install path matches VorC_Engine's INSTALL_INTERFACE.
add_library(vorpal_engine_headers INTERFACE)
target_include_directories(vorpal_engine_headers INTERFACE
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:include/vorpal>)
target_link_libraries(vorpal_engine_headers INTERFACE vorpal_platform_headers)
target_compile_features(vorpal_engine_headers INTERFACE cxx_std_17)
set_target_properties(vorpal_engine_headers PROPERTIES EXPORT_NAME engine_headers)
set_target_properties(vorpal_platform_headers PROPERTIES EXPORT_NAME platform_headers)
install(TARGETS vorpal_engine_headers EXPORT VorpalTargets)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/VorI ${PROJECT_SOURCE_DIR}/include/VorC
        DESTINATION include/vorpal FILES_MATCHING PATTERN "*.h")

# The same names in the build tree, so a front end can be added with add_subdirectory.
add_library(Vorpal::engine_headers ALIAS vorpal_engine_headers)
add_library(Vorpal::platform_headers ALIAS vorpal_platform_headers)
foreach(library VorP_Port VorP_Cs VorP_Lc VorP_Device VorC_Engine)
    if(TARGET ${library})
        add_library(Vorpal::${library} ALIAS ${library})
    endif()
endforeach()

# Libraries find each other (and the registry its components) in their own folder; the
# host finds them from bin. Relative, so the installed tree can be moved as a whole.
file(RELATIVE_PATH VORPAL_BIN_TO_LIB /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
foreach(library VorP_Port VorP_Cs VorP_Lc VorP_Device VorC_Engine EneC_NetFlat)
    if(TARGET ${library})
        set_target_properties(${library} PROPERTIES INSTALL_RPATH "$ORIGIN")
    endif()
endforeach()
if(TARGET vorpal)
    set_target_properties(vorpal PROPERTIES INSTALL_RPATH "$ORIGIN/${VORPAL_BIN_TO_LIB}")
endif()

install(EXPORT VorpalTargets NAMESPACE Vorpal:: FILE VorpalTargets.cmake
        DESTINATION ${VORPAL_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VorpalConfig.cmake.in
    ${PROJECT_BINARY_DIR}/VorpalConfig.cmake INSTALL_DESTINATION ${VORPAL_INSTALL_CMAKEDIR}
    PATH_VARS CMAKE_INSTALL_LIBDIR)
# Before 1.0 a minor release may change the interfaces.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VorpalConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VorpalConfig.cmake ${PROJECT_BINARY_DIR}/VorpalConfigVersion.cmake
        DESTINATION ${VORPAL_INSTALL_CMAKEDIR})

# vorpal.pc names absolute folders, so it is written when installing, for the prefix
# actually used (cmake --install --prefix may differ from the configured one).
set(VORPAL_PC_STAGED ${PROJECT_BINARY_DIR}/pkgconfig-install/vorpal.pc)
install(CODE "
    set(VORPAL_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    set(CMAKE_INSTALL_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
    set(PROJECT_VERSION \"${PROJECT_VERSION}\")
    configure_file(\"${PROJECT_SOURCE_DIR}/cmake/vorpal.pc.in\" \"${VORPAL_PC_STAGED}\" @ONLY)
")
install(FILES ${VORPAL_PC_STAGED} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
