#!/bin/sh
# Debian's package checker on the .deb: no errors (overrides, each with its
# reason, are in packaging/lintian-overrides).
# usage: lintian_test.sh DEB_DIR
set -eu
command -v lintian >/dev/null || { echo "lintian is not installed (scripts/bootstrap installs it)"; exit 77; }
deb=$(find "$1" -maxdepth 1 -name 'pendrel_*.deb' | head -n 1)
[ -n "$deb" ] || { echo "no .deb was built (see package_deb)"; exit 77; }
lintian --fail-on error --display-info "$deb"
