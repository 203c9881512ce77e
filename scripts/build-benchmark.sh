#!/bin/sh
# Google Benchmark built as Release for the native benchmarks, installed into PREFIX (default
# build/deps/benchmark). Debian's libbenchmark is built without NDEBUG, so every run of a
# benchmark linked to it says "Library was built as DEBUG. Timings may be affected." This builds
# the same version from Debian's source package instead: the source entries of the machine's
# own Debian archive, in an apt configuration of this script's own (the system's is left as it
# is). Does nothing when PREFIX already holds the library.
# Usage: build-benchmark.sh [PREFIX]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=${1:-$root/build/deps/benchmark}
[ -f "$prefix/lib/cmake/benchmark/benchmarkConfig.cmake" ] && exit 0

work=$root/build/deps/benchmark-source
rm -rf "$work"
mkdir -p "$work/etc/sources.list.d" "$work/lists/partial" "$work/cache/archives/partial" \
    "$work/download"

# The machine's Debian suite, from the deb entries the system already uses.
. /etc/os-release
suite=${VERSION_CODENAME:?the Debian release has no code name}
# One-line entries ("deb [options] URI SUITE COMPONENTS...") of that suite, as source entries.
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] || continue
    awk -v suite="$suite" '
        $1 == "deb" {
            n = 2
            if ($2 ~ /^\[/) { while ($n !~ /\]$/) n++; n++ }
            if ($(n + 1) == suite) { $1 = "deb-src"; print }
        }' "$list"
done >"$work/etc/sources.list"
# deb822 stanzas of that suite, as source stanzas of that suite alone.
for list in /etc/apt/sources.list.d/*.sources; do
    [ -f "$list" ] || continue
    awk -v suite="$suite" '
        function flush() {
            if (isdeb && hassuite) {
                print "Types: deb-src"
                print "Suites: " suite
                printf "%s", rest
                print ""
            }
            isdeb = 0; hassuite = 0; rest = ""
        }
        /^[[:space:]]*$/ { flush(); next }
        /^Types:/ { for (i = 2; i <= NF; i++) if ($i == "deb") isdeb = 1; next }
        /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) hassuite = 1; next }
        /^Enabled:[[:space:]]*no/ { isdeb = 0; next }
        { rest = rest $0 "\n" }
        END { flush() }' "$list"
done >"$work/etc/sources.list.d/source.sources"
if [ ! -s "$work/etc/sources.list" ] && [ ! -s "$work/etc/sources.list.d/source.sources" ]; then
    echo "build-benchmark.sh: no Debian archive of suite $suite in the system's apt sources" >&2
    exit 1
fi

private_apt() {
    # As root, apt would download as its own user, which cannot write here.
    sandbox=""
    [ "$(id -u)" -eq 0 ] && sandbox="-o APT::Sandbox::User=root"
    # shellcheck disable=SC2086
    apt-get -q $sandbox -o "Dir::Etc::SourceList=$work/etc/sources.list" \
        -o "Dir::Etc::SourceParts=$work/etc/sources.list.d" \
        -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache" "$@"
}
private_apt update >/dev/null
# The version Debian ships as libbenchmark-dev (its source package is "benchmark").
(cd "$work/download" && private_apt source --download-only benchmark >/dev/null)
archive=$(ls "$work/download"/benchmark_*.orig.tar.* | head -n 1)
mkdir -p "$work/src"
tar -xf "$archive" -C "$work/src" --strip-components=1

cmake -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF \
    -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
    -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_LIBPFM=OFF -DBENCHMARK_INSTALL_DOCS=OFF \
    >/dev/null
cmake --build "$work/build" -j "$(nproc)" >/dev/null
cmake --install "$work/build" >/dev/null
rm -rf "$work"
echo "Google Benchmark (Release) installed in $prefix"
