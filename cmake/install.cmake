# cmake --install puts a self-contained program folder together: the
# program keeps every file it uses beside itself (dishpoint.db5,
# dishpoint.ini, *.lng, help.pdf), so that folder is the installation.
#   cmake --install build --prefix ~/Dishpoint
# DISHPOINT_PROGRAM_DIR places the folder below the prefix instead, e.g.
# lib/dishpoint with the prefix ~/.local, where desktops find the menu entry.
# When that folder lies below the prefix, bin/ gets links to the programs,
# so that they are on the PATH (~/.local/bin, /usr/local/bin).
set(DISHPOINT_PROGRAM_DIR "." CACHE STRING
    "Program folder relative to the install prefix (holds the editor and its files)")
# The folder is read again when installing, so one build goes into either
# layout:
#   cmake -DDISHPOINT_PROGRAM_DIR=lib/dishpoint -DCMAKE_INSTALL_PREFIX=~/.local \
#       -P build/cmake_install.cmake
install(CODE "
    if(NOT DEFINED DISHPOINT_PROGRAM_DIR)
        set(DISHPOINT_PROGRAM_DIR \"${DISHPOINT_PROGRAM_DIR}\")
    endif()
")
set(program_dir "\${DISHPOINT_PROGRAM_DIR}")

# The programs find a Qt outside the system's library folders (Debian's Qt
# is inside them and needs nothing).
set_target_properties(dishpoint dishpoint-cli dishpoint-lngtemplate PROPERTIES
    INSTALL_RPATH_USE_LINK_PATH TRUE)

# The template tool too: translators start a new language with it.
install(TARGETS dishpoint dishpoint-cli dishpoint-lngtemplate
    RUNTIME DESTINATION ${program_dir}
    BUNDLE DESTINATION ${program_dir})
if(TARGET dishpoint-help)
    install(FILES ${DISHPOINT_HELP_PDF} DESTINATION ${program_dir})
endif()
# Under its own name, so that installing never replaces a user's working
# database "dishpoint.db5".
install(FILES ${DISHPOINT_SAMPLE_DB} DESTINATION ${program_dir})

# The translations are copied beside the built program; whatever lies there
# at install time is installed.
install(CODE "
    file(GLOB _dishpoint_lng \"$<TARGET_FILE_DIR:dishpoint>/*.lng\")
    if(_dishpoint_lng)
        file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/\${DISHPOINT_PROGRAM_DIR}\"
             TYPE FILE FILES \${_dishpoint_lng})
    endif()
")

# Desktop entry and icon. Exec names the installed program, known only at
# install time (--prefix), so the entry is written then.
if(UNIX AND NOT APPLE)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/dishpoint.svg
        DESTINATION share/icons/hicolor/scalable/apps)
    install(CODE "
        set(DISHPOINT_DESKTOP_TEMPLATE \"${PROJECT_SOURCE_DIR}/resources/dishpoint.desktop.in\")
        set(DISHPOINT_DESKTOP_FILE \"${PROJECT_BINARY_DIR}/dishpoint.desktop\")
        include(\"${PROJECT_SOURCE_DIR}/cmake/desktopentry.cmake\")
    ")
    install(CODE "include(\"${PROJECT_SOURCE_DIR}/cmake/pathlinks.cmake\")")
    # The file types the entry opens (MimeType, Exec %f), so that file
    # managers offer it for .db5 and .lgd files.
    install(FILES ${PROJECT_SOURCE_DIR}/resources/dishpoint-mime.xml
        DESTINATION share/mime/packages RENAME dishpoint.xml)
    # Desktops read the types and entries from caches. A staged install
    # (DESTDIR) leaves them to the package's own triggers.
    install(CODE "
        if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
            find_program(_dishpoint_update_mime update-mime-database)
            if(_dishpoint_update_mime)
                execute_process(COMMAND \"\${_dishpoint_update_mime}\"
                    \"\${CMAKE_INSTALL_PREFIX}/share/mime\")
            endif()
            find_program(_dishpoint_update_desktop update-desktop-database)
            if(_dishpoint_update_desktop)
                execute_process(COMMAND \"\${_dishpoint_update_desktop}\"
                    \"\${CMAKE_INSTALL_PREFIX}/share/applications\")
            endif()
        endif()
    ")
endif()

# The help test looks at the built help.pdf.
if(TARGET test_mainwindow_help AND TARGET dishpoint-help)
    add_dependencies(test_mainwindow_help dishpoint-help)
endif()
# The install test installs the build: everything must be there first.
if(TARGET test_cli_install)
    add_dependencies(test_cli_install dishpoint dishpoint-cli dishpoint-lngtemplate
        dishpoint-sample)
    if(TARGET dishpoint-help)
        add_dependencies(test_cli_install dishpoint-help)
    endif()
endif()
