# Google sign-in, deep links, the authorised HTTP client and the REST clients.
add_library(pendrel_google STATIC
  src/platform/deep_link_receiver.cpp
  src/platform/keychain_credential_store.cpp
  src/platform/qsettings_preferences_store.cpp
  src/platform/single_instance.cpp
  src/providers/user_provider.cpp
  src/services/connection_check.cpp
  src/services/create_slug.cpp
  src/services/deep_link_service.cpp
  src/services/fcm_service.cpp
  src/services/firebase_auth_service.cpp
  src/services/firebase_management_api.cpp
  src/services/gcp_project_api.cpp
  src/services/global_error_handler.cpp
  src/services/google_clients.cpp
  src/services/google_sign_in_service.cpp
  src/services/http_service.cpp
  src/services/network_access.cpp
  src/services/operation_poller.cpp
  src/services/pending_sign_in.cpp
  src/services/random_text.cpp
  src/services/token_storage.cpp
)
# Gui only for the file-open event that carries deep links on macOS.
target_link_libraries(pendrel_google
  PUBLIC pendrel_base Qt6::Network QCoro6::Network
  PRIVATE Qt6::Gui Qt6Keychain::Qt6Keychain pendrel_warnings)
