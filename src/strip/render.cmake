target_sources(pictanza_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/strip_settings.h
  ${CMAKE_CURRENT_LIST_DIR}/strip_layout.h ${CMAKE_CURRENT_LIST_DIR}/strip_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render_strip.h ${CMAKE_CURRENT_LIST_DIR}/render_strip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_naming.h ${CMAKE_CURRENT_LIST_DIR}/file_naming.cpp)
