#!/usr/bin/env bash
# Refuses `co_return` of a member in src/: QCoro moves a returned lvalue out,
# so the member would be empty after the first call (src/base/coroutines.md).
set -euo pipefail
src="${1:?usage: co_return_check.sh SRC_DIR}"
pattern='co_return[[:space:]]+[*]?[[:space:]]*(this->|self->)?m_[A-Za-z0-9_]*[[:space:]]*;'
if found="$(grep -rnE --include='*.cpp' --include='*.h' "$pattern" "$src")"; then
  echo "co_return of a member moves it out of the object; return a copy (src/base/coroutines.md):" >&2
  echo "$found" >&2
  exit 1
fi
echo "no co_return of a member in $src"
