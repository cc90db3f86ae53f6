# The record store, the stored records and `pendrel store`.
add_library(pendrel_store STATIC
  src/cli/store_command.cpp
)
target_link_libraries(pendrel_store PUBLIC pendrel_base ZLIB::ZLIB PRIVATE pendrel_warnings)
