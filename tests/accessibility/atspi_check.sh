#!/bin/sh
# The real thing once: Pendrel in an X server (Xvfb) with the AT-SPI
# accessibility bus, read by a screen reader's library (pyatspi). Lists what
# the dashboard and a project's workspace tell a screen reader, reaching the
# workspace through a click on the project's card.
# usage: atspi_check.sh PENDREL
# Exit 77 (skipped) where Xvfb, D-Bus, AT-SPI or pyatspi are missing.
set -eu
pendrel=$1
here=$(dirname "$0")
for tool in Xvfb dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/bootstrap installs it)"; exit 77; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "at-spi2-core is not installed"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi is not installed"; exit 77; }

work=$(mktemp -d)
# shellcheck disable=SC2317 # run by the trap
cleanup() {
  if [ -n "${session:-}" ]; then kill -TERM -- "-$session" 2>/dev/null || true; fi
  if [ -n "${xvfb:-}" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" HUP INT TERM

# A display number Xvfb picks itself, handed back on a pipe.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
read -r display <"$work/display"
export DISPLAY=":$display"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" PENDREL_DOCUMENTS_DIR="$work/documents"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$PENDREL_DOCUMENTS_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
printf 'icon' >"$work/icon.png"
"$pendrel" project add --name Shop --bundle-id com.acme.shop --path "$work/shop" \
  --prod-icon "$work/icon.png" --dev-icon "$work/icon.png" >/dev/null

# Qt's bridge talks to the accessibility bus of this private session bus.
# The session runs in a process group of its own, ended as a whole: the
# daemons it starts (the accessibility bus, a keyring) must not outlive it,
# or hold CTest's output open.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# shellcheck disable=SC2016 # the inner shell expands them
setsid dbus-run-session -- sh -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  sleep 1
  "$0" &
  app=$!
  timeout 240 /usr/bin/python3 -u "$1"
  status=$?
  kill $app 2>/dev/null
  exit $status' "$pendrel" "$here/atspi_tree.py" &
session=$!
status=0
wait "$session" || status=$?
kill -TERM -- "-$session" 2>/dev/null || true
exit "$status"
