# The theme and the UI kit: the Material pieces Qt lacks, styled from the theme.
find_file(PENDREL_ICON_FONT MaterialIcons-Regular.ttf
  PATHS /usr/share/fonts/truetype/material-design-icons-iconfont /opt/homebrew/share/fonts /usr/local/share/fonts
  NO_DEFAULT_PATH)
if(NOT PENDREL_ICON_FONT)
  message(FATAL_ERROR "MaterialIcons-Regular.ttf not found: run scripts/bootstrap")
endif()

add_library(pendrel_ui_base STATIC
  src/theme/app_theme.cpp
)
set_source_files_properties(${PENDREL_ICON_FONT} PROPERTIES QT_RESOURCE_ALIAS MaterialIcons-Regular.ttf)
qt_add_resources(pendrel_ui_base pendrel_icon_font PREFIX /fonts FILES ${PENDREL_ICON_FONT})
target_link_libraries(pendrel_ui_base PUBLIC pendrel_base Qt6::Widgets PRIVATE pendrel_warnings)
