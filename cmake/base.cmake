# pendrel_base: errors, settings and the platform interfaces every area uses.
add_library(pendrel_base STATIC
  src/services/errors.cpp
  src/platform/large_page_heap.cpp
  src/platform/settings.cpp
  src/providers/theme_provider.cpp
)
target_include_directories(pendrel_base PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(pendrel_base PUBLIC Qt6::Core QCoro6::Core nlohmann_json::nlohmann_json PRIVATE pendrel_warnings)

if(PENDREL_BUILD_TESTS)
  # Test entry points: a QCoreApplication (core tests) or a QApplication
  # (screens), so that coroutines, timers and sockets have an event loop.
  add_library(pendrel_test_base STATIC tests/support/temp_dir.cpp)
  target_include_directories(pendrel_test_base PUBLIC ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(pendrel_test_base PUBLIC pendrel_base Qt6::Core QCoro6::Core GTest::gtest PRIVATE pendrel_warnings)

  add_library(pendrel_test_main_core STATIC tests/support/core_test_main.cpp)
  target_link_libraries(pendrel_test_main_core PUBLIC GTest::gtest Qt6::Core)
  add_library(pendrel_test_main_gui STATIC tests/support/gui_test_main.cpp)
  target_link_libraries(pendrel_test_main_gui PUBLIC GTest::gtest Qt6::Widgets)

  pendrel_add_test(test_base SOURCES tests/base/errors_test.cpp tests/base/settings_test.cpp tests/base/next_signal_test.cpp
    LIBS pendrel_base)
endif()
