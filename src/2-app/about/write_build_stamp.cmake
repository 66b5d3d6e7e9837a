# Writes the build stamp header: the local date and time of the build, to the minute, and the
# version of CMake. Run when a source of the program changed; the file is rewritten only when its text
# changes, so nothing is compiled again within the same minute.
# Usage: cmake -DOUTPUT=<header> -P write_build_stamp.cmake
string(TIMESTAMP stamp "%Y/%m/%d %H:%M")
set(text "#pragma once\n#define PICTANZA_BUILD_STAMP \"${stamp}\"\n#define PICTANZA_CMAKE_VERSION \"${CMAKE_VERSION}\"\n")
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
