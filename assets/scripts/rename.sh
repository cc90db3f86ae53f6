#!/bin/sh
# Gives the app its package name, display name and bundle identifier on every
# platform: the Dart package (pubspec), the Android application id and
# namespace (".dev" added for the dev flavour), the iOS bundle ids of both
# flavours, and the name shown under the icon and in the app.
#
# usage: rename.sh PACKAGE_NAME BUNDLE_ID DISPLAY_NAME
set -eu
# Byte-wise matching and escaping, whatever the caller's locale.
LC_ALL=C
export LC_ALL

fail() {
    printf 'rename.sh: %s\n' "$1" >&2
    exit 1
}

[ "$#" -eq 3 ] || fail "expected 3 arguments (package name, bundle id, display name), got $#"
slug=$1 bundle_id=$2 display_name=$3

for file in pubspec.yaml android/app/build.gradle android/app/src/main/kotlin/MainActivity.kt \
    ios/Runner/Info.plist ios/Flutter/dev.xcconfig ios/Flutter/prod.xcconfig; do
    [ -f "$file" ] || fail "run this in the app project: $file is missing"
done

# A reverse-domain identifier that both stores accept: two or more parts, each
# a letter followed by letters and digits (Android forbids "-", iOS "_").
valid_bundle_id() {
    case $1 in
        *[!A-Za-z0-9.]* | .* | *. | *..* | *.[0-9]* | [0-9]*) return 1 ;;
        *.*) return 0 ;;
        *) return 1 ;;
    esac
}
valid_bundle_id "$bundle_id" ||
    fail "'$bundle_id' is not a valid bundle identifier: use two or more dot-separated parts of letters and digits, each starting with a letter (e.g. com.example.app)"
[ -n "$display_name" ] || fail "the display name is empty"

# The Dart package name: lower_snake_case, not starting with a digit, not a
# reserved word. A slug that starts with a digit or is a reserved word is
# adjusted rather than refused, since the slug itself is fixed by the name.
case $slug in
    '') fail "the package name is empty (the project name has no letters or digits)" ;;
    *[!a-z0-9_]*) fail "'$slug' is not a valid package name: use lower-case letters, digits and '_'" ;;
esac
package=$slug
case $package in [0-9]*) package=app_$package ;; esac
case $package in
    abstract | as | assert | async | await | break | case | catch | class | const | continue | \
        covariant | default | deferred | do | dynamic | else | enum | export | extends | extension | \
        external | factory | false | final | finally | for | function | get | hide | if | implements | \
        import | in | interface | is | late | library | mixin | new | null | on | operator | part | \
        required | rethrow | return | set | show | static | super | switch | sync | this | throw | \
        true | try | typedef | var | void | while | with | yield)
        package=${package}_app ;;
esac
[ "$package" = "$slug" ] || printf 'Package name %s is not allowed by Dart; using %s\n' "$slug" "$package"

# escape MODE TEXT: TEXT as a literal for a Dart single-quoted string ("dart"),
# an XML text node ("xml") or a double-quoted Android string resource
# ("android"). A trailing "x" keeps command substitution from eating newlines.
escape() {
    ESCAPE_TEXT=$2 awk -v mode="$1" 'BEGIN {
        s = ENVIRON["ESCAPE_TEXT"]; out = ""
        for (i = 1; i <= length(s); i++) {
            c = substr(s, i, 1)
            if (mode == "dart") {
                if (c == "\\" || c == "'\''" || c == "$") c = "\\" c
                else if (c == "\n") c = "\\n"
                else if (c == "\r") c = "\\r"
            } else {
                if (mode == "android") {
                    if (c == "\\" || c == "\"") c = "\\" c
                    else if (c == "\n") c = "\\n"
                    else if (c == "\t") c = "\\t"
                }
                if (c == "&") c = "&amp;"
                else if (c == "<") c = "&lt;"
                else if (c == ">") c = "&gt;"
                else if (mode == "xml" && c == "\"") c = "&quot;"
            }
            out = out c
        }
        printf "%sx", out
    }'
}

# rewrite FILE MODE KEY TEXT: in FILE, every line whose text (after its
# indentation) starts with KEY ("line" mode), or that follows a line reading
# KEY ("next" mode), becomes its indentation followed by TEXT. Fails when no
# line matched.
rewrite() {
    file=$1
    REWRITE_KEY=$3 REWRITE_TEXT=$4 awk -v mode="$2" '
        {
            text = $0; sub(/^[ \t]+/, "", text)
            indent = substr($0, 1, length($0) - length(text))
            if ((mode == "line" && index(text, ENVIRON["REWRITE_KEY"]) == 1) || (mode == "next" && after_key)) {
                print indent ENVIRON["REWRITE_TEXT"]; found = 1
            } else {
                print
            }
            after_key = (text == ENVIRON["REWRITE_KEY"])
        }
        END { exit found ? 0 : 3 }' "$file" >"$file.tmp" || {
        rm -f "$file.tmp"
        fail "could not find '$3' in $file"
    }
    mv "$file.tmp" "$file"
}

# write_file FILE: stdin becomes FILE, replacing it only once it is complete.
write_file() {
    cat >"$1.tmp" || { rm -f "$1.tmp"; fail "cannot write $1"; }
    mv "$1.tmp" "$1"
}

dart_name=$(escape dart "$display_name") && dart_name=${dart_name%x}
xml_name=$(escape xml "$display_name") && xml_name=${xml_name%x}
android_name=$(escape android "$display_name") && android_name=${android_name%x}

rewrite pubspec.yaml line 'name:' "name: $package"

rewrite android/app/build.gradle line 'namespace ' "namespace \"$bundle_id\""
rewrite android/app/build.gradle line 'applicationId ' "applicationId \"$bundle_id\""
rewrite android/app/src/main/kotlin/MainActivity.kt line 'package ' "package $bundle_id"
write_file android/app/src/main/res/values/strings.xml <<XML
<?xml version="1.0" encoding="utf-8"?>
<resources>
    <string name="app_name">"$android_name"</string>
</resources>
XML

rewrite ios/Flutter/dev.xcconfig line 'PRODUCT_BUNDLE_IDENTIFIER' "PRODUCT_BUNDLE_IDENTIFIER = $bundle_id.dev"
rewrite ios/Flutter/prod.xcconfig line 'PRODUCT_BUNDLE_IDENTIFIER' "PRODUCT_BUNDLE_IDENTIFIER = $bundle_id"
rewrite ios/Runner/Info.plist next '<key>CFBundleDisplayName</key>' "<string>$xml_name</string>"
rewrite ios/Runner/Info.plist next '<key>CFBundleName</key>' "<string>$package</string>"

write_file lib/app_identity.dart <<DART
// Written by rename.sh: the name the app shows.
const String appDisplayName = '$dart_name';
DART

printf 'Renamed the app to %s (package %s, bundle id %s; dev: %s.dev)\n' "$display_name" "$package" "$bundle_id" "$bundle_id"
