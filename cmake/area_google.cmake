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
  src/services/operations_client.cpp
  src/services/pending_sign_in.cpp
  src/services/random_text.cpp
  src/services/token_storage.cpp
)
# Gui only for the file-open event that carries deep links on macOS.
target_link_libraries(pendrel_google
  PUBLIC pendrel_base Qt6::Network QCoro6::Network
  PRIVATE Qt6::Gui Qt6Keychain::Qt6Keychain pendrel_warnings)

if(PENDREL_BUILD_TESTS)
  # Fakes other areas' tests can use too: the fake Google server, in-memory
  # stores, recording platform services, output capture.
  add_library(pendrel_google_fakes STATIC
    tests/support/captured_output.cpp
    tests/support/fake_google_server.cpp
    tests/support/memory_credential_store.cpp
    tests/support/memory_preferences_store.cpp
  )
  target_include_directories(pendrel_google_fakes PUBLIC ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(pendrel_google_fakes PUBLIC pendrel_base Qt6::HttpServer QCoro6::Core PRIVATE pendrel_warnings)

  pendrel_add_test(test_google
    SOURCES tests/google/sign_in_test.cpp tests/google/deep_link_test.cpp tests/google/http_service_test.cpp
            tests/google/rest_clients_test.cpp tests/google/keytool_test.cpp tests/google/token_secrecy_test.cpp
    LIBS pendrel_google pendrel_google_fakes Qt6::Gui Qt6::Test)

  # The hand-off between two real processes, through a small stand-in for main.
  add_executable(single_instance_helper tests/google/single_instance_helper.cpp)
  target_link_libraries(single_instance_helper PRIVATE pendrel_google pendrel_warnings)
  pendrel_add_test(test_google_single_instance SOURCES tests/google/single_instance_test.cpp LIBS Qt6::Core)
  target_compile_definitions(test_google_single_instance PRIVATE
    SINGLE_INSTANCE_HELPER="$<TARGET_FILE:single_instance_helper>")
  add_dependencies(test_google_single_instance single_instance_helper)

  # The credential store against a real Secret Service in a private D-Bus session.
  add_executable(keychain_probe tests/google/keychain_probe.cpp)
  target_link_libraries(keychain_probe PRIVATE pendrel_google pendrel_warnings)
  pendrel_add_test(test_google_keychain SOURCES tests/google/keychain_test.cpp LIBS Qt6::Core)
  target_compile_definitions(test_google_keychain PRIVATE KEYCHAIN_PROBE="$<TARGET_FILE:keychain_probe>")
  add_dependencies(test_google_keychain keychain_probe)
endif()
