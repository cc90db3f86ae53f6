#!/bin/sh
# Creates the Android upload keystore FOLDER/NAME.jks (alias ALIAS) with a
# random password, and the signing properties the Gradle build reads. The
# password is made here from the system's random source and reaches keytool
# through its environment: it is never on a command line or in the output.
# Both files are readable by their owner only.
#
# usage: generate_keystore.sh NAME ALIAS FOLDER
set -eu
umask 077

fail() {
    printf 'generate_keystore.sh: %s\n' "$1" >&2
    exit 1
}

[ "$#" -eq 3 ] || fail "expected 3 arguments (name, alias, folder), got $#"
name=$1 alias=$2 folder=$3

case $name in
    '' | */* | .*) fail "'$name' cannot name a keystore file" ;;
esac
[ -n "$alias" ] || fail "the key alias is empty"
[ -d "$folder" ] || fail "folder '$folder' does not exist"
[ -d android ] || fail "run this in the app project: android/ is missing"
command -v keytool >/dev/null 2>&1 || fail "keytool not found: install a JDK and put its bin folder on PATH"

keystore="$folder/$name.jks"
[ ! -e "$keystore" ] || fail "'$keystore' already exists; remove it first to make a new one"

# 24 random bytes as 48 hexadecimal digits.
password=$(od -An -N24 -tx1 /dev/urandom | tr -d ' \n')
[ "${#password}" -eq 48 ] || fail "cannot read the system's random source /dev/urandom"

KEYSTORE_PASSWORD=$password keytool -genkeypair -noprompt \
    -keystore "$keystore" -storetype PKCS12 \
    -alias "$alias" -storepass:env KEYSTORE_PASSWORD -keypass:env KEYSTORE_PASSWORD \
    -keyalg RSA -keysize 2048 -validity 10000 \
    -dname "CN=Android Upload Key" ||
    fail "keytool could not create '$keystore'"

# The properties name the keystore relative to the project folder when it lies
# there, so the project can move; elsewhere by its absolute path.
if [ "$(cd "$folder" && pwd -P)" = "$(pwd -P)" ]; then
    store_file=$name.jks
else
    store_file=$(cd "$folder" && pwd -P)/$name.jks
fi

# Java properties: backslashes and line breaks are escaped, leading blanks kept.
properties_value() {
    PROPERTY_VALUE=$1 awk 'BEGIN {
        s = ENVIRON["PROPERTY_VALUE"]; out = ""
        for (i = 1; i <= length(s); i++) {
            c = substr(s, i, 1)
            if (c == "\\") c = "\\\\"
            else if (c == "\n") c = "\\n"
            else if (c == "\r") c = "\\r"
            else if (c == " " && out == "") c = "\\ "
            out = out c
        }
        printf "%s", out
    }'
}

tmp=android/key.properties.tmp
{
    printf '# Upload key made by generate_keystore.sh; keep it out of version control.\n'
    printf 'storeFile=%s\n' "$(properties_value "$store_file")"
    printf 'storePassword=%s\n' "$password"
    printf 'keyAlias=%s\n' "$(properties_value "$alias")"
    printf 'keyPassword=%s\n' "$password"
} >"$tmp" || { rm -f "$tmp"; fail "cannot write android/key.properties"; }
mv "$tmp" android/key.properties

printf 'Created %s (alias %s) and android/key.properties\n' "$keystore" "$alias"
