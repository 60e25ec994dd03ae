# Shared helpers for the project's targets.

# Unity builds: each target compiles its sources in batches of
# ZARQ_UNITY_BATCH_SIZE .cpp files per translation unit, so file-local names
# (anonymous namespace, static) must not clash within a target. Rename a
# clashing helper after its unit; where a file truly cannot share a unit, list
# it by name in its folder's CMakeLists.txt:
#   zarq_library(NAME zarq_x LINKS ... NO_UNITY Odd.cpp)
#   zarq_test(NAME zarq_x_tests DIRS . LINKS ... NO_UNITY sub/OddTest.cpp)
# (paths relative to that folder). Batches change as files come and go, so a
# clash can appear in a file nobody touched: -DZARQ_UNITY_BATCH_SIZE=0 puts a
# whole target in one unit and shows every clash at once;
# -DZARQ_UNITY_BUILD=OFF builds file by file.
option(ZARQ_UNITY_BUILD "Compile each target's sources in batches (unity build)" ON)
set(ZARQ_UNITY_BATCH_SIZE 8 CACHE STRING "Source files per unity translation unit")

# Precompiled headers: a few donor targets compile the heavy headers once per
# Qt level (Core, Gui, Widgets; and the same with GoogleTest for the test
# executables) and every target of that level reuses the donor's header, which
# needs the same compile flags: the level comes from the Qt modules a target
# reaches through its links. -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON turns it off.
set(ZARQ_PCH_CORE
  <algorithm> <array> <cmath> <cstdint> <functional> <limits> <map> <memory>
  <mutex> <optional> <set> <string> <utility> <vector>
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
  <QLocale> <QObject> <QRegularExpression> <QSet> <QString> <QStringList>
  <QVariant>)
set(ZARQ_PCH_GUI <QColor> <QFont> <QImage> <QPainter> <QPixmap>)
set(ZARQ_PCH_WIDGETS
  <QAbstractItemView> <QBoxLayout> <QCheckBox> <QComboBox> <QDialog>
  <QDialogButtonBox> <QGridLayout> <QGroupBox> <QHeaderView> <QLabel>
  <QLineEdit> <QMainWindow> <QMenu> <QMessageBox> <QPushButton> <QSpinBox>
  <QTableView> <QTableWidget> <QTreeView> <QWidget>)
set(ZARQ_PCH_TEST <gtest/gtest.h> <gmock/gmock.h> <QTemporaryDir>)

# Sets out_var to the highest Qt level (core, gui, widgets) that target reaches
# through the targets it links to; empty when it reaches no Qt module.
function(zarq_qt_level out_var target)
  set(level "")
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(aliased ${t} ALIASED_TARGET)
    if(aliased)
      list(APPEND todo ${aliased})
      continue()
    endif()
    if(t MATCHES "^Qt6?::Widgets$")
      set(level widgets)
    elseif(t MATCHES "^Qt6?::Gui$" AND NOT level STREQUAL "widgets")
      set(level gui)
    elseif(t MATCHES "^Qt6?::Core$" AND NOT level)
      set(level core)
    endif()
    get_target_property(links ${t} INTERFACE_LINK_LIBRARIES)
    if(t STREQUAL target)
      get_target_property(own ${t} LINK_LIBRARIES)
      if(own)
        list(APPEND links ${own})
      endif()
    endif()
    foreach(l IN LISTS links)
      # Private links of a static library carry no usage requirements.
      if(l AND NOT l MATCHES "^\\$<LINK_ONLY:")
        list(APPEND todo ${l})
      endif()
    endforeach()
  endwhile()
  set(${out_var} ${level} PARENT_SCOPE)
endfunction()

