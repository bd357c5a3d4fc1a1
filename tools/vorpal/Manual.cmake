# The manual page, made from the program's own help, and the bash completion script.
find_program(HELP2MAN help2man)
if(HELP2MAN)
    set(VORPAL_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/vorpal.1)
    add_custom_command(
        OUTPUT ${VORPAL_MAN_PAGE}
        COMMAND ${HELP2MAN} --no-info --section=1
                "--name=timing and placement constraints of FPGA and CPLD designs"
                --include=${CMAKE_CURRENT_SOURCE_DIR}/share/vorpal.h2m
                --output=${VORPAL_MAN_PAGE} $<TARGET_FILE:vorpal>
        DEPENDS vorpal ${CMAKE_CURRENT_SOURCE_DIR}/share/vorpal.h2m
        COMMENT "Making the vorpal manual page"
        VERBATIM)
    add_custom_target(vorpal_man ALL DEPENDS ${VORPAL_MAN_PAGE})
    install(FILES ${VORPAL_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
    message(WARNING "help2man not found: the vorpal manual page is not made (scripts/install-deps)")
endif()
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/share/vorpal.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME vorpal)
