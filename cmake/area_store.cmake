# The record store, the stored records and `pendrel store`.
add_library(pendrel_store STATIC
  src/store/box.cpp
  src/store/box_file.cpp
  src/store/frame_encoder.cpp
  src/store/frame_parser.cpp
  src/store/layout_registry.cpp
  src/store/record_fields.cpp
  src/store/record_store.cpp
  src/store/store_json.cpp
  src/store/store_key.cpp
  src/store/store_value.cpp
  src/store/stored_object.cpp
  src/store/value_reader.cpp
  src/models/deployment_config.cpp
  src/models/model_definition_hive.cpp
  src/models/project.cpp
  src/models/record_layouts.cpp
  src/models/supporting_models.cpp
  src/cli/store_command.cpp
)
target_link_libraries(pendrel_store PUBLIC pendrel_base ZLIB::ZLIB PRIVATE pendrel_warnings)

if(PENDREL_BUILD_TESTS)
  pendrel_add_test(test_store
    SOURCES tests/store/store_format_test.cpp tests/store/box_test.cpp tests/store/box_process_test.cpp
    LIBS pendrel_store)
endif()

if(PENDREL_BUILD_TESTS)
  pendrel_add_test(test_store_records SOURCES tests/models/records_test.cpp LIBS pendrel_store)
  pendrel_add_test(test_store_command SOURCES tests/cli_store/store_command_test.cpp LIBS pendrel_store)
endif()
