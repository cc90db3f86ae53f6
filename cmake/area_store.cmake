# The record store, the stored records and `pendrel store`.
set(PENDREL_STORE_SOURCES
  src/store/box.cpp
  src/store/box_file.cpp
  src/store/crc32.cpp
  src/store/frame_encoder.cpp
  src/store/frame_parser.cpp
  src/store/frame_source.cpp
  src/store/layout_registry.cpp
  src/store/mapped_file.cpp
  src/store/record_fields.cpp
  src/store/record_store.cpp
  src/store/store_json.cpp
  src/store/store_key.cpp
  src/store/store_value.cpp
  src/store/stored_object.cpp
  src/store/utf8_text.cpp
  src/store/value_reader.cpp
  src/models/deployment_config.cpp
  src/models/model_definition_hive.cpp
  src/models/project.cpp
  src/models/record_layouts.cpp
  src/models/supporting_models.cpp
  src/cli/store_command.cpp
  src/providers/projects_provider.cpp
  src/services/file_service.cpp
  src/cli/project_command.cpp
)
add_library(pendrel_store STATIC ${PENDREL_STORE_SOURCES})
target_link_libraries(pendrel_store PUBLIC pendrel_base ZLIB::ZLIB PRIVATE Qt6::Concurrent pendrel_warnings)

if(PENDREL_BUILD_TESTS)
  pendrel_add_test(test_store
    SOURCES tests/store/store_format_test.cpp tests/store/box_test.cpp tests/store/box_process_test.cpp
    LIBS pendrel_store)
endif()

if(PENDREL_BUILD_TESTS)
  pendrel_add_test(test_store_records SOURCES tests/models/records_test.cpp LIBS pendrel_store)
  pendrel_add_test(test_store_command
    SOURCES tests/cli_store/store_command_test.cpp tests/cli_store/project_command_test.cpp LIBS pendrel_store)
  pendrel_add_test(test_projects
    SOURCES tests/providers/projects_provider_test.cpp tests/providers/file_service_test.cpp LIBS pendrel_store)
endif()

if(PENDREL_BUILD_BENCH)
  find_package(SQLite3)
  if(SQLite3_FOUND)
    add_executable(bench_store bench/store_bench.cpp)
    target_link_libraries(bench_store PRIVATE pendrel_store SQLite::SQLite3 pendrel_warnings)
  endif()
endif()

# Fuzzing needs clang's libFuzzer; the store is compiled into the target with
# the address sanitizer. Build in its own folder with -DCMAKE_CXX_COMPILER=clang++.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_executable(fuzz_store_frames fuzz/store_frames_fuzz.cpp ${PENDREL_STORE_SOURCES})
  target_compile_options(fuzz_store_frames PRIVATE -fsanitize=fuzzer,address -fno-omit-frame-pointer)
  target_link_options(fuzz_store_frames PRIVATE -fsanitize=fuzzer,address)
  target_link_libraries(fuzz_store_frames PRIVATE pendrel_base ZLIB::ZLIB)
endif()
