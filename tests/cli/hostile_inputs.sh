#!/usr/bin/env bash
# Runs the built pendrel binary over hostile and unlucky input: one row of the
# table at the end per case. Every row must end within its time limit, with
# the exit code it expects and its message, and never report success where it
# must fail. Prints one line per row and exits 1 when any row failed.
#
# Usage: hostile_inputs.sh PATH/TO/pendrel
#
# A row:  row NAME EXIT MESSAGE [VAR=VALUE...] -- ARGUMENTS...
#   EXIT     the exit code expected (0 done, 1 failed, 2 wrong arguments)
#   MESSAGE  text that standard error must hold; "out:TEXT" looks for TEXT on
#            standard output instead; empty looks for nothing
#   VAR=...  environment of this row only (PENDREL_DOCUMENTS_DIR, say)
# The fixtures below (files, a FIFO, projects in the catalogue) are there for
# the rows to name; add a fixture when a new row needs one.
set -u

pendrel=${1:?usage: hostile_inputs.sh PATH/TO/pendrel}
limit=30 # seconds a row may take; a row that takes longer hangs

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
export PENDREL_DOCUMENTS_DIR="$work/documents"
unset PENDREL_ACCESS_TOKEN
mkdir -p "$HOME"

failed=0

row() {
    local name=$1 expected=$2 message=$3
    shift 3
    local environment=()
    while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
        environment+=("$1")
        shift
    done
    shift # the "--"
    local code
    env "${environment[@]}" timeout --kill-after=5 "$limit" "$pendrel" "$@" \
        </dev/null >"$work/out" 2>"$work/err"
    code=$?
    local problem=""
    if [ "$code" -eq 124 ] || [ "$code" -eq 137 ]; then
        problem="did not end within ${limit}s"
    elif [ "$expected" -ne 0 ] && [ "$code" -eq 0 ]; then
        problem="reported success"
    elif [ "$code" -ne "$expected" ]; then
        problem="exit code $code, expected $expected"
    elif [ "${message#out:}" != "$message" ]; then
        grep -qF -- "${message#out:}" "$work/out" || problem="standard output lacks: ${message#out:}"
    elif [ -n "$message" ]; then
        grep -qF -- "$message" "$work/err" || problem="standard error lacks: $message"
    fi
    if [ -n "$problem" ]; then
        failed=1
        printf 'FAIL  %s: %s\n      pendrel %s\n' "$name" "$problem" "$*"
        sed 's/^/      err: /' "$work/err" | head -n 5
    else
        printf 'ok    %s\n' "$name"
    fi
}

# A fixture step that must work, or nothing below means anything.
fixture() {
    "$@" >/dev/null || {
        printf 'fixture failed: %s\n' "$*" >&2
        exit 1
    }
}

# Repeats TEXT N times.
repeat() { printf "%${2}s" "" | sed "s/ /$1/g"; }

# Files -------------------------------------------------------------------
printf 'icon bytes' >"$work/icon.png"
mkfifo "$work/pipe"
truncate -s 17M "$work/big.png"
printf 'x' >"$work/plain-file"
printf '{"a": %s%s}' "$(repeat '[' 600)" "$(repeat ']' 600)" >"$work/deep.json"
printf '{"_id": "a", "__v": 0, "a__b": 1, "x_": true, "_meta": {"n": 1}}' >"$work/underscores.json"
printf '{"id": 1, "title": "t"}' >"$work/post.json"

# The catalogue: key 0 without a folder, key 1 with a relative one, key 2
# with a real one and a model.
mkdir -p "$work/app"
fixture "$pendrel" project add --name Empty --bundle-id com.example.empty \
    --prod-icon "$work/icon.png" --dev-icon "$work/icon.png"
fixture "$pendrel" project add --name Relative --bundle-id com.example.relative --path app \
    --prod-icon "$work/icon.png" --dev-icon "$work/icon.png"
fixture "$pendrel" project add --name Shop --bundle-id com.example.shop --path "$work/app" \
    --prod-icon "$work/icon.png" --dev-icon "$work/icon.png"
fixture "$pendrel" models add 2 --name Post --json "$work/post.json"

# A catalogue with a torn last record, as after a crash.
damaged="$work/damaged"
fixture env PENDREL_DOCUMENTS_DIR="$damaged" "$pendrel" project add --name Kept \
    --bundle-id com.example.kept --prod-icon "$work/icon.png" --dev-icon "$work/icon.png"
printf '\x30\x00\x00\x00torn' >>"$damaged/projects.pdrl"

# A store whose box file is a FIFO.
mkdir -p "$work/fifo-store"
mkfifo "$work/fifo-store/projects.pdrl"

# The table ----------------------------------------------------------------
testers='ANDROID_FIREBASE_APP_DISTRIBUTION_TESTERS=qa@x.io
PATH=/tmp/evil:/usr/bin'

# Samples nested deeper than the store reads back are refused before storing.
row "models add: 600 nested arrays" 1 "nests objects and arrays deeper than 256 levels" \
    -- models add 2 --name Deep --json "$work/deep.json"
