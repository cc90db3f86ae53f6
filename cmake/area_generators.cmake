# The schema code generator and `pendrel codegen`.
set(pendrel_generator_sources
  src/generators/code_generator.cpp
  src/generators/utils/api_types_generator.cpp
  src/generators/utils/code_template.cpp
  src/generators/utils/field.cpp
  src/generators/utils/form_generator.cpp
  src/generators/utils/http_service_generator.cpp
  src/generators/utils/json_schema_parser.cpp
  src/generators/utils/list_generator.cpp
  src/generators/utils/model_generator.cpp
  src/generators/utils/provider_generator.cpp
  src/generators/utils/repository_generator.cpp
  src/generators/utils/string_utils.cpp
)
add_library(pendrel_generators STATIC src/cli/codegen_command.cpp ${pendrel_generator_sources})
target_link_libraries(pendrel_generators PUBLIC pendrel_base PRIVATE pendrel_warnings)

if(PENDREL_BUILD_BENCH)
  add_executable(codegen_cli bench/codegen_cli.cpp)
  target_link_libraries(codegen_cli PRIVATE pendrel_generators pendrel_warnings)
  add_executable(codegen_bench bench/codegen_bench.cpp)
  target_link_libraries(codegen_bench PRIVATE pendrel_generators pendrel_warnings)
endif()

if(PENDREL_BUILD_TESTS)
  pendrel_add_test(test_generators SOURCES
    tests/generators/string_utils_test.cpp
    tests/generators/json_schema_parser_test.cpp
    tests/generators/model_generator_test.cpp
    tests/generators/service_generators_test.cpp
    tests/generators/form_generator_test.cpp
    tests/generators/list_generator_test.cpp
    tests/generators/code_generator_test.cpp
    tests/generators/codegen_command_test.cpp
    LIBS pendrel_generators)
  target_compile_definitions(test_generators PRIVATE
    PENDREL_CODEGEN_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data/codegen")
endif()

# Fuzzing needs libFuzzer: clang only. The generator sources are compiled into
# the target so that they carry the sanitizer instrumentation.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_executable(codegen_json_fuzz fuzz/codegen_json_fuzz.cpp ${pendrel_generator_sources})
  target_compile_options(codegen_json_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(codegen_json_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(codegen_json_fuzz PRIVATE pendrel_base pendrel_warnings)
endif()
