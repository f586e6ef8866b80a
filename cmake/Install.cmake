# What `cmake --install build --prefix ~/.local` (or /usr/local) lays out:
#   lib/tunedeck/                              the program folder, as build/dist/ holds it
#   bin/tunedeck, bin/bricksolo, bin/brickduel links to the programs in it
#   share/applications/<program>.desktop       the three programs' menu entries
#   share/icons/hicolor/<size>/apps/           their icons, scalable and 16 to 256 px (and "@2" at 2x)
#   share/metainfo/                            the player's AppStream metadata
# The programs take their font, games and demo tunes from the current folder, so the menu entries
# start them in the program folder. The marker file "installed" in it makes the programs keep each
# user's files (playlist, skin.ini, game.ini, saved games) in that user's XDG folders, seeded from
# the copies the folder ships; build/dist/ has no marker and stays portable.
set(SUITE_PROGRAM_INSTALL_DIR lib/tunedeck)
set(SUITE_PROGRAMS tunedeck bricksolo brickduel)

install(DIRECTORY ${SUITE_DIST_DIR}/ DESTINATION ${SUITE_PROGRAM_INSTALL_DIR} USE_SOURCE_PERMISSIONS)
set(suite_installed_marker ${CMAKE_BINARY_DIR}/install-marker/installed)
file(CONFIGURE OUTPUT ${suite_installed_marker} @ONLY CONTENT [[
An installed copy: each user's playlist and saved games live in $XDG_DATA_HOME/tunedeck/,
skin.ini and game.ini in $XDG_CONFIG_HOME/tunedeck/ (by default ~/.local/share and ~/.config).
]])
install(FILES ${suite_installed_marker} DESTINATION ${SUITE_PROGRAM_INSTALL_DIR})

# Relative links, installed as links: a staged install (DESTDIR) or a moved prefix keeps them right.
set(suite_link_dir ${CMAKE_BINARY_DIR}/install-links)
file(MAKE_DIRECTORY ${suite_link_dir})
set(suite_links)
foreach(program IN LISTS SUITE_PROGRAMS)
  file(CREATE_LINK ../${SUITE_PROGRAM_INSTALL_DIR}/${program} ${suite_link_dir}/${program} SYMBOLIC)
  list(APPEND suite_links ${suite_link_dir}/${program})
endforeach()
install(FILES ${suite_links} DESTINATION bin)

# The entries name the installed programs by their full paths, known only when installing.
set(suite_entry_dir ${CMAKE_BINARY_DIR}/install-desktop-entries)
install(CODE "
  include(\"${PROJECT_SOURCE_DIR}/assets/desktop/DesktopEntries.cmake\")
  get_filename_component(suite_prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
  write_desktop_entries(\"${suite_entry_dir}\" \"\${suite_prefix}/${SUITE_PROGRAM_INSTALL_DIR}\")
")
set(suite_entries)
foreach(program IN LISTS SUITE_PROGRAMS)
  list(APPEND suite_entries ${suite_entry_dir}/${program}.desktop)
endforeach()
install(FILES ${suite_entries} DESTINATION share/applications)

install(DIRECTORY ${PROJECT_BINARY_DIR}/assets/icons/hicolor DESTINATION share/icons)
install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/io.github.tunedeck.tunedeck.metainfo.xml
  DESTINATION share/metainfo)
