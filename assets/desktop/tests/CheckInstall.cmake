# `cmake --install` into a scratch prefix (with a blank in it), and once more staged with DESTDIR:
# the program folder under lib/tunedeck, links in bin, entries, icons and metainfo in share, and
# nothing else.
# cmake -DBUILD_DIR= -DWORK_DIR= -DDESKTOP_FILE_VALIDATE= -DAPPSTREAMCLI= -P CheckInstall.cmake
cmake_policy(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/Expect.cmake")

set(programs tunedeck bricksolo brickduel)
set(sizes 16 22 24 32 48 64 128 256)

function(install_to prefix)
  execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (exit ${rc}):\n${out}${err}")
  endif()
endfunction()

# root: where the files are; prefix: where they will be run from.
function(expect_layout root prefix)
  file(GLOB top RELATIVE "${root}" "${root}/*")
  list(SORT top)
  if(NOT top STREQUAL "bin;lib;share")
    message(SEND_ERROR "the prefix holds ${top}, not bin, lib and share alone")
  endif()
  set(program_dir "${root}/lib/tunedeck")
  foreach(file ${programs} qavrinpath.txt qavrinname.txt)
    expect_file("${program_dir}/${file}")
  endforeach()
  foreach(program IN LISTS programs)
    set(link "${root}/bin/${program}")
    if(NOT IS_SYMLINK "${link}")
      message(SEND_ERROR "${link} is not a link")
      continue()
    endif()
    file(READ_SYMLINK "${link}" target)
    if(NOT target STREQUAL "../lib/tunedeck/${program}")
      message(SEND_ERROR "${link} points to ${target}")
    endif()
    expect_file("${link}") # the link resolves
    expect_file("${root}/share/icons/hicolor/scalable/apps/${program}.svg")
    foreach(size IN LISTS sizes)
      expect_file("${root}/share/icons/hicolor/${size}x${size}/apps/${program}.png")
    endforeach()
  endforeach()
  expect_program_entries("${root}/share/applications" "${prefix}/lib/tunedeck")
  set(metainfo "${root}/share/metainfo/io.github.tunedeck.tunedeck.metainfo.xml")
  expect_file("${metainfo}")
  if(EXISTS "${metainfo}")
    expect_valid(${APPSTREAMCLI} "${metainfo}" validate --no-net)
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/pre fix")
install_to("${prefix}")
expect_layout("${prefix}" "${prefix}")
expect_line("${prefix}/share/applications/tunedeck.desktop" "Exec=\"${prefix}/lib/tunedeck/tunedeck\" %f")
# The manifest lists the links and entries too, so they can be removed again.
file(STRINGS "${BUILD_DIR}/install_manifest.txt" manifest)
foreach(file bin/tunedeck share/applications/tunedeck.desktop share/icons/hicolor/48x48/apps/bricksolo.png)
  if(NOT "${prefix}/${file}" IN_LIST manifest)
    message(SEND_ERROR "install_manifest.txt lacks ${file}")
  endif()
endforeach()

# Staged: the files land under DESTDIR, the entries name the final place.
set(ENV{DESTDIR} "${WORK_DIR}/stage")
install_to("/opt/tunedeck-test")
unset(ENV{DESTDIR})
expect_layout("${WORK_DIR}/stage/opt/tunedeck-test" "/opt/tunedeck-test")
expect_line("${WORK_DIR}/stage/opt/tunedeck-test/share/applications/bricksolo.desktop"
  "Exec=/opt/tunedeck-test/lib/tunedeck/bricksolo")

# The installed player starts from its link and runs, with a home of its own: it registers itself
# from where it was installed and is still running when stopped.
set(home "${WORK_DIR}/home")
file(MAKE_DIRECTORY "${home}/runtime")
file(CHMOD "${home}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env HOME=${home} XDG_DATA_HOME=${home}/data XDG_CONFIG_HOME=${home}/config
          XDG_RUNTIME_DIR=${home}/runtime SUITE_REGISTRY_FILE=${home}/registry.reg
          DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/tunedeck-install-test
          QT_QPA_PLATFORM=offscreen SUITE_AUDIO_SINK=silent "${prefix}/bin/tunedeck"
  TIMEOUT 10 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc MATCHES "timeout")
  message(SEND_ERROR "the installed player ended by itself (${rc}):\n${out}${err}")
endif()
set(own_entry "${home}/data/applications/tunedeck.desktop")
expect_file("${own_entry}")
if(EXISTS "${own_entry}")
  expect_line("${own_entry}" "Exec=\"${prefix}/lib/tunedeck/tunedeck\" %f")
  expect_line("${own_entry}" "Icon=tunedeck")
  expect_valid(${DESKTOP_FILE_VALIDATE} "${own_entry}")
endif()
expect_file("${home}/data/icons/hicolor/scalable/apps/tunedeck.svg")
