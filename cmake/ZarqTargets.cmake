# Shared helpers for the project's targets.

# Drops from a source list the files of nested folders that are targets of
# their own (a folder with its own CMakeLists.txt, such as engine/script).
function(zarq_drop_nested_targets out_var base)
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS "${base}/*/CMakeLists.txt")
  set(kept ${${out_var}})
  foreach(lists IN LISTS nested)
    get_filename_component(dir "${lists}" DIRECTORY)
    foreach(f IN LISTS ${out_var})
      get_filename_component(nf "${f}" ABSOLUTE)
      string(FIND "${nf}" "${dir}/" pos)
      if(pos EQUAL 0)
        list(REMOVE_ITEM kept "${f}")
      endif()
    endforeach()
  endforeach()
  set(${out_var} ${kept} PARENT_SCOPE)
endfunction()

# zarq_library(NAME <target> [DIRS <dir>...] LINKS <libs>...)
# One library per folder; sources are every .cpp/.h below the folder (or the
# listed sub-folders), so parallel work on separate files never touches this file.
function(zarq_library)
  cmake_parse_arguments(ZL "" "NAME" "DIRS;LINKS" ${ARGN})
  if(NOT ZL_DIRS)
    set(ZL_DIRS ".")
  endif()
  set(srcs "")
  foreach(d IN LISTS ZL_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp"
      "${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.h"
      "${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.qrc")
    list(APPEND srcs ${found})
  endforeach()
  zarq_drop_nested_targets(srcs "${CMAKE_CURRENT_SOURCE_DIR}")
  add_library(${ZL_NAME} STATIC ${srcs})
  target_include_directories(${ZL_NAME} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${ZL_NAME} PUBLIC ${ZL_LINKS})
  zarq_warnings(${ZL_NAME})
endfunction()

function(zarq_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  endif()
endfunction()

# zarq_test(NAME <target> DIRS <dir>... LINKS <libs>...)
# One GoogleTest executable per library, each test registered with CTest.
function(zarq_test)
  cmake_parse_arguments(ZT "" "NAME" "DIRS;LINKS" ${ARGN})
  set(srcs "")
  foreach(d IN LISTS ZT_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp"
      "${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.h")
    list(APPEND srcs ${found})
  endforeach()
  zarq_drop_nested_targets(srcs "${CMAKE_CURRENT_SOURCE_DIR}")
  add_executable(${ZT_NAME} ${srcs})
  target_link_libraries(${ZT_NAME} PRIVATE ${ZT_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  zarq_warnings(${ZT_NAME})
  gtest_discover_tests(${ZT_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=UTC")
endfunction()
