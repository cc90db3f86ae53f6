# pendrel_ui: the window, router and screens.
# Start-up over the store, without widgets.
add_library(pendrel_app_core STATIC src/services/initialization_service.cpp)
target_link_libraries(pendrel_app_core PUBLIC pendrel_store PRIVATE pendrel_warnings)

add_library(pendrel_ui STATIC
  src/app.cpp
  src/app_routes.cpp
  src/app_runtime.cpp
  src/page_transition.cpp
  src/platform/desktop_url_opener.cpp
  src/platform/dialog_file_picker.cpp
  src/router.cpp
  src/screens/create_project/icon_preview.cpp
  src/screens/create_project/labeled_text_field.cpp
  src/screens/create_project/picker_row.cpp
  src/screens/create_project_screen.cpp
  src/screens/dashboard/dashboard_screen.cpp
  src/screens/dashboard/widgets/empty_state.cpp
  src/screens/dashboard/widgets/left_menu.cpp
  src/screens/dashboard/widgets/menu_screen_frame.cpp
  src/screens/dashboard/widgets/project_card.cpp
  src/screens/dashboard/widgets/project_grid.cpp
  src/screens/dashboard/widgets/screen_header.cpp
  src/screens/not_found_screen.cpp
  src/screens/placeholder_screen.cpp
  src/screens/settings/settings_screen.cpp
  src/startup_failure.cpp
  src/widgets/app_logo.cpp
  src/widgets/google_connect_button.cpp
  src/widgets/sign_in_button.cpp
)
target_link_libraries(pendrel_ui PUBLIC pendrel_core pendrel_app_core pendrel_ui_base pendrel_tools_ui Qt6::Widgets PRIVATE pendrel_warnings)

if(PENDREL_BUILD_TESTS)
  # pendrel-snap runs over a throw-away demo store with in-memory credentials.
  add_executable(pendrel-snap tools/pendrel_snap.cpp tools/demo_store.cpp)
  target_include_directories(pendrel-snap PRIVATE ${CMAKE_SOURCE_DIR}/tools)
  target_link_libraries(pendrel-snap PRIVATE pendrel_ui pendrel_google_fakes pendrel_warnings)

  pendrel_add_test(test_ui GUI
    SOURCES tests/ui/router_test.cpp tests/ui/app_test.cpp tests/ui/snap_test.cpp
    LIBS pendrel_ui pendrel_google_fakes)
  add_dependencies(test_ui pendrel-snap pendrel)
  target_compile_definitions(test_ui PRIVATE PENDREL_SNAP="$<TARGET_FILE:pendrel-snap>" PENDREL_BIN="$<TARGET_FILE:pendrel>")
endif()

if(PENDREL_BUILD_TESTS)
  pendrel_add_test(test_screens GUI
    SOURCES tests/screens/project_grid_test.cpp tests/screens/dashboard_test.cpp tests/screens/create_project_test.cpp
    LIBS pendrel_ui pendrel_google_fakes Qt6::Test)
endif()

if(PENDREL_BUILD_TESTS AND PENDREL_BUILD_BENCH)
  add_executable(bench_startup bench/startup_bench.cpp)
  target_link_libraries(bench_startup PRIVATE pendrel_ui pendrel_google_fakes pendrel_warnings)
endif()
