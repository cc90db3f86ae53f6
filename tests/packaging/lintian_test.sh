#!/bin/sh
# Debian's package checker on the .deb: no errors, and no overrides to get
# there (any added later goes in packaging/ with its reason beside it).
# usage: lintian_test.sh DEB_DIR
set -eu
command -v lintian >/dev/null || { echo "lintian is not installed (scripts/bootstrap installs it)"; exit 77; }
deb=$(find "$1" -maxdepth 1 -name 'pendrel_*.deb' | head -n 1)
[ -n "$deb" ] || { echo "no .deb was built (see package_deb)"; exit 77; }
lintian --fail-on error --display-info "$deb"
