# compile_chm(<target> PROJECT <dir with a .hhp> HHP <name.hhp> OUTPUT <file.chm>): compiles the
# help project with chmcmd (Free Pascal's CHM compiler, Debian package fp-utils) in a copy of the
# project folder (chmcmd writes beside the project file), so the sources stay clean, and copies
# the result to OUTPUT.
find_program(CHMCMD_EXECUTABLE chmcmd REQUIRED)
function(compile_chm target)
  cmake_parse_arguments(ARG "" "PROJECT;HHP;OUTPUT" "" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_PROJECT}/*)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${target}-project)
  file(STRINGS ${ARG_PROJECT}/${ARG_HHP} compiled REGEX "^Compiled file=")
  string(REPLACE "Compiled file=" "" compiled "${compiled}")
  file(MAKE_DIRECTORY ${work})
  add_custom_command(OUTPUT ${ARG_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${ARG_PROJECT} ${work}
    COMMAND ${CHMCMD_EXECUTABLE} --no-html-scan --verbosity 0 ${ARG_HHP}
    COMMAND ${CMAKE_COMMAND} -E copy ${work}/${compiled} ${ARG_OUTPUT}
    WORKING_DIRECTORY ${work}
    DEPENDS ${sources}
    COMMENT "Compiling ${ARG_OUTPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${ARG_OUTPUT})
endfunction()
