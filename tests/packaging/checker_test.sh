#!/bin/sh
# Runs a checker from Debian on a file; exit 77 (skipped) where it is missing.
# usage: checker_test.sh PROGRAM [ARGS...] FILE
set -eu
command -v "$1" >/dev/null || { echo "$1 is not installed (scripts/bootstrap installs it)"; exit 77; }
exec "$@"
