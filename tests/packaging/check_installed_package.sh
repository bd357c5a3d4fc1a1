#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and uses it as an outside project would:
# the installed host, examples/frontend built with find_package(Vorpal), and the same
# source built with pkg-config's flags, each run on the demo design.
# Usage: check_installed_package.sh CMAKE BUILD_DIR SOURCE_DIR GENERATOR CXX [SANITIZE_FLAG]
set -euo pipefail
cmake=$1 build=$2 source=$3 generator=$4 cxx=$5 sanitize=${6:-}

fail() {
    echo "packaging: $*" >&2
    exit 1
}

for f in bin/vorpal lib/libVorP_Port.so lib/libVorP_Cs.so lib/libVorP_Lc.so lib/libVorP_Device.so \
    lib/libVorC_Engine.so lib/libEneC_NetFlat.so; do
    [[ -e $build/$f ]] || fail "$build/$f is missing: build the whole tree before this test"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vorpal-packaging.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
# Only the install RPATHs may lead the programs to their libraries.
unset LD_LIBRARY_PATH

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }

# The registry loads components from the folder of libVorP_Port: all must be there.
port=$(find "$prefix" -name libVorP_Port.so -print -quit)
[[ -n $port ]] || fail "libVorP_Port.so is not installed"
libdir=$(dirname "$port")
for lib in VorP_Cs VorP_Lc VorP_Device VorC_Engine EneC_NetFlat; do
    [[ -e $libdir/lib$lib.so ]] || fail "lib$lib.so is not installed beside libVorP_Port.so"
done
for f in bin/vorpal include/vorpal/VorI/Engine/IFactory.h include/vorpal/VorC/Engine/SUtility.h \
    include/vorpal/platform/CitP/Factory.h include/vorpal/platform/Cs/Cs_Kinds.h \
    include/vorpal/platform/EceI/Views.h share/man/man1/vorpal.1 \
    share/bash-completion/completions/vorpal; do
    [[ -e $prefix/$f ]] || fail "$f is not installed"
done
for f in VorpalConfig.cmake VorpalConfigVersion.cmake VorpalTargets.cmake; do
    [[ -e $libdir/cmake/Vorpal/$f ]] || fail "cmake/Vorpal/$f is not installed"
done
if command -v readelf >/dev/null && readelf -d "$prefix/bin/vorpal" "$libdir"/lib*.so | grep -qF "$build"; then
    fail "an installed program or library still points into the build tree"
fi

demo=$source/examples/demo
cp "$demo/demo.ucf" "$work/demo.ucf"
"$prefix/bin/vorpal" list nets "$demo/demo.json" "$work/demo.ucf" >"$work/host.out" ||
    fail "the installed host failed: $(cat "$work/host.out")"
nets=$(grep -c . "$work/host.out" || true)
((nets > 0)) || fail "the installed host listed no nets"

# The demo runs from the installed example design, wherever it is started, and shows no path
# of the machine that built it.
[[ -e $prefix/share/vorpal/examples/demo/demo.json && -e $prefix/share/vorpal/examples/demo/demo.ucf ]] ||
    fail "the example design is not installed under share/vorpal/examples/demo"
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && "$prefix/bin/vorpal" demo) >"$work/demo.out" 2>&1 ||
    fail "the installed vorpal demo failed: $(cat "$work/demo.out")"
grep -qF "$prefix/share/vorpal/examples/demo" "$work/demo.out" ||
    fail "the installed demo did not use the installed example: $(cat "$work/demo.out")"
if grep -qF -e "$build" -e "$source" "$work/demo.out"; then
    fail "the installed demo shows a path of the build machine: $(cat "$work/demo.out")"
fi

# Checks one front end's output: the events, the net count and the clock's PERIOD.
check_frontend_output() {
    local out=$1
    grep -qFx "event: engine opened: $demo/demo.json" "$out" || fail "no open event in $(cat "$out")"
    grep -qFx "event: engine closed: $demo/demo.json" "$out" || fail "no close event in $(cat "$out")"
    grep -qFx "nets: $nets" "$out" || fail "expected nets: $nets in $(cat "$out")"
    grep -qFx 'PERIOD of clk: TIMESPEC "TS_clk" = PERIOD "clk_grp" 10 ns HIGH 50%;' "$out" ||
        fail "no PERIOD of clk in $(cat "$out")"
}

flags=()
[[ -n $sanitize ]] && flags=("-DCMAKE_CXX_FLAGS=$sanitize" "-DCMAKE_EXE_LINKER_FLAGS=$sanitize")
"$cmake" -S "$source/examples/frontend" -B "$work/frontend" -G "$generator" \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "${flags[@]}" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; fail "configuring examples/frontend failed"; }
grep -qFx "Vorpal_DIR:PATH=$libdir/cmake/Vorpal" "$work/frontend/CMakeCache.txt" ||
    fail "find_package(Vorpal) did not find the installed package"
if grep -qE -- "-I(system )?$source/(include|platform)" "$work/frontend/compile_commands.json"; then
    fail "examples/frontend was compiled with the source tree's headers"
fi
"$cmake" --build "$work/frontend" -j2 >"$work/build.log" 2>&1 ||
    { cat "$work/build.log" >&2; fail "building examples/frontend failed"; }
"$work/frontend/vorpal_frontend" "$demo/demo.json" "$work/demo.ucf" clk >"$work/frontend.out" ||
    fail "examples/frontend failed: $(cat "$work/frontend.out")"
check_frontend_output "$work/frontend.out"
cmp -s "$demo/demo.ucf" "$work/demo.ucf" || fail "opening and closing changed the constraints file"

export PKG_CONFIG_PATH=$libdir/pkgconfig
cflags=$(pkg-config --cflags vorpal) || fail "pkg-config does not know vorpal"
cflags=${cflags% } # pkg-config ends its output with a space
[[ $cflags == "-I$prefix/include/vorpal -I$prefix/include/vorpal/platform" ]] ||
    fail "pkg-config --cflags vorpal gave '$cflags'"
libs=$(pkg-config --libs vorpal)
# shellcheck disable=SC2086 # the flags are words
"$cxx" -std=c++17 $sanitize $cflags "$source/examples/frontend/frontend.cpp" -o "$work/pc_frontend" \
    $libs -Wl,-rpath,"$libdir" 2>"$work/pc_build.log" ||
    { cat "$work/pc_build.log" >&2; fail "building with pkg-config's flags ($cflags $libs) failed"; }
"$work/pc_frontend" "$demo/demo.json" "$work/demo.ucf" clk >"$work/pc_frontend.out" ||
    fail "the front end built with pkg-config failed: $(cat "$work/pc_frontend.out")"
check_frontend_output "$work/pc_frontend.out"
echo "packaging: installed package, find_package and pkg-config front ends all work"
