#!/bin/sh
# Sets the ads app id of each flavour on each platform: Android reads it from
# android/app/src/<flavour>/ads.properties (the manifest's ads meta-data), iOS
# from GAD_APPLICATION_IDENTIFIER in ios/Flutter/<flavour>.xcconfig.
#
# usage: setup_admob_credentials.sh --dev-android ID --dev-ios ID --prod-android ID --prod-ios ID
set -eu
# Byte-wise matching, whatever the caller's locale.
LC_ALL=C
export LC_ALL

fail() {
    printf 'setup_admob_credentials.sh: %s\n' "$1" >&2
    exit 1
}

usage="usage: setup_admob_credentials.sh --dev-android ID --dev-ios ID --prod-android ID --prod-ios ID"
dev_android='' dev_ios='' prod_android='' prod_ios=''
while [ "$#" -gt 0 ]; do
    [ "$#" -ge 2 ] || fail "$1 needs a value; $usage"
    case $1 in
        --dev-android) dev_android=$2 ;;
        --dev-ios) dev_ios=$2 ;;
        --prod-android) prod_android=$2 ;;
        --prod-ios) prod_ios=$2 ;;
        *) fail "unknown argument '$1'; $usage" ;;
    esac
    shift 2
done

# Ads app ids ("ca-app-pub-<digits>~<digits>") are made of letters, digits, "-", "~", "." and "_".
check_id() {
    case $2 in
        '') fail "no ads app id for $1; $usage" ;;
        *[!A-Za-z0-9~._-]*) fail "the $1 ads app id '$2' is not an ads app id (letters, digits, '-', '~', '.', '_')" ;;
    esac
}
check_id "dev Android" "$dev_android"
check_id "dev iOS" "$dev_ios"
check_id "prod Android" "$prod_android"
check_id "prod iOS" "$prod_ios"

for flavor in dev prod; do
    if [ ! -f "android/app/src/$flavor/ads.properties" ] || [ ! -f "ios/Flutter/$flavor.xcconfig" ]; then
        fail "the $flavor ads settings are missing (were the ads removed from this project?)"
    fi
done

# set_xcconfig FILE NAME VALUE: the line "NAME = ..." of FILE becomes NAME = VALUE.
set_xcconfig() {
    SETTING_NAME=$2 SETTING_VALUE=$3 awk '
        index($0, ENVIRON["SETTING_NAME"] " =") == 1 { print ENVIRON["SETTING_NAME"] " = " ENVIRON["SETTING_VALUE"]; found = 1; next }
        { print }
        END { exit found ? 0 : 3 }' "$1" >"$1.tmp" || { rm -f "$1.tmp"; fail "no $2 setting in $1"; }
    mv "$1.tmp" "$1"
}

configure() {
    flavor=$1 android_id=$2 ios_id=$3
    properties=android/app/src/$flavor/ads.properties
    printf '# Written by setup_admob_credentials.sh: the %s flavour'"'"'s ads app id on Android.\nadmobAppId=%s\n' \
        "$flavor" "$android_id" >"$properties.tmp" || { rm -f "$properties.tmp"; fail "cannot write $properties"; }
    mv "$properties.tmp" "$properties"
    set_xcconfig "ios/Flutter/$flavor.xcconfig" GAD_APPLICATION_IDENTIFIER "$ios_id"
    printf 'Ads app ids for %s: Android %s, iOS %s\n' "$flavor" "$android_id" "$ios_id"
}

configure dev "$dev_android" "$dev_ios"
configure prod "$prod_android" "$prod_ios"
