# Links in bin/ to the programs of a folder below the prefix, made at
# install time: lib/dishpoint under ~/.local or /usr/local puts dishpoint,
# dishpoint-cli and dishpoint-lngtemplate on the PATH. The links are
# relative, so a staged install (DESTDIR) holds them as they will lie. The
# programs find their folder through the link (the kernel's path of the
# running file). A program folder that is the prefix itself, or bin/, needs
# none. Set by the caller: DISHPOINT_PROGRAM_DIR.
file(RELATIVE_PATH folder "${CMAKE_INSTALL_PREFIX}" "${CMAKE_INSTALL_PREFIX}/${DISHPOINT_PROGRAM_DIR}")
if(folder STREQUAL "" OR folder STREQUAL "bin" OR folder MATCHES "^\\.\\.(/|$)")
    return()
endif()
file(RELATIVE_PATH target "${CMAKE_INSTALL_PREFIX}/bin" "${CMAKE_INSTALL_PREFIX}/${folder}")
set(bin "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
file(MAKE_DIRECTORY "${bin}")
foreach(program dishpoint dishpoint-cli dishpoint-lngtemplate)
    message(STATUS "Installing: ${bin}/${program} -> ${target}/${program}")
    file(CREATE_LINK "${target}/${program}" "${bin}/${program}" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/bin/${program}")
endforeach()
