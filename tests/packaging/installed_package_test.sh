#!/bin/sh
# The .deb unpacked into a temporary root, as a user's machine gets it: the
# installed program answers, the desktop entry hands it sample: links, and
# the icon, the man page and the bundled template are where they belong.
# usage: installed_package_test.sh DEB_DIR VERSION
set -eu
deb=$(find "$1" -maxdepth 1 -name 'pendrel_*.deb' | head -n 1)
[ -n "$deb" ] || { echo "no .deb was built (see package_deb)"; exit 77; }
version=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect_file() { [ -f "$root/$1" ] || fail "$1 is not installed"; }

program=$root/usr/bin/pendrel
[ -x "$program" ] || { echo "FAIL: usr/bin/pendrel is not installed"; exit 1; }
# Without a display: the answers must not need one.
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version) || fail "pendrel --version failed"
[ "$answer" = "pendrel $version" ] || fail "pendrel --version said '$answer', not 'pendrel $version'"
help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help) || fail "pendrel --help failed"
case $help in *"commands:"*) ;; *) fail "pendrel --help lists no commands: $help" ;; esac

entry=usr/share/applications/dev.pendrel.Pendrel.desktop
expect_file "$entry"
grep -qx 'Exec=pendrel %u' "$root/$entry" || fail "the desktop entry does not run 'pendrel %u'"
grep -qx 'MimeType=x-scheme-handler/sample;' "$root/$entry" || fail "the desktop entry does not handle sample: links"
grep -qx 'Icon=dev.pendrel.Pendrel' "$root/$entry" || fail "the desktop entry names another icon"

expect_file usr/share/metainfo/dev.pendrel.Pendrel.metainfo.xml
expect_file usr/share/icons/hicolor/scalable/apps/dev.pendrel.Pendrel.svg
for size in 16 22 24 32 48 64 128 256 512; do
  expect_file "usr/share/icons/hicolor/${size}x${size}/apps/dev.pendrel.Pendrel.png"
done
expect_file usr/share/doc/pendrel/copyright

man=usr/share/man/man1/pendrel.1.gz
expect_file "$man"
# Every command of the help has its section in the man page.
for command in $(printf '%s\n' "$help" | sed -n '/^commands:/,/^$/s/^  \([a-z-]*\) .*/\1/p'); do
  gzip -dc "$root/$man" | grep -qx ".SS $command" || fail "the man page has no section for '$command'"
done

# The bundled template: its widgets branch clones.
template=$root/usr/share/pendrel/template.bundle
git clone --quiet --branch widgets "$template" "$root/clone" || fail "the installed template does not clone"
[ -x "$root/clone/setup_fastlane.sh" ] || fail "the installed template's clone has no setup_fastlane.sh"
# A user clones files root installed: git refuses a repository that another
# user owns, and a bundle must not be one.
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
  chmod 755 "$root"
  mkdir "$root/user" && chown nobody "$root/user"
  setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups env HOME="$root/user" \
    git clone --quiet --branch widgets "$template" "$root/user/clone" || fail "another user cannot clone the installed template"
fi

[ "$failures" -eq 0 ]
