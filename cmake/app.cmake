# pendrel_core: everything without widgets, one library per area.
add_library(pendrel_core INTERFACE)
target_link_libraries(pendrel_core INTERFACE pendrel_base pendrel_store pendrel_generators pendrel_google pendrel_tools)

# The pendrel executable: main.cpp only; everything else lives in the libraries.
add_executable(pendrel src/main.cpp)
target_link_libraries(pendrel PRIVATE pendrel_ui pendrel_warnings)
if(APPLE)
  # The bundle registers the sample: URL scheme with the system.
  set_target_properties(pendrel PROPERTIES
    MACOSX_BUNDLE TRUE
    MACOSX_BUNDLE_INFO_PLIST ${CMAKE_SOURCE_DIR}/assets/macos/Info.plist)
endif()
