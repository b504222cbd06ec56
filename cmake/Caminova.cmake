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

# cn_test(NAME src... [LIBS lib...]): one GoogleTest binary run by CTest.
function(cn_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} cn_testsupport)
  add_dependencies(${name} cn_delivered)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${CN_TEST_ENV}" TIMEOUT 300)
endfunction()
