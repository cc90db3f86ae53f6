# Google sign-in, deep links, the authorised HTTP client and the REST clients.
add_library(pendrel_google STATIC
  src/platform/qsettings_preferences_store.cpp
)
target_link_libraries(pendrel_google PUBLIC pendrel_base Qt6::Network QCoro6::Network PRIVATE pendrel_warnings)
