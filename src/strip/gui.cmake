# The composition from the zones, the preview window and the save command.
target_sources(pictanza_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/compose_strip.h ${CMAKE_CURRENT_LIST_DIR}/compose_strip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/long_work.h ${CMAKE_CURRENT_LIST_DIR}/long_work.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preview_fit.h ${CMAKE_CURRENT_LIST_DIR}/preview_fit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preview_window.h ${CMAKE_CURRENT_LIST_DIR}/preview_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/save_strip.h ${CMAKE_CURRENT_LIST_DIR}/save_strip.cpp)
