#!/bin/sh
# Builds the dev flavour and sends it to the testers with Firebase App
# Distribution, reading the settings from .env.development.
set -eu
# deploy_env.sh is checked on its own.
# shellcheck source=/dev/null
. ./fastlane/deploy_env.sh

env_file=.env.development
load_env_file "$env_file"
platforms=$(deploy_platforms)
require "$env_file" SCHEME BUNDLE_IDENTIFIER FLUTTER_VERSION FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH
case " $platforms " in *" android "*)
    require "$env_file" ANDROID_FIREBASE_APP_DISTRIBUTION_APP ANDROID_FIREBASE_APP_DISTRIBUTION_TESTERS ;;
esac
case " $platforms " in *" ios "*)
    require "$env_file" IOS_TEAM_ID IOS_FIREBASE_APP_DISTRIBUTION_APP IOS_FIREBASE_APP_DISTRIBUTION_TESTERS ;;
esac
use_copied_file FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH
command -v fastlane >/dev/null 2>&1 || fail "fastlane not found: run ./setup_fastlane.sh first"

case " $platforms " in *" ios "*) ;; *) printf 'Skipping iOS: building for iOS needs macOS with Xcode\n' ;; esac
for platform in $platforms; do
    run_lane "$platform" dev
done
printf 'Dev build sent to the testers (%s)\n' "$platforms"
