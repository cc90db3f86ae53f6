# Tool environment managers, the command runner, the prerequisite checks and `pendrel doctor`.
add_library(pendrel_tools STATIC
  src/environment_managers/text_map.cpp
  src/environment_managers/shell_command.cpp
  src/environment_managers/process_exception.cpp
  src/environment_managers/process_runner.cpp
  src/environment_managers/path_builder.cpp
  src/environment_managers/flutter_manager.cpp
  src/environment_managers/gem_manager.cpp
  src/environment_managers/homebrew_manager.cpp
  src/services/utf8_stream_decoder.cpp
  src/services/command_output_parser.cpp
  src/services/command_executor_service.cpp
  src/services/prerequisites_checker.cpp
  src/cli/doctor_command.cpp
)
target_link_libraries(pendrel_tools PUBLIC pendrel_base Qt6::Core QCoro6::Core PRIVATE pendrel_warnings)

if(PENDREL_BUILD_TESTS)
  add_library(pendrel_tools_test_support STATIC tests/support/stub_tools.cpp)
  target_include_directories(pendrel_tools_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(pendrel_tools_test_support PUBLIC Qt6::Core PRIVATE pendrel_warnings)

  pendrel_add_test(test_tools
    SOURCES
      tests/tools/path_builder_test.cpp
      tests/tools/environment_managers_test.cpp
      tests/tools/command_executor_service_test.cpp
      tests/tools/utf8_stream_decoder_test.cpp
      tests/tools/prerequisites_checker_test.cpp
    LIBS pendrel_tools pendrel_tools_test_support Qt6::Test)
endif()

if(PENDREL_BUILD_BENCH)
  add_executable(bench_tools_command bench/tools_command_bench.cpp)
  target_link_libraries(bench_tools_command PRIVATE pendrel_tools pendrel_warnings)
endif()

# The terminal log view and the prerequisites dashboard.
if(TARGET pendrel_ui_base)
  add_library(pendrel_tools_ui STATIC
    src/widgets/terminal_entry_color.cpp
    src/widgets/terminal_log.cpp
    src/widgets/terminal_log_view.cpp
    src/widgets/terminal_output_widget.cpp
    src/screens/settings/prerequisite_card.cpp
    src/screens/settings/prerequisites_dashboard.cpp
  )
  target_link_libraries(pendrel_tools_ui PUBLIC pendrel_tools pendrel_ui_base Qt6::Widgets PRIVATE pendrel_warnings)
endif()

if(TARGET pendrel_tools_ui AND PENDREL_BUILD_TESTS)
  pendrel_add_test(test_tools_ui GUI
    SOURCES
      tests/tools/terminal_output_widget_test.cpp
      tests/tools/prerequisites_dashboard_test.cpp
    LIBS pendrel_tools_ui pendrel_tools_test_support Qt6::Test)
endif()

if(TARGET pendrel_tools_ui AND PENDREL_BUILD_BENCH)
  add_executable(bench_tools_terminal bench/tools_terminal_bench.cpp)
  target_link_libraries(bench_tools_terminal PRIVATE pendrel_tools_ui pendrel_warnings)
endif()
