# Encoders and atomic saving (core)
target_sources(pictanza_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/encoders.h
  ${CMAKE_CURRENT_LIST_DIR}/encoders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/encode_output.h
  ${CMAKE_CURRENT_LIST_DIR}/encode_output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/encode_jpeg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/encode_png.cpp
  ${CMAKE_CURRENT_LIST_DIR}/encode_bmp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/atomic_file.h
  ${CMAKE_CURRENT_LIST_DIR}/atomic_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/save_strip_image.h
  ${CMAKE_CURRENT_LIST_DIR}/save_strip_image.cpp)
