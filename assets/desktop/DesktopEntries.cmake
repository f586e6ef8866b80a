# The three programs' desktop entries, written from the templates beside this file for programs
# that live in one program folder. Used by cmake --install (cmake/Install.cmake) and by the tests.
#
# write_desktop_entries(<out folder> <program folder>): writes tunedeck.desktop, bricksolo.desktop
# and brickduel.desktop into <out folder>, each running <program folder>/<program> in that folder
# (the programs take their font, games, demo tunes and saved games from the current folder).
#
# As a script: cmake -DOUT_DIR=<out> -DPROGRAM_DIR=<folder> -P DesktopEntries.cmake

cmake_policy(VERSION 3.25)
set(DESKTOP_TEMPLATE_DIR ${CMAKE_CURRENT_LIST_DIR})

# The Exec key's program: quoted when the desktop-entry rules reserve one of its characters,
# with \ " ` $ escaped inside the quotes; then, as the key is a string value, every backslash
# is doubled, and a literal % is written twice.
function(desktop_exec_program path out)
  set(value "${path}")
  if(value MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`=%]")
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "`" "\\`" value "${value}")
    string(REPLACE "$" "\\$" value "${value}")
    set(value "\"${value}\"")
  endif()
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "%" "%%" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# A plain string value: backslash, line end, tab and carriage return escaped, and a leading blank
# written as \s so it is not taken for space around the "=".
function(desktop_string_value text out)
  string(REPLACE "\\" "\\\\" value "${text}")
  string(REPLACE "\n" "\\n" value "${value}")
  string(REPLACE "\t" "\\t" value "${value}")
  string(REPLACE "\r" "\\r" value "${value}")
  string(REGEX REPLACE "^ " "\\\\s" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(write_desktop_entries out_dir program_dir)
  file(MAKE_DIRECTORY "${out_dir}")
  desktop_string_value("${program_dir}" folder)
  foreach(program tunedeck bricksolo brickduel)
    desktop_exec_program("${program_dir}/${program}" exec)
    file(READ "${DESKTOP_TEMPLATE_DIR}/${program}.desktop.in" text)
    # Bracket arguments: the placeholders are text, never variable references.
    string(REPLACE [[@EXEC@]] "${exec}" text "${text}")
    string(REPLACE [[@PROGRAM_DIR@]] "${folder}" text "${text}")
    file(WRITE "${out_dir}/${program}.desktop" "${text}")
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  write_desktop_entries("${OUT_DIR}" "${PROGRAM_DIR}")
endif()
