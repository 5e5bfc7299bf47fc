# q17_check_exports(TARGET NAMES name...): a native ctest that reads the
# DLL's export table with objdump and passes when it holds exactly these
# names, undecorated (no "_" prefix, no "@n" suffix), and nothing else.
find_program(Q17_OBJDUMP i686-w64-mingw32-objdump REQUIRED)
set(Q17_CHECK_EXPORTS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/check_exports_run.cmake)

function(q17_check_exports target)
  cmake_parse_arguments(E "" "" "NAMES" ${ARGN})
  string(REPLACE ";" "," names "${E_NAMES}")
  add_test(NAME ${target}.exports
           COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${Q17_OBJDUMP} -DFILE=$<TARGET_FILE:${target}>
                   -DNAMES=${names} -P ${Q17_CHECK_EXPORTS_SCRIPT})
endfunction()
