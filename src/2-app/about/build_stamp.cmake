# The build stamp: the time the program was last built. It is written again whenever a source of
# the program changed, so a rebuilt program shows when it was built, and a build with nothing to do
# relinks nothing. Included by src/CMakeLists.txt once every library of the program is defined.
set(PICTANZA_STAMP_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated)
set(pictanza_sources "")
foreach(library pictanza_imageio pictanza_pipeline pictanza_app pictanza_widgets)
  get_target_property(sources ${library} SOURCES)
  get_target_property(folder ${library} SOURCE_DIR)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder})
    list(APPEND pictanza_sources ${source})
  endforeach()
endforeach()
list(FILTER pictanza_sources EXCLUDE REGEX "build_info\\.cpp$")
add_custom_command(
  OUTPUT ${PICTANZA_STAMP_DIR}/build_stamp.h
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${PICTANZA_STAMP_DIR}/build_stamp.h
          -P ${CMAKE_CURRENT_LIST_DIR}/write_build_stamp.cmake
  DEPENDS ${pictanza_sources} ${CMAKE_CURRENT_LIST_DIR}/write_build_stamp.cmake
  VERBATIM)
# A custom command's output is known only in its own folder, so a target here carries it to the
# library defined in another.
add_custom_target(pictanza_build_stamp DEPENDS ${PICTANZA_STAMP_DIR}/build_stamp.h)
add_dependencies(pictanza_app pictanza_build_stamp)
target_include_directories(pictanza_app PRIVATE ${PICTANZA_STAMP_DIR})
