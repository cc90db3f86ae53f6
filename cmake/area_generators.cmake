# The schema code generator and `pendrel codegen`.
add_library(pendrel_generators STATIC
  src/cli/codegen_command.cpp
)
target_link_libraries(pendrel_generators PUBLIC pendrel_base PRIVATE pendrel_warnings)
