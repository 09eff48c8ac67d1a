# Writes and installs the desktop entry at install time, when the program's
# final path is known. Set by the caller: DISHPOINT_PROGRAM_DIR,
# DISHPOINT_DESKTOP_TEMPLATE, DISHPOINT_DESKTOP_FILE.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
get_filename_component(program "${prefix}/${DISHPOINT_PROGRAM_DIR}/dishpoint" ABSOLUTE)

# Exec is a quoted command line: \ " ` $ are escaped inside the quotes, %
# is doubled, and the desktop file's own string rules double backslashes.
string(REGEX REPLACE "([\\\"`$])" "\\\\\\1" quoted "${program}")
string(REPLACE "%" "%%" quoted "${quoted}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
set(DISHPOINT_DESKTOP_EXEC "\"${quoted}\"")
set(DISHPOINT_DESKTOP_ICON "${prefix}/share/icons/hicolor/scalable/apps/dishpoint.svg")

configure_file("${DISHPOINT_DESKTOP_TEMPLATE}" "${DISHPOINT_DESKTOP_FILE}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     FILES "${DISHPOINT_DESKTOP_FILE}")
