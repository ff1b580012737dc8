# Runs lintian on the one .deb in PACKAGE_DIR and fails on any error (E:) or warning (W:) it
# reports; its lesser notes (I:, P:) are shown.
#   cmake -DPACKAGE_DIR=<dir> -P run_lintian.cmake
file(GLOB debs "${PACKAGE_DIR}/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${count} .deb files in ${PACKAGE_DIR}, not one")
endif()
find_program(LINTIAN lintian)
if(NOT LINTIAN)
  message(FATAL_ERROR "lintian is missing; scripts/packages.sh lists it")
endif()
execute_process(COMMAND "${LINTIAN}" --display-info --fail-on error,warning ${debs}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}")
string(REGEX MATCH "(^|\n)[EW]: " faults "${output}")
if(faults OR NOT status EQUAL 0)
  message(FATAL_ERROR "lintian reports errors or warnings (status ${status}):\n${errors}")
endif()
