# pendrel_ui: the window, router and screens.
add_library(pendrel_ui STATIC
  src/app.cpp
  src/app_routes.cpp
  src/app_runtime.cpp
  src/page_transition.cpp
  src/router.cpp
  src/screens/not_found_screen.cpp
  src/screens/placeholder_screen.cpp
)
target_link_libraries(pendrel_ui PUBLIC pendrel_core pendrel_ui_base Qt6::Widgets PRIVATE pendrel_warnings)

add_executable(pendrel-snap tools/pendrel_snap.cpp)
target_link_libraries(pendrel-snap PRIVATE pendrel_ui pendrel_warnings)

if(PENDREL_BUILD_TESTS)
  pendrel_add_test(test_ui GUI
    SOURCES tests/ui/router_test.cpp tests/ui/app_test.cpp tests/ui/snap_test.cpp
    LIBS pendrel_ui)
  add_dependencies(test_ui pendrel-snap)
  target_compile_definitions(test_ui PRIVATE PENDREL_SNAP="$<TARGET_FILE:pendrel-snap>")
endif()
