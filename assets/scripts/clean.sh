#!/bin/sh
# Makes the iOS Xcode project, with the shared schemes "dev" and "prod", from
# ios/project.yml with XcodeGen (which runs on macOS). Without XcodeGen there
# is no iOS project to build, so that is an error that says how to install it.
#
# usage: clean.sh
set -eu

fail() {
    printf 'clean.sh: %s\n' "$1" >&2
    exit 1
}

[ "$#" -eq 0 ] || fail "takes no arguments"
[ -f ios/project.yml ] || fail "ios/project.yml is missing"

command -v xcodegen >/dev/null 2>&1 ||
    fail "XcodeGen is not installed, so the iOS schemes cannot be made: install it with \"brew install xcodegen\", then generate again"

rm -rf ios/Runner.xcodeproj
(cd ios && xcodegen generate) || fail "xcodegen could not generate the iOS project"
for scheme in dev prod; do
    [ -f "ios/Runner.xcodeproj/xcshareddata/xcschemes/$scheme.xcscheme" ] ||
        fail "xcodegen did not produce the $scheme scheme"
done
printf 'Generated ios/Runner.xcodeproj with the schemes dev and prod\n'
