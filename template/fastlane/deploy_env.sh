# shellcheck shell=sh
# Shared by deploy_dev.sh and deploy_prod.sh (sourced, run in the project
# folder): reads the environment file, checks it and runs the lanes.

fail() {
    printf '%s: %s\n' "${0##*/}" "$1" >&2
    exit 1
}

trim() {
    value=$1
    value=${value#"${value%%[![:space:]]*}"}
    value=${value%"${value##*[![:space:]]}"}
    printf '%s' "$value"
}

# load_env_file FILE: exports every NAME=VALUE line of FILE. The file is read
# as data, never run: surrounding double quotes are removed, a leading literal
# "$PWD/" becomes the project folder, and nothing else is expanded.
load_env_file() {
    [ -f "$1" ] || fail "$1 not found: save the deployment settings in Pendrel, which writes it"
    while IFS= read -r line || [ -n "$line" ]; do
        case $line in '' | '#'* | [!A-Za-z_]*) continue ;; *=*) ;; *) continue ;; esac
        name=$(trim "${line%%=*}")
        value=$(trim "${line#*=}")
        case $name in '' | *[!A-Za-z0-9_]*) continue ;; esac
        case $value in \"*\") value=${value#\"} value=${value%\"} ;; esac
        # shellcheck disable=SC2016 # the literal text $PWD/ is meant
        case $value in '$PWD/'*) value=$PWD/${value#'$PWD/'} ;; esac
        export "$name=$value"
    done <"$1"
}

# require FILE NAME...: each NAME must have a value ("null" counts as none).
require() {
    file=$1
    shift
    for name in "$@"; do
        eval "value=\${$name-}"
        case $value in '' | null) fail "$name is not set in $file" ;; esac
    done
}

# use_copied_file NAME: NAME names a credential file. Pendrel copies it into
# credentials/ in the project folder (kept out of version control), so that
# copy is used when it is there, then one an older Pendrel left in the project
# folder itself; otherwise the original path must exist.
use_copied_file() {
    path=''
    eval "path=\${$1}"
    for copy in "$PWD/credentials/${path##*/}" "$PWD/${path##*/}"; do
        if [ -f "$copy" ]; then
            export "$1=$copy"
            return 0
        fi
    done
    [ -f "$path" ] || fail "$1: the file $path was not found, neither there nor in the project folder"
}

# The platforms to deploy: Android everywhere, iOS only on macOS with Xcode.
# DEPLOY_PLATFORMS ("android ios") overrides the choice.
deploy_platforms() {
    if [ -n "${DEPLOY_PLATFORMS-}" ]; then
        printf '%s' "$DEPLOY_PLATFORMS"
    elif [ "$(uname -s)" = Darwin ]; then
        printf 'android ios'
    else
        printf 'android'
    fi
}

# run_lane PLATFORM LANE: through Bundler when setup_fastlane.sh installed the bundle.
run_lane() {
    printf 'Running fastlane %s %s\n' "$1" "$2"
    if [ -f Gemfile.lock ] && command -v bundle >/dev/null 2>&1; then
        bundle exec fastlane "$1" "$2"
    else
        fastlane "$1" "$2"
    fi
}
