# The zone gadgets, the loading of pictures into zones and the zone actions.
target_sources(pictanza_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zone_drag.h ${CMAKE_CURRENT_LIST_DIR}/zone_drag.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zone_drop_gadget.h ${CMAKE_CURRENT_LIST_DIR}/zone_drop_gadget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zone_texts.h ${CMAKE_CURRENT_LIST_DIR}/zone_texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zone_gadgets.h ${CMAKE_CURRENT_LIST_DIR}/zone_gadgets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zone_loading.h ${CMAKE_CURRENT_LIST_DIR}/zone_loading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zone_actions.h ${CMAKE_CURRENT_LIST_DIR}/zone_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zone_moves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zone_menu.cpp)
