#!/bin/sh
# Makes the iOS Xcode project, with the shared schemes "dev" and "prod", from
# ios/project.yml with XcodeGen. Where XcodeGen is not installed (it runs on
# macOS) the iOS project is left as it is, and this says so.
#
# usage: clean.sh
set -eu

fail() {
    printf 'clean.sh: %s\n' "$1" >&2
    exit 1
}

[ "$#" -eq 0 ] || fail "takes no arguments"
[ -f ios/project.yml ] || fail "ios/project.yml is missing"

if ! command -v xcodegen >/dev/null 2>&1; then
    printf 'iOS schemes were not generated: xcodegen is not installed (on macOS: brew install xcodegen, then run "xcodegen generate" in ios/)\n'
    exit 0
fi

rm -rf ios/Runner.xcodeproj
(cd ios && xcodegen generate) || fail "xcodegen could not generate the iOS project"
for scheme in dev prod; do
    [ -f "ios/Runner.xcodeproj/xcshareddata/xcschemes/$scheme.xcscheme" ] ||
        fail "xcodegen did not produce the $scheme scheme"
done
printf 'Generated ios/Runner.xcodeproj with the schemes dev and prod\n'
