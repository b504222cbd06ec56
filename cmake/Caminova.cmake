# Helpers shared by every subsystem folder.

add_custom_target(cn_delivered ALL)

# Test binaries run with the offscreen platform and the delivered files.
set(CN_TEST_ENV "QT_QPA_PLATFORM=offscreen;CN_DELIVERED_DIR=${CN_DELIVERED_DIR}")

# cn_deliver([SAME_SCHEMA file copy ...]): turns this folder's schema/*.sql
# into data files and copies its reports/*.rpt and files/* into the delivered
# folder. Each SAME_SCHEMA pair also makes the data file `copy` from the
# schema of data file `file`, for two files of one layout.
function(cn_deliver)
  cmake_parse_arguments(D "" "" "SAME_SCHEMA" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB schemas CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/schema/*.sql)
  file(GLOB reports CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/reports/*.rpt)
  file(GLOB plain CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/files/*)
  # "schema|data file" pairs.
  set(made)
  foreach(s ${schemas})
    get_filename_component(fname ${s} NAME)
    string(REGEX REPLACE "\\.sql$" "" dbname ${fname})
    list(APPEND made "${s}|${dbname}")
  endforeach()
  set(copies ${D_SAME_SCHEMA})
  while(copies)
    list(POP_FRONT copies source copy)
    list(APPEND made "${CMAKE_CURRENT_SOURCE_DIR}/schema/${source}.sql|${copy}")
  endwhile()
  set_property(GLOBAL APPEND PROPERTY CN_SCHEMAS ${made})
  set(outputs)
  foreach(m ${made})
    string(REPLACE "|" ";" m ${m})
    list(GET m 0 s)
    list(GET m 1 dbname)
    set(out ${CN_DELIVERED_DIR}/${dbname})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E rm -f ${out}
      COMMAND mkdata ${s} ${out}
      DEPENDS ${s} mkdata
      COMMENT "Generating ${dbname}" VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  foreach(f ${reports} ${plain})
    get_filename_component(fname ${f} NAME)
    set(out ${CN_DELIVERED_DIR}/${fname})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy ${f} ${out}
      DEPENDS ${f} VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  if(outputs)
    add_custom_target(cn_delivered_${folder} DEPENDS ${outputs})
    add_dependencies(cn_delivered cn_delivered_${folder})
  endif()
endfunction()

# One C++ source made from the delivered schemas (cmake/SchemaSources.cmake,
# `what` indexes or schemas) into `target`, remade when a schema changes.
function(cn_schema_source what out target folder deps list)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DWHAT=${what} -DLIST=${list} -DOUT=${out} -P ${CMAKE_SOURCE_DIR}/cmake/SchemaSources.cmake
    DEPENDS ${deps} ${list} ${CMAKE_SOURCE_DIR}/cmake/SchemaSources.cmake
    COMMENT "Listing the delivered ${what}" VERBATIM)
  add_custom_target(cn_${what}_source DEPENDS ${out})
  set_source_files_properties(${out} DIRECTORY ${CMAKE_SOURCE_DIR}/${folder} PROPERTIES GENERATED TRUE)
  target_sources(${target} PRIVATE ${out})
  add_dependencies(${target} cn_${what}_source)
endfunction()

# cn_index_list(): after every cn_deliver, the indexes of all the delivered
# schemas as a source of cn_data, remade when a schema changes: an existing
# program folder gets the indexes its files lack (shell/data/Indexes.h).
# The schemas whole go into mkdata, for the tables an install adds to the
# files of an older folder (shell/tools/Schemas.h).
function(cn_index_list)
  get_property(pairs GLOBAL PROPERTY CN_SCHEMAS)
  set(dir ${CMAKE_BINARY_DIR}/generated)
  set(list ${dir}/schemas.txt)
  string(REPLACE ";" "\n" text "${pairs}")
  file(CONFIGURE OUTPUT ${list} CONTENT "${text}\n")
  set(deps)
  foreach(p ${pairs})
    string(REGEX REPLACE "\\|.*$" "" s "${p}")
    list(APPEND deps ${s})
  endforeach()
  cn_schema_source(indexes ${dir}/DeliveredIndexes.cpp cn_data shell/data "${deps}" ${list})
  # The schemas whole, for the tables and triggers an install adds.
  cn_schema_source(schemas ${dir}/DeliveredSchemas.cpp mkdata shell/tools "${deps}" ${list})
endfunction()

# The layers. Each subsystem has a data library (its records and rules, Qt
# Core and SQLite only) and a forms library on top of it; the program in app/
# links every forms library. cn_check_layers() at the end of the configure
# step refuses a data library that reaches the widgets, a cycle between
# libraries, a forms library that links the forms of another subsystem (it
# opens them through the registry by name, and hands values over through an
# interface of a lower layer), and an include of a header from a library not
# linked. A subsystem is a top folder of the tree: the forms of freight/print
# are freight's own.
set(CN_WIDGET_TARGETS Qt6::Widgets Qt6::Gui Qt6::PrintSupport cn_ui cn_shell)

# cn_data_library(NAME src... [LINKS lib...]): a data library over cn_data.
# Without sources (a subsystem still to be built) it is an interface library.
function(cn_data_library name)
  cmake_parse_arguments(L "" "" "LINKS" ${ARGN})
  if(L_UNPARSED_ARGUMENTS)
    add_library(${name} STATIC ${L_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PUBLIC cn_data ${L_LINKS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE cn_data ${L_LINKS})
  endif()
  set_property(GLOBAL APPEND PROPERTY CN_DATA_LIBRARIES ${name})
endfunction()

# cn_forms_library(NAME src... [LINKS lib...] [OWN_PROGRAM]): a forms library
# over the shell, linked into the program by app/. With OWN_PROGRAM, the forms
# of a program of their own (the help program): over the controls and the
# shared procedures (cn_ui) only, never the main window, and not linked by app/.
function(cn_forms_library name)
  cmake_parse_arguments(L "OWN_PROGRAM" "" "LINKS" ${ARGN})
  add_library(${name} STATIC ${L_UNPARSED_ARGUMENTS})
  if(L_OWN_PROGRAM)
    target_link_libraries(${name} PUBLIC cn_ui ${L_LINKS})
    set_property(GLOBAL APPEND PROPERTY CN_PROGRAM_FORMS_LIBRARIES ${name})
  else()
    target_link_libraries(${name} PUBLIC cn_shell ${L_LINKS})
    set_property(GLOBAL APPEND PROPERTY CN_FORMS_LIBRARIES ${name})
  endif()
endfunction()

# The direct links of a target, link-only wrappers taken off.
function(_cn_links target out)
  set(links)
  get_target_property(type ${target} TYPE)
  set(props INTERFACE_LINK_LIBRARIES)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    list(APPEND props LINK_LIBRARIES)
  endif()
  foreach(p ${props})
    get_target_property(l ${target} ${p})
    if(l)
      foreach(item ${l})
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
        list(APPEND links ${item})
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES links)
  set(${out} ${links} PARENT_SCOPE)
endfunction()

# Everything a target links, directly or through others (imported targets
# are named but not followed).
function(_cn_closure target out)
  set(seen)
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(NOT TARGET ${t})
      continue()
    endif()
    get_target_property(imported ${t} IMPORTED)
    if(imported)
      continue()
    endif()
    _cn_links(${t} links)
    foreach(l ${links})
      if(NOT l IN_LIST seen)
        list(APPEND seen ${l})
        list(APPEND todo ${l})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The project headers a file includes, as paths from the source root.
function(_cn_includes file out)
  set(found)
  if(EXISTS ${file})
    get_filename_component(dir ${file} DIRECTORY)
    file(STRINGS ${file} lines REGEX "^#include \"")
    foreach(line ${lines})
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" h "${line}")
      if(EXISTS ${dir}/${h})
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir}/${h})
      else()
        set(rel ${h})
      endif()
      list(APPEND found ${rel})
    endforeach()
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(cn_check_layers)
  get_property(data GLOBAL PROPERTY CN_DATA_LIBRARIES)
  get_property(forms GLOBAL PROPERTY CN_FORMS_LIBRARIES)
  get_property(program_forms GLOBAL PROPERTY CN_PROGRAM_FORMS_LIBRARIES)
  list(APPEND forms ${program_forms})
  set(libraries cn_data cn_ui cn_shell ${data} ${forms} cn_app)
  # Which library builds each source, by its path without extension.
  foreach(lib ${libraries})
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(dir ${lib} SOURCE_DIR)
    get_target_property(sources ${lib} SOURCES)
    foreach(s ${sources})
      get_filename_component(full ${s} ABSOLUTE BASE_DIR ${dir})
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${full})
      string(REGEX REPLACE "\\.(cpp|h)$" "" stem ${rel})
      set(owner_${stem} ${lib})
    endforeach()
  endforeach()
  foreach(lib ${forms})
    get_target_property(dir ${lib} SOURCE_DIR)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
    string(REGEX REPLACE "/.*$" "" subsystem_${lib} "${rel}")
  endforeach()
  set(problems)
  foreach(lib ${libraries})
    _cn_closure(${lib} closure)
    if(lib IN_LIST forms)
      foreach(other ${forms})
        if(NOT other STREQUAL lib AND other IN_LIST closure
           AND NOT subsystem_${other} STREQUAL subsystem_${lib})
          list(APPEND problems "forms library ${lib} links ${other}, the forms of another subsystem")
        endif()
      endforeach()
    endif()
    if(lib IN_LIST closure)
      list(APPEND problems "${lib} links itself through a cycle")
    endif()
    if(lib IN_LIST data)
      foreach(w ${CN_WIDGET_TARGETS} ${forms})
        if(w IN_LIST closure)
          list(APPEND problems "data library ${lib} links ${w}")
        endif()
      endforeach()
    endif()
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(dir ${lib} SOURCE_DIR)
    get_target_property(sources ${lib} SOURCES)
    foreach(s ${sources})
      get_filename_component(full ${s} ABSOLUTE BASE_DIR ${dir})
      string(REGEX REPLACE "\\.(cpp|h)$" "" base ${full})
      foreach(f ${base}.cpp ${base}.h)
        _cn_includes(${f} headers)
        foreach(h ${headers})
          string(REGEX REPLACE "\\.h$" "" stem ${h})
          set(owner ${owner_${stem}})
          if(owner AND NOT owner STREQUAL lib AND NOT owner IN_LIST closure)
            file(RELATIVE_PATH relf ${CMAKE_SOURCE_DIR} ${f})
            list(APPEND problems "${relf} (${lib}) includes ${h} of ${owner}, which ${lib} does not link")
          endif()
        endforeach()
      endforeach()
    endforeach()
  endforeach()
  if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "The libraries break their layers:\n  ${text}")
  endif()
endfunction()

include(GoogleTest)

# Test binaries: each test case is its own CTest test, named after the binary
# ("customers_cadastro.Suite.Case"), listed when CTest runs.
function(_cn_add_tests name)
  string(REGEX REPLACE "^test_" "" prefix ${name})
  add_dependencies(${name} cn_delivered)
  # Listing runs once after each build of the binary, when CTest starts.
  gtest_discover_tests(${name} TEST_PREFIX "${prefix}." DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  # The environment is a list, which the discovery's own properties would
  # split: a script CTest reads after the discovered tests sets it on them.
  set(CN_TEST_LIST ${name}_TESTS)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(CONFIGURE OUTPUT ${script} @ONLY CONTENT [=[
if(@CN_TEST_LIST@)
  set_tests_properties(${@CN_TEST_LIST@} PROPERTIES ENVIRONMENT "@CN_TEST_ENV@" TIMEOUT 300)
endif()
]=])
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# cn_test(NAME src... [LIBS lib...]): a test of data code, with no widgets:
# a core application, the program folder helpers.
function(cn_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} cn_testmain_core)
  _cn_add_tests(${name})
endfunction()

# cn_form_test(NAME src... [LIBS lib...] [REGISTER function...] [ALL_FORMS]):
# a test of forms, driven with their widgets. The forms a test opens by name
# are registered at start by the REGISTER functions (registerXxxForms), or
# every form of the program with ALL_FORMS.
function(cn_form_test name)
  cmake_parse_arguments(T "ALL_FORMS" "" "LIBS;REGISTER" ${ARGN})
  set(src ${CMAKE_CURRENT_BINARY_DIR}/${name}_forms.cpp)
  set(text "// Made by cn_form_test: the forms ${name} registers at start.\n")
  if(T_ALL_FORMS)
    string(APPEND text "#include \"app/App.h\"\n\nvoid registerTestForms() { App::registerAllForms(); }\n")
    list(APPEND T_LIBS cn_app)
  else()
    foreach(f ${T_REGISTER})
      string(APPEND text "void ${f}();\n")
    endforeach()
    string(APPEND text "\nvoid registerTestForms() {\n")
    foreach(f ${T_REGISTER})
      string(APPEND text "  ${f}();\n")
    endforeach()
    string(APPEND text "}\n")
  endif()
  file(CONFIGURE OUTPUT ${src} CONTENT "${text}")
  add_executable(${name} ${T_UNPARSED_ARGUMENTS} ${src})
  target_link_libraries(${name} PRIVATE ${T_LIBS} cn_testsupport)
  _cn_add_tests(${name})
endfunction()
