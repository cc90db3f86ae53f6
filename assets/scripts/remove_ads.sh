#!/bin/sh
# Takes the ads integration out of the app: the package, the banner and its
# start-up code, and the ads app ids of both platforms. Everything of it lies
# between "begin ads" and "end ads" marker lines or in the ads files removed
# below, so what remains still builds.
#
# usage: remove_ads.sh
set -eu

fail() {
    printf 'remove_ads.sh: %s\n' "$1" >&2
    exit 1
}

[ "$#" -eq 0 ] || fail "takes no arguments"
[ -f pubspec.yaml ] || fail "run this in the app project: pubspec.yaml is missing"

marked_files="pubspec.yaml lib/app.dart lib/home_screen.dart android/app/build.gradle
android/app/src/main/AndroidManifest.xml ios/Runner/Info.plist ios/Flutter/dev.xcconfig ios/Flutter/prod.xcconfig"
ads_files="lib/ads android/app/src/dev/ads.properties android/app/src/prod/ads.properties"

# drop_marked FILE: removes every block from a "begin ads" line to the next
# "end ads" line, both included.
drop_marked() {
    awk '
        /begin ads/ { if (inside) exit 3; inside = 1; next }
        /end ads/ { if (!inside) exit 3; inside = 0; next }
        !inside { print }
        END { if (inside) exit 3 }' "$1" >"$1.tmp" || { rm -f "$1.tmp"; fail "unbalanced ads markers in $1"; }
    mv "$1.tmp" "$1"
}

for file in $marked_files; do
    if [ -f "$file" ]; then drop_marked "$file"; fi
done
for path in $ads_files; do
    rm -rf "$path"
done

# Whatever still names the ads package or its app id would break the build.
left=$(grep -rl -e google_mobile_ads -e GADApplicationIdentifier -e com.google.android.gms.ads \
    pubspec.yaml lib android ios 2>/dev/null || true)
[ -z "$left" ] || fail "ads references remain in: $(printf '%s' "$left" | tr '\n' ' ')"

printf 'Removed the ads integration\n'