row "models list: the library still reads" 0 'out:"name":"Post"' -- models list 2
row "codegen: 600 nested arrays" 1 "nests objects and arrays deeper than 256 levels" \
    -- codegen --model Deep --json "$work/deep.json"

# Deployment settings hold one setting per line of the environment file.
row "deploy-config: line break in a setting" 2 \
    "ANDROID_FIREBASE_APP_DISTRIBUTION_TESTERS must not contain line breaks" \
    -- deploy-config 2 --env dev --set "$testers"
row "deploy-config: carriage return" 2 "SCHEME must not contain line breaks" \
    -- deploy-config 2 --env dev --set "SCHEME=dev$(printf '\r')X=1"
row "deploy-config: tab" 2 "IOS_TEAM_ID must not contain line breaks" \
    -- deploy-config 2 --env dev --set "IOS_TEAM_ID=T$(printf '\t')EAM"
row "deploy-config: escape" 2 "KEY_ID must not contain line breaks" \
    -- deploy-config 2 --env prod --set "KEY_ID=K$(printf '\033')[0m"

# A project folder must be an absolute path, or commands run wherever pendrel was started.
row "deploy: project without a folder" 1 "the project has no folder" -- deploy 0 --env dev
row "deploy-config: project without a folder" 1 "the project has no folder" \
    -- deploy-config 0 --env dev --set SCHEME=dev
row "deploy: relative project folder" 1 "it is not an absolute path" -- deploy 1 --env prod
row "deploy-config: relative project folder" 1 "it is not an absolute path" -- deploy-config 1 --env dev

# Only regular files of a sane size are read.
row "project add: FIFO as icon" 1 "is a named pipe (FIFO), not a regular file" \
    -- project add --name N --bundle-id com.example.n --prod-icon "$work/pipe" --dev-icon "$work/icon.png"
row "project add: device as icon" 1 "is a character device, not a regular file" \
    -- project add --name N --bundle-id com.example.n --prod-icon "$work/icon.png" --dev-icon /dev/zero
row "project add: folder as icon" 1 "is a folder, not a regular file" \
    -- project add --name N --bundle-id com.example.n --prod-icon "$work" --dev-icon "$work/icon.png"
row "project add: 17 MB icon" 1 "is larger than the" \
    -- project add --name N --bundle-id com.example.n --prod-icon "$work/big.png" --dev-icon "$work/icon.png"
row "codegen: FIFO as --json" 1 "is a named pipe (FIFO), not a regular file" \
    -- codegen --model Item --json "$work/pipe"
row "codegen: device as --json" 1 "is a character device, not a regular file" \
    -- codegen --model Item --json /dev/urandom
row "models add: FIFO as --json" 1 "is a named pipe (FIFO), not a regular file" \
    -- models add 2 --name Piped --json "$work/pipe"
row "models add: 17 MB --json" 1 "is larger than the" \
    -- models add 2 --name Big --json "$work/big.png"
row "store dump: box file is a FIFO" 1 "not a regular file" -- store dump --dir "$work/fifo-store" projects
row "project list: box file is a FIFO" 1 "not a regular file" \
    PENDREL_DOCUMENTS_DIR="$work/fifo-store" -- project list

# Reading a damaged or missing store says so.
row "project list: damaged box lists the rest" 0 "is damaged and left out" \
    PENDREL_DOCUMENTS_DIR="$damaged" -- project list
row "project list: documents folder is a file" 1 "is not a folder" \
    PENDREL_DOCUMENTS_DIR="$work/plain-file" -- project list
row "models list: documents folder is a file" 1 "is not a folder" \
    PENDREL_DOCUMENTS_DIR="$work/plain-file" -- models list 0

# Keys of document databases generate.
row "codegen: _id, __v, a__b, x_ keys" 0 "out:'__v'" -- codegen --model Doc --json "$work/underscores.json"

# Wrong arguments.
# An environment is exactly dev or prod, refused alike by every command that takes one.
row "deploy: unknown environment" 2 "unknown environment 'staging' (expected dev or prod)" -- deploy 2 --env staging
row "deploy-config: environment in capitals" 2 "unknown environment 'Prod' (expected dev or prod)" \
    -- deploy-config 2 --env Prod
row "ads set: padded environment" 2 "unknown environment ' dev' (expected dev or prod)" \
    -- ads set 2 --env " dev" --android ca-app-pub-1 --ios ca-app-pub-2
row "push send: empty environment" 2 "unknown environment '' (expected dev or prod)" \
    -- push send 2 --env "" --token t --title T --body B
row "firebase apps: environment in capitals" 2 "unknown environment 'DEV' (expected dev or prod)" \
    -- firebase apps 2 --env DEV --platform ios
row "project remove: not a key" 2 "not a store key" -- project remove abc
row "models remove: unknown model" 1 "no model with id" -- models remove 2 nope
row "codegen: model name that is no class name" 2 "is not a valid Dart class name" \
    -- codegen --model "bad name!" --json "$work/post.json"

exit "$failed"
