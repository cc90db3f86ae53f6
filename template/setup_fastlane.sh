#!/bin/sh
# Installs fastlane and its plugins for this project with Bundler (into
# vendor/bundle), so that the deployment scripts can run the lanes.
set -eu

if ! command -v bundle >/dev/null 2>&1; then
    printf 'setup_fastlane.sh: Bundler not found: install Ruby, then "gem install bundler"\n' >&2
    exit 1
fi
bundle config set --local path vendor/bundle
bundle install
printf 'fastlane is ready\n'
