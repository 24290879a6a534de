#!/bin/sh
# Builds the test configuration (ASan + UBSan) in build-dev/ and runs every test.
# Extra arguments go to ctest, e.g. ./test.sh -L unit  or  ./test.sh -L e2e
set -eu
cd "$(dirname "$0")"

scripts/install-deps test
cmake --preset dev
cmake --build --preset dev --parallel "$(nproc)"
ctest --preset dev --parallel "$(nproc)" "$@"
