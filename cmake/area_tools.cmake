# Tool environment managers, the command runner and `pendrel doctor`.
add_library(pendrel_tools STATIC
  src/cli/doctor_command.cpp
)
target_link_libraries(pendrel_tools PUBLIC pendrel_base PRIVATE pendrel_warnings)
