# Sourced by the build scripts: the compiler cache lives outside the clone, shared by every clone of
# the user (CCACHE_DIR overrides it), and paths inside the clone hash relative to it, so a second
# clone builds warm.
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/lexora/ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
