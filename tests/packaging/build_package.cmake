# Builds the Debian package of the build tree BUILD_DIR with cpack into OUT and unpacks it
# into OUT/root, as the fixture of the package tests.
#   cmake -DCPACK=<cpack> -DBUILD_DIR=<build tree> -DOUT=<dir> -P build_package.cmake
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(
  COMMAND "${CPACK}" -G DEB -B "${OUT}" --config "${BUILD_DIR}/CPackConfig.cmake"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB debs "${OUT}/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} .deb files in ${OUT}:\n${output}")
endif()
execute_process(
  COMMAND dpkg-deb -x ${debs} "${OUT}/root"
  RESULT_VARIABLE status ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x ${debs} failed:\n${output}")
endif()