# Creates, once, the target that compiles the shared header of one level, of
# the same kind as the targets that reuse it (a static library for libraries,
# an executable for test executables) so that CMake gives both the same flags.
function(zarq_pch_donor name level test)
  if(TARGET ${name})
    return()
  endif()
  set(stub "${PROJECT_BINARY_DIR}/pch/${name}.cpp")
  set(headers ${ZARQ_PCH_CORE})
  set(links Qt6::Core)
  if(level STREQUAL "gui" OR level STREQUAL "widgets")
    list(APPEND headers ${ZARQ_PCH_GUI})
    set(links Qt6::Gui)
  endif()
  if(level STREQUAL "widgets")
    list(APPEND headers ${ZARQ_PCH_WIDGETS})
    set(links Qt6::Widgets)
  endif()
  if(test)
    list(APPEND headers ${ZARQ_PCH_TEST})
    file(CONFIGURE OUTPUT "${stub}" CONTENT "int main() { return 0; }\n")
    add_executable(${name} EXCLUDE_FROM_ALL "${stub}")
    target_link_libraries(${name} PRIVATE ${links} GTest::gtest GTest::gmock)
  else()
    file(CONFIGURE OUTPUT "${stub}" CONTENT "void zarq_${name}_stub() {}\n")
    add_library(${name} STATIC EXCLUDE_FROM_ALL "${stub}")
    target_link_libraries(${name} PRIVATE ${links})
  endif()
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  zarq_warnings(${name})
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# Gives every library and test executable its unity batches and its shared
# precompiled header; called once at the end of the top-level CMakeLists.txt,
# when every target has all its links.
function(zarq_finish_targets)
  get_property(targets GLOBAL PROPERTY ZARQ_TARGETS)
  foreach(t IN LISTS targets)
    if(ZARQ_UNITY_BUILD)
      set_target_properties(${t} PROPERTIES
        UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZARQ_UNITY_BATCH_SIZE})
    endif()
    # A target that lists its own headers keeps them.
    get_target_property(own ${t} PRECOMPILE_HEADERS)
    if(CMAKE_DISABLE_PRECOMPILE_HEADERS OR own)
      continue()
    endif()
    get_target_property(kind ${t} TYPE)
    zarq_qt_level(level ${t})
    if(NOT level)
      continue()
    endif()
    if(kind STREQUAL "EXECUTABLE")
      set(donor zarq_pch_test_${level})
      zarq_pch_donor(${donor} ${level} TRUE)
    else()
      set(donor zarq_pch_${level})
      zarq_pch_donor(${donor} ${level} FALSE)
    endif()
    target_precompile_headers(${t} REUSE_FROM ${donor})
  endforeach()
endfunction()

