# What `cmake --install` puts where. The layout is fixed relative to the prefix, because
# the programs find their files from their own folder (src/core/app/ProgramPaths.h):
#   bin/                         vonnet, vonnet-cli, vonnet-emu
#   lib/vonnet/                  libVxCryptFunc.so, libvonnet-emu-comm.so, and where the
#                                maker's libVxLX900Comm.so goes; loaded by full path only,
#                                so kept out of the library search path
#   share/vonnet/                data: lang/en.lang (also laid out in the build tree, by
#                                src/core/CMakeLists.txt), samples/, and vonnet.lang or
#                                vonnet.chm when installed there
#   share/applications/, share/icons/hicolor/, share/man/man1/, share/doc/vonnet/
#   share/bash-completion/completions/   one script per program, named after it
# Also included when the tests are off, so that a plain build can be installed.

set(VONNET_INSTALL_BINDIR bin)
set(VONNET_INSTALL_LIBRARYDIR lib/vonnet)  # kInstalledLibraryFolder
set(VONNET_INSTALL_DATADIR share/vonnet)   # kInstalledDataFolder
set(VONNET_INSTALL_DOCDIR share/doc/vonnet)
set(VONNET_INSTALL_MANDIR share/man/man1)
# Where bash-completion looks for a command's script, by the command's name, when the
# command is first completed.
set(VONNET_INSTALL_COMPLETIONDIR share/bash-completion/completions)

# The modules of lang/ are chosen by the locale (src/core/app/LanguageChoice.h). A module
# from resources/lang installed as share/vonnet/vonnet.lang is the programs' own module:
# the language of a run that neither VONNET_LANG, the user's module nor the locale decides
# (LANG unset, C, POSIX, a language without a module); empty keeps the built-in Japanese.
set(VONNET_INSTALL_LANGUAGE "" CACHE STRING
    "Language module (resources/lang/NAME.lang) for runs whose locale names no language")

set(vonnet_programs vonnet-cli vonnet-emu)
if(TARGET vonnet)
    list(PREPEND vonnet_programs vonnet)
endif()
install(TARGETS ${vonnet_programs} RUNTIME DESTINATION ${VONNET_INSTALL_BINDIR})
install(TARGETS VxCryptFunc vonnet-emu-comm LIBRARY DESTINATION ${VONNET_INSTALL_LIBRARYDIR})

file(GLOB vonnet_language_modules ${PROJECT_SOURCE_DIR}/resources/lang/*.lang)
install(FILES ${vonnet_language_modules} DESTINATION ${VONNET_INSTALL_DATADIR}/lang)
if(VONNET_INSTALL_LANGUAGE)
    set(vonnet_chosen_module ${PROJECT_SOURCE_DIR}/resources/lang/${VONNET_INSTALL_LANGUAGE}.lang)
    if(NOT EXISTS ${vonnet_chosen_module})
        message(FATAL_ERROR "VONNET_INSTALL_LANGUAGE: there is no ${vonnet_chosen_module}")
    endif()
    install(FILES ${vonnet_chosen_module} DESTINATION ${VONNET_INSTALL_DATADIR}
            RENAME vonnet.lang)
endif()

file(GLOB vonnet_samples ${PROJECT_SOURCE_DIR}/samples/*.dat)
install(FILES ${vonnet_samples} ${PROJECT_SOURCE_DIR}/samples/README.md
        DESTINATION ${VONNET_INSTALL_DATADIR}/samples)

# The desktop entry and icons belong to the desktop program.
if(TARGET vonnet)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/vonnet.desktop
            DESTINATION share/applications)
    foreach(size 48 128 256)
        set(icon ${PROJECT_SOURCE_DIR}/resources/icons/vonnet-${size}.png)
        if(EXISTS ${icon})
            install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps
                    RENAME vonnet.png)
        endif()
    endforeach()
endif()

# Manual pages, compressed as Debian ships them when gzip is there (-n: no name or time
# stamp inside, so that two builds give the same bytes).
find_program(VONNET_GZIP gzip)
set(vonnet_man_pages)
set(vonnet_man_sources vonnet-cli.1 vonnet-emu.1)
if(TARGET vonnet)
    list(PREPEND vonnet_man_sources vonnet.1)
endif()
foreach(page ${vonnet_man_sources})
    set(source ${PROJECT_SOURCE_DIR}/docs/man/${page})
    if(VONNET_GZIP)
        set(compressed ${PROJECT_BINARY_DIR}/man/${page}.gz)
        add_custom_command(OUTPUT ${compressed}
            COMMAND ${CMAKE_COMMAND} -E copy ${source} ${PROJECT_BINARY_DIR}/man/${page}
            COMMAND ${VONNET_GZIP} -9 -n -f ${PROJECT_BINARY_DIR}/man/${page}
            DEPENDS ${source}
            COMMENT "Compressing the manual page ${page}"
            VERBATIM)
        list(APPEND vonnet_man_pages ${compressed})
    else()
        list(APPEND vonnet_man_pages ${source})
    endif()
endforeach()
if(VONNET_GZIP)
    add_custom_target(vonnet_man_pages ALL DEPENDS ${vonnet_man_pages})
endif()
install(FILES ${vonnet_man_pages} DESTINATION ${VONNET_INSTALL_MANDIR})

install(FILES
    ${PROJECT_SOURCE_DIR}/README.md
    ${PROJECT_SOURCE_DIR}/docs/install.md
    ${PROJECT_SOURCE_DIR}/docs/cli-json.md
    ${PROJECT_SOURCE_DIR}/docs/emulator.md
    DESTINATION ${VONNET_INSTALL_DOCDIR})

foreach(program ${vonnet_programs})
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/bash-completion/${program}
            DESTINATION ${VONNET_INSTALL_COMPLETIONDIR})
endforeach()
