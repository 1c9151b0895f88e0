# tavro_add_test(NAME
#                SOURCES file...            the test's sources
#                [LIBS lib...]              what it links (in this order)
#                [PROGRAMS DEFINE=target...] programs it runs: DEFINE is the
#                                           compile definition of its path
#                [DEFINES def...]           more compile definitions
#                [TIMEOUT seconds]
#                [PREFIX text]              test name prefix
#                [EDITION_DEPENDENT])       also run in the edition 100 and
#                                           500 builds (label "edition")
#
# The one way to add a test executable: GoogleTest, the harness of
# tests/support/ (INIT_PATH, TDBTOOL_PATH, RECORDER_PATH, TAVRO_FONT_DIR,
# and the tools and fonts built first), run headless. After LIBS come the
# screen toolkit, the shell and the empty hook fillers of tests/support/,
# so that every hook the test neither fills itself nor gets from a
# program's fillers (a <prog>_hooks library in LIBS) is filled empty.
function(tavro_add_test name)
  cmake_parse_arguments(T "EDITION_DEPENDENT" "TIMEOUT;PREFIX" "SOURCES;LIBS;PROGRAMS;DEFINES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} ${T_LIBS} tavro_screen tavro_shell tavro_test_hooks tdbtool_record_text
    GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_compile_definitions(${name} PRIVATE
    TAVRO_FONT_DIR="${CMAKE_BINARY_DIR}/fonts"
    INIT_PATH="$<TARGET_FILE:tavro-init>"
    TDBTOOL_PATH="$<TARGET_FILE:tdbtool>"
    RECORDER_PATH="$<TARGET_FILE:tavro_argv_recorder>"
    ${T_DEFINES})
  add_dependencies(${name} tavro-init tdbtool tavro_argv_recorder)
  if(TARGET fonts)
    add_dependencies(${name} fonts)
  endif()
  foreach(entry ${T_PROGRAMS})
    string(REPLACE "=" ";" parts ${entry})
    list(GET parts 0 define)
    list(GET parts 1 program)
    target_compile_definitions(${name} PRIVATE ${define}="$<TARGET_FILE:${program}>")
    add_dependencies(${name} ${program})
  endforeach()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set(label program)
  if(T_EDITION_DEPENDENT)
    set(label edition)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${T_PREFIX}"
    PROPERTIES ENVIRONMENT TAVRO_VIDEO=headless TIMEOUT ${T_TIMEOUT} LABELS ${label})
endfunction()