# Marks the listed files (relative to the current folder) as compiled alone.
function(zarq_no_unity target)
  foreach(f IN LISTS ARGN)
    get_filename_component(abs "${f}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(NOT EXISTS "${abs}")
      message(FATAL_ERROR "${target}: NO_UNITY names a missing file ${f}")
    endif()
    set_source_files_properties("${abs}" TARGET_DIRECTORY ${target}
      PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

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

# zarq_library(NAME <target> [DIRS <dir>...] LINKS <libs>... [NO_UNITY <file>...])
# One library per folder; sources are every .cpp/.h below the folder (or the
# listed sub-folders), so parallel work on separate files never touches this file.
function(zarq_library)
  cmake_parse_arguments(ZL "" "NAME" "DIRS;LINKS;NO_UNITY" ${ARGN})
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
  zarq_no_unity(${ZL_NAME} ${ZL_NO_UNITY})
  set_property(GLOBAL APPEND PROPERTY ZARQ_TARGETS ${ZL_NAME})
endfunction()

function(zarq_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  endif()
  if(ZARQ_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # In a unity batch each .cpp is an included file, and GCC takes a class
    # derived from one in an anonymous namespace (a test fixture) for a
    # header's mistake.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# zarq_test(NAME <target> DIRS <dir>... LINKS <libs>... [NO_UNITY <file>...])
# One GoogleTest executable per library, each test registered with CTest
# (when is set by CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE: after the link,
# or, in CI, when ctest starts).
function(zarq_test)
  cmake_parse_arguments(ZT "" "NAME" "DIRS;LINKS;NO_UNITY" ${ARGN})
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
  zarq_no_unity(${ZT_NAME} ${ZT_NO_UNITY})
  set_property(GLOBAL APPEND PROPERTY ZARQ_TARGETS ${ZT_NAME})
  gtest_discover_tests(${ZT_NAME}
    DISCOVERY_TIMEOUT 60
    TEST_LIST ${ZT_NAME}_TESTS)
  zarq_test_environment(${ZT_NAME}_TESTS ${ZARQ_TEST_ENVIRONMENT})
endfunction()

# The environment of every test executable's tests.
set(ZARQ_TEST_ENVIRONMENT QT_QPA_PLATFORM=offscreen TZ=UTC)

# Sets the environment variables (NAME=value ...) of the tests a discovery
# lists in LIST_VAR, and with FIXTURES the CTest fixtures they need. The
# PROPERTIES of gtest_discover_tests would split a list of variables into
# separate properties and keep only the first. A later call for the same list
# replaces an earlier one.
function(zarq_test_environment LIST_VAR)
  cmake_parse_arguments(ZE "" "" "FIXTURES" ${ARGN})
  string(JOIN ";" env ${ZE_UNPARSED_ARGUMENTS})
  set(props "ENVIRONMENT \"${env}\"")
  if(ZE_FIXTURES)
    string(JOIN ";" fixtures ${ZE_FIXTURES})
    string(APPEND props " FIXTURES_REQUIRED \"${fixtures}\"")
  endif()
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${LIST_VAR}_environment.cmake")
  file(WRITE "${script}"
    "foreach(t IN LISTS ${LIST_VAR})\n"
    "  set_tests_properties(\"\${t}\" PROPERTIES ${props})\n"
    "endforeach()\n")
  get_property(included DIRECTORY PROPERTY TEST_INCLUDE_FILES)
  if(NOT script IN_LIST included)
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
  endif()
endfunction()

# The client-database template of a test run (tests/database/template): built
# afresh by the clientdb fixture before the first test that needs it, removed
# after the last, so that no run reads what an earlier one left behind.
set(ZARQ_TEST_CLIENTDB_TEMPLATE "${CMAKE_BINARY_DIR}/test-clientdb/ZARQClientData.FDB")

# zarq_test_client_db(<LIST_VAR> [ENVIRONMENT NAME=value...] [FIXTURES <fixture>...])
# The tests a discovery lists in LIST_VAR use the shared client database
# (tests/database/access/ClientDBFixture.cpp): they need the clientdb fixture,
# and the listed variables and fixtures besides.
function(zarq_test_client_db LIST_VAR)
  cmake_parse_arguments(ZC "" "" "ENVIRONMENT;FIXTURES" ${ARGN})
  zarq_test_environment(${LIST_VAR} ${ZARQ_TEST_ENVIRONMENT}
    ZARQ_TEST_CLIENTDB_TEMPLATE=${ZARQ_TEST_CLIENTDB_TEMPLATE} ${ZC_ENVIRONMENT}
    FIXTURES clientdb ${ZC_FIXTURES})
endfunction()

# zarq_test_on_x_display(NAME <test> TARGET <test executable> FILTER <gtest filter>)
# The tests of TARGET that FILTER picks, once more as one CTest entry on an X
# display of their own (scripts/run-on-x-display.sh), where they drive the X
# server's pointer: there they fail where they would skip, and the entry is
# skipped where xvfb-run or xdotool is missing. They may use the shared
# client database.
function(zarq_test_on_x_display)
  cmake_parse_arguments(ZX "" "NAME;TARGET;FILTER" "" ${ARGN})
  add_test(NAME ${ZX_NAME}
    COMMAND "${PROJECT_SOURCE_DIR}/scripts/run-on-x-display.sh" "$<TARGET_FILE:${ZX_TARGET}>" "--gtest_filter=${ZX_FILTER}")
  set_tests_properties(${ZX_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;TZ=UTC;ZARQ_X_DISPLAY_TEST=1;ZARQ_TEST_CLIENTDB_TEMPLATE=${ZARQ_TEST_CLIENTDB_TEMPLATE}"
    FIXTURES_REQUIRED clientdb
    SKIP_RETURN_CODE 77)
endfunction()
