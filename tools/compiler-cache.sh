#!/usr/bin/env bash
# Prints the CMake arguments that put ccache in front of the compilers, when ccache is present.
# The cache lives in the user's cache folder; paths are taken relative to the tree and the build
# folder is left out of the hash, so build/, build-asan/ and a fresh clone share their entries.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
command -v ccache >/dev/null 2>&1 || exit 0
launcher="env;CCACHE_BASEDIR=$root;CCACHE_NOHASHDIR=1;CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache};ccache"
echo "-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher -DCMAKE_C_COMPILER_LAUNCHER=$launcher"
