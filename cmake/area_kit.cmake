# The theme and the UI kit: the Material pieces Qt lacks, styled from the theme.
find_file(PENDREL_ICON_FONT MaterialIcons-Regular.ttf
  PATHS /usr/share/fonts/truetype/material-design-icons-iconfont /opt/homebrew/share/fonts /usr/local/share/fonts
  NO_DEFAULT_PATH)
if(NOT PENDREL_ICON_FONT)
  message(FATAL_ERROR "MaterialIcons-Regular.ttf not found: run scripts/bootstrap")
endif()

add_library(pendrel_ui_base STATIC
  src/theme/app_theme.cpp
  src/kit/badge.cpp
  src/kit/busy_button.cpp
  src/kit/card.cpp
  src/kit/circular_spinner.cpp
  src/kit/device_frame.cpp
  src/kit/expansion_tile.cpp
  src/kit/fading_circle_indicator.cpp
  src/kit/filter_chip.cpp
  src/kit/floating_action_button.cpp
  src/kit/icon_label.cpp
  src/kit/icon_outlines.cpp
  src/kit/icons.cpp
  src/kit/kit.cpp
  src/kit/kit_paint.cpp
  src/kit/kit_sheet.cpp
  src/kit/list_tile.cpp
  src/kit/loading_overlay_widget.cpp
  src/kit/looping_indicator.cpp
  src/kit/material_switch.cpp
  src/kit/press_tracker.cpp
  src/kit/progress_animator.cpp
  src/kit/snack_bar_host.cpp
  src/kit/styled_dialog.cpp
  src/kit/styled_message_dialogs.cpp
  src/kit/themed_icon_engine.cpp
)
set_source_files_properties(${PENDREL_ICON_FONT} PROPERTIES QT_RESOURCE_ALIAS MaterialIcons-Regular.ttf)
# The font's list of codepoints by name, where the font's package has one:
# finding a glyph by codepoint is far cheaper than shaping its name.
find_file(PENDREL_ICON_CODEPOINTS _variables.scss
  PATHS /usr/share/fonts-material-design-icons-iconfont/scss NO_DEFAULT_PATH)
set(pendrel_icon_files ${PENDREL_ICON_FONT})
if(PENDREL_ICON_CODEPOINTS)
  set_source_files_properties(${PENDREL_ICON_CODEPOINTS} PROPERTIES QT_RESOURCE_ALIAS MaterialIcons-Regular.codepoints)
  list(APPEND pendrel_icon_files ${PENDREL_ICON_CODEPOINTS})
endif()
qt_add_resources(pendrel_ui_base pendrel_icon_font PREFIX /fonts FILES ${pendrel_icon_files})
target_link_libraries(pendrel_ui_base PUBLIC pendrel_base Qt6::Widgets PRIVATE pendrel_warnings)

# Renders every kit piece in both themes to PNG files, for looking at the kit.
add_executable(kit-sheet tools/kit_sheet.cpp)
target_link_libraries(kit-sheet PRIVATE pendrel_ui_base pendrel_warnings)

if(PENDREL_BUILD_TESTS)
  pendrel_add_test(test_kit GUI
    SOURCES tests/kit/icons_test.cpp tests/kit/toggle_controls_test.cpp tests/kit/loading_overlay_widget_test.cpp
            tests/kit/snack_bar_host_test.cpp tests/kit/styled_dialog_test.cpp tests/kit/busy_button_test.cpp
            tests/kit/expansion_tile_test.cpp tests/kit/surfaces_test.cpp tests/kit/kit_sheet_test.cpp
    LIBS pendrel_ui_base Qt6::Test)
endif()
