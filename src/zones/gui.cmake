# The zone gadgets and zone actions.
target_sources(pictanza_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zone_gadgets.h ${CMAKE_CURRENT_LIST_DIR}/zone_gadgets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zone_actions.h ${CMAKE_CURRENT_LIST_DIR}/zone_actions.cpp)
