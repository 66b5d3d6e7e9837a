# The main window, its menu, shortcuts, toolbar and handlers, the About window, the icon and font
# sets and the message boxes.
target_sources(pictanza_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/about_window.h ${CMAKE_CURRENT_LIST_DIR}/about_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/busy_cursor.h
  ${CMAKE_CURRENT_LIST_DIR}/place_gadget.h
  ${CMAKE_CURRENT_LIST_DIR}/default_handler.h ${CMAKE_CURRENT_LIST_DIR}/default_handler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_set.h ${CMAKE_CURRENT_LIST_DIR}/font_set.cpp
  ${CMAKE_CURRENT_LIST_DIR}/icon_list.h
  ${CMAKE_CURRENT_LIST_DIR}/icons.h ${CMAKE_CURRENT_LIST_DIR}/icons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_gadget.h ${CMAKE_CURRENT_LIST_DIR}/image_gadget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_gadgets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_window.h ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_window_commands.h ${CMAKE_CURRENT_LIST_DIR}/main_window_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_window_parts.h
  ${CMAKE_CURRENT_LIST_DIR}/margin_box.h ${CMAKE_CURRENT_LIST_DIR}/margin_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_box.h ${CMAKE_CURRENT_LIST_DIR}/message_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/status_bar.h ${CMAKE_CURRENT_LIST_DIR}/status_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_placement.h ${CMAKE_CURRENT_LIST_DIR}/window_placement.cpp
  ${PROJECT_SOURCE_DIR}/resources/icons.qrc)

# The generator of the built-in pictures (not built by default):
#   cmake --build <dir> --target icons   redraws resources/icons/ from tools/make_icons.cpp
add_executable(make_icons EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tools/make_icons.cpp)
target_include_directories(make_icons PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(make_icons PRIVATE Qt6::Gui)
add_custom_target(icons
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:make_icons> ${PROJECT_SOURCE_DIR}/resources/icons
  DEPENDS make_icons
  COMMENT "Drawing the built-in pictures into resources/icons"
  VERBATIM)
