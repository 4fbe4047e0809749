# Shared build rules: our own code builds with every usual warning, and in
# our own test builds (scripts/build sets TRAKON_WERROR) a warning is an
# error. A packager's or a user's build must not stop on a warning a newer or
# older compiler gives where ours does not. Generated Qt code (moc) is
# compiled as part of the same targets, which stays clean.
function(trakon_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${TRAKON_WERROR}>:-Werror>)
endfunction()

# All .cpp files of a folder, picked up again when files are added.
function(trakon_sources out_var)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out_var} ${files} PARENT_SCOPE)
endfunction()

# One test executable for one folder of tests, linked with the given libraries.
function(trakon_test_folder name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  trakon_warnings(${name})
  # The shared test headers (support/) are included by their bare names.
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/support)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TRAKON_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
    TRAKON_BIN_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TRAKON_AUDIO=silent"
    DISCOVERY_TIMEOUT 60)
endfunction()

# A manual page installed compressed, as Debian keeps them: gzip -9n gives
# the same bytes on every build (no name, no time stamp inside).
find_program(GZIP gzip REQUIRED)
function(trakon_manual_page page)
  get_filename_component(name ${page} NAME)
  set(packed ${CMAKE_BINARY_DIR}/man/${name}.gz)
  add_custom_command(OUTPUT ${packed}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                     COMMAND ${GZIP} -9n -c ${page} > ${packed}
                     DEPENDS ${page}
                     VERBATIM)
  string(MAKE_C_IDENTIFIER ${name} target)
  add_custom_target(man_${target} ALL DEPENDS ${packed})
  install(FILES ${packed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
