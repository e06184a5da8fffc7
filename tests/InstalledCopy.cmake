# Installs the build into a fresh prefix and plays a scenario with the installed binary, which must
# find everything it needs in its own share folder.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install into ${PREFIX} failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=KESTRUNE_ASSETS
    ${PREFIX}/bin/kestrune --headless --data-dir ${PREFIX}/data --script ${SCRIPT} --seed 1
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed copy failed ${SCRIPT} (exit ${rc})\n${out}\n${err}")
endif()
file(READ ${PREFIX}/data/kestrune.log log)
if(NOT log MATCHES "assets ${PREFIX}/share/kestrune")
  message(FATAL_ERROR "the installed copy did not use its own assets:\n${log}")
endif()
