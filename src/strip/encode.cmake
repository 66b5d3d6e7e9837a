target_sources(pictanza_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/encoders.h)
