# Small checks for the script tests: each failure is reported and the script goes on, ending
# with a non-zero exit.
cmake_policy(VERSION 3.25)

function(expect_file path)
  if(NOT EXISTS "${path}")
    message(SEND_ERROR "missing: ${path}")
  endif()
endfunction()

function(expect_line file line)
  file(STRINGS "${file}" lines)
  if(NOT line IN_LIST lines)
    message(SEND_ERROR "${file} lacks the line\n  ${line}")
  endif()
endfunction()

# Runs a validator on a file; any complaint, warnings included, is a failure.
function(expect_valid tool file)
  execute_process(COMMAND ${tool} ${ARGN} "${file}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(STRIP "${out}${err}" said)
  if(NOT rc EQUAL 0 OR said MATCHES "(error|warning|W: |E: )")
    message(SEND_ERROR "${tool} rejects ${file} (exit ${rc}):\n${said}")
  endif()
endfunction()

# Entries whose categories put each program in its menu.
function(expect_program_entries folder program_dir)
  set(categories_tunedeck "AudioVideo;Audio;Player;")
  set(categories_bricksolo "Game;BlocksGame;")
  set(categories_brickduel "Game;ArcadeGame;")
  string(REPLACE "\\" "\\\\" path_value "${program_dir}")
  foreach(program tunedeck bricksolo brickduel)
    set(entry "${folder}/${program}.desktop")
    expect_file("${entry}")
    if(EXISTS "${entry}")
      expect_valid(${DESKTOP_FILE_VALIDATE} "${entry}")
      expect_line("${entry}" "Icon=${program}")
      expect_line("${entry}" "Categories=${categories_${program}}")
      expect_line("${entry}" "Path=${path_value}")
    endif()
  endforeach()
endfunction()
