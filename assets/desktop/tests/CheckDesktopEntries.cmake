# The menu entries as written for a program folder whose path needs every kind of quoting, started
# the way a desktop starts them (gio, when present), and the player's AppStream metainfo.
# cmake -DSOURCE_DIR= -DWORK_DIR= -DDESKTOP_FILE_VALIDATE= -DAPPSTREAMCLI= [-DGIO=] -P CheckDesktopEntries.cmake
cmake_policy(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/Expect.cmake")
include("${SOURCE_DIR}/DesktopEntries.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
# A blank, a quote, a dollar and a backslash.
set(program_dir "${WORK_DIR}/tune deck/it's $HOME\\x/lib/tunedeck")
write_desktop_entries("${WORK_DIR}/applications" "${program_dir}")
expect_program_entries("${WORK_DIR}/applications" "${program_dir}")

if(GIO)
  # Stand-in programs that write down where they run and what they were given.
  # mkdir, as CMake's own would take the backslash for a separator.
  execute_process(COMMAND mkdir -p "${program_dir}")
  foreach(program tunedeck bricksolo brickduel)
    set(log "${WORK_DIR}/${program}.log")
    file(WRITE "${program_dir}/${program}"
      "#!/bin/sh\n{ pwd; printf '%s\\n' \"$0\" \"$@\"; } > '${log}.part' && mv '${log}.part' '${log}'\n")
    file(CHMOD "${program_dir}/${program}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set(arguments)
    if(program STREQUAL "tunedeck")
      set(arguments "${WORK_DIR}/Tide Clock.wma")
    endif()
    execute_process(COMMAND ${GIO} launch "${WORK_DIR}/applications/${program}.desktop" ${arguments}
      RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(SEND_ERROR "gio cannot start ${program}: ${err}")
      continue()
    endif()
    foreach(attempt RANGE 100)
      if(EXISTS "${log}")
        break()
      endif()
      execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.1)
    endforeach()
    expect_file("${log}")
    if(EXISTS "${log}")
      file(STRINGS "${log}" seen)
      set(expected "${program_dir}" "${program_dir}/${program}" ${arguments})
      if(NOT seen STREQUAL expected)
        message(SEND_ERROR "${program} started as\n  ${seen}\nnot\n  ${expected}")
      endif()
    endif()
  endforeach()
endif()

set(metainfo "${SOURCE_DIR}/io.github.tunedeck.tunedeck.metainfo.xml")
expect_valid(${APPSTREAMCLI} "${metainfo}" validate --no-net)
file(READ "${metainfo}" text)
if(NOT text MATCHES "<id>io.github.tunedeck.tunedeck</id>")
  message(SEND_ERROR "the metainfo's id is not its file's name")
endif()
if(NOT text MATCHES "<launchable type=\"desktop-id\">tunedeck.desktop</launchable>")
  message(SEND_ERROR "the metainfo does not launch the player's entry")
endif()
