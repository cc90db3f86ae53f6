#!/bin/sh
# Builds the prod flavour and uploads it to the stores (Google Play's internal
# track, TestFlight), reading the settings from .env.production.
set -eu
# deploy_env.sh is checked on its own.
# shellcheck source=/dev/null
. ./fastlane/deploy_env.sh

env_file=.env.production
load_env_file "$env_file"
platforms=$(deploy_platforms)
require "$env_file" SCHEME BUNDLE_IDENTIFIER FLUTTER_VERSION
case " $platforms " in *" android "*)
    require "$env_file" ANDROID_FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH
    use_copied_file ANDROID_FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH ;;
esac
case " $platforms " in *" ios "*)
    require "$env_file" KEY_ID KEY_ISSUER_ID PATH_TO_THE_P8_KEY
    use_copied_file PATH_TO_THE_P8_KEY ;;
esac
command -v fastlane >/dev/null 2>&1 || fail "fastlane not found: run ./setup_fastlane.sh first"

case " $platforms " in *" ios "*) ;; *) printf 'Skipping iOS: building for iOS needs macOS with Xcode\n' ;; esac
for platform in $platforms; do
    run_lane "$platform" prod
done
printf 'Prod build uploaded to the stores (%s)\n' "$platforms"
