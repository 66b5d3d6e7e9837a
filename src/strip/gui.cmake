# The preview window and the save command.
target_sources(pictanza_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/preview_window.h ${CMAKE_CURRENT_LIST_DIR}/preview_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/save_strip.h ${CMAKE_CURRENT_LIST_DIR}/save_strip.cpp)
