#!/bin/sh
# Builds the release configuration into build/ and starts one program in build/run/.
# Usage: ./run.sh [PROGRAM] [the program's own arguments]   (a program of programs.ini;
#                                                           astar_demo when none is given)
#        ./run.sh web [PORT]   builds the web edition and serves it on 127.0.0.1 (default 8000)
set -eu
cd "$(dirname "$0")"

program=${1:-astar_demo}
[ $# -gt 0 ] && shift
# The programs are the blocks of the table, each opened by its name in square brackets.
programs=$(sed -n 's/^\[\([a-z0-9_]*\)\]$/\1/p' programs.ini)
case "$program" in
    web)
        port=${1:-8000}
        # A port taken is said before the build, not after it.
        scripts/serve-web --check-port "$port" || exit $?
        scripts/build-web
        echo "run.sh: the web edition is at http://127.0.0.1:$port/ (Ctrl-C stops the server)"
        exec scripts/serve-web build-web/site "$port" ;;
    *)
        if ! printf '%s\n' "$programs" | grep -qxF -- "$program"; then
            echo "run.sh: unknown program '$program'; choose" \
                 "$(printf '%s, ' $programs)or web" >&2
            exit 2
        fi ;;
esac

scripts/install-deps run
# Every option given, so that build/ is this configuration whatever configured it before; the
# tests (./test.sh) and the benchmarks (the release preset) have folders of their own.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPATHDEMO_BUILD_TESTS=OFF \
    -DPATHDEMO_BUILD_BENCH=OFF -DPATHDEMO_ENABLE_ASAN=OFF -DPATHDEMO_ENABLE_UBSAN=OFF \
    -DPATHDEMO_WERROR=OFF -DPATHDEMO_DEBIAN_PACKAGE=OFF
cmake --build build --parallel "$(nproc)"

if [ ! -x "build/bin/$program" ]; then
    echo "run.sh: build/bin/$program was not built" >&2
    exit 1
fi
cd build/run
exec "../bin/$program" "$@"
