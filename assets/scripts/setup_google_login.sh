#!/bin/sh
# Sets the Google sign-in OAuth client id of each flavour: the Dart settings
# that the app hands to Google sign-in, and on iOS the sign-in URL scheme
# taken from the flavour's GoogleService-Info.plist when it is there. An empty
# id leaves that flavour's sign-in unconfigured.
#
# usage: setup_google_login.sh --dev CLIENT_ID --prod CLIENT_ID
set -eu
# Byte-wise matching, whatever the caller's locale.
LC_ALL=C
export LC_ALL

fail() {
    printf 'setup_google_login.sh: %s\n' "$1" >&2
    exit 1
}

usage="usage: setup_google_login.sh --dev CLIENT_ID --prod CLIENT_ID"
dev_set='' prod_set='' dev_id='' prod_id=''
while [ "$#" -gt 0 ]; do
    [ "$#" -ge 2 ] || fail "$1 needs a value; $usage"
    case $1 in
        --dev) dev_id=$2 dev_set=1 ;;
        --prod) prod_id=$2 prod_set=1 ;;
        *) fail "unknown argument '$1'; $usage" ;;
    esac
    shift 2
done
if [ -z "$dev_set" ] || [ -z "$prod_set" ]; then fail "$usage"; fi

for flavor in dev prod; do
    if [ ! -f "lib/config/google_sign_in_$flavor.dart" ] || [ ! -f "ios/Flutter/$flavor.xcconfig" ]; then
        fail "run this in the app project: the $flavor sign-in settings are missing"
    fi
done

# OAuth client ids are made of letters, digits, "-", "." and "_".
check_id() {
    case $2 in
        *[!A-Za-z0-9._-]*) fail "the $1 client id '$2' is not an OAuth client id (letters, digits, '-', '.', '_')" ;;
    esac
}
check_id dev "$dev_id"
check_id prod "$prod_id"

# The iOS URL scheme is the reversed client id of the flavour's iOS app, found
# in its GoogleService-Info.plist; empty when that file is not there yet.
reversed_client_id() {
    plist=ios/config/$1/GoogleService-Info.plist
    [ -f "$plist" ] || return 0
    awk '
        found { sub(/^[ \t]*<string>/, ""); sub(/<\/string>.*$/, ""); print; exit }
        /<key>REVERSED_CLIENT_ID<\/key>/ { found = 1 }' "$plist" | tr -cd 'A-Za-z0-9._-'
}

# set_xcconfig FILE NAME VALUE: the line "NAME = ..." of FILE becomes NAME = VALUE.
set_xcconfig() {
    SETTING_NAME=$2 SETTING_VALUE=$3 awk '
        index($0, ENVIRON["SETTING_NAME"] " =") == 1 { print ENVIRON["SETTING_NAME"] " = " ENVIRON["SETTING_VALUE"]; found = 1; next }
        { print }
        END { exit found ? 0 : 3 }' "$1" >"$1.tmp" || { rm -f "$1.tmp"; fail "no $2 setting in $1"; }
    mv "$1.tmp" "$1"
}

configure() {
    flavor=$1 id=$2
    dart=lib/config/google_sign_in_$flavor.dart
    if [ -n "$id" ]; then value="'$id'"; else value=null; fi
    printf '%s\n' \
        "// Written by setup_google_login.sh: the OAuth client id of the $flavor flavour's" \
        "// Google sign-in, or null when it is not configured." \
        "const String? googleServerClientId = $value;" >"$dart.tmp" || { rm -f "$dart.tmp"; fail "cannot write $dart"; }
    mv "$dart.tmp" "$dart"

    scheme=$(reversed_client_id "$flavor")
    set_xcconfig "ios/Flutter/$flavor.xcconfig" GOOGLE_REVERSED_CLIENT_ID "${scheme:-com.googleusercontent.apps.unconfigured}"

    if [ -z "$id" ]; then
        printf 'Google sign-in for %s is not configured: no client id was given\n' "$flavor"
    else
        printf 'Google sign-in for %s uses client id %s\n' "$flavor" "$id"
        [ -n "$scheme" ] ||
            printf 'Note: ios/config/%s/GoogleService-Info.plist has no REVERSED_CLIENT_ID yet; iOS sign-in needs it (regenerate the Firebase files, then run this again)\n' "$flavor"
    fi
}

configure dev "$dev_id"
configure prod "$prod_id"
