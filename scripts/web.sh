#!/usr/bin/env bash
# Builds Quillop for the browser with Debian's emscripten and serves it on 127.0.0.1.
#   scripts/web.sh          build, then serve (prints the address; Ctrl-C stops)
#   scripts/web.sh build    build only (build/web/site holds the page)
# The libraries are built from Debian's source packages, pinned below, into a cache outside the
# tree (QL_WEB_CACHE, default ~/.cache/quillop-web) that is reused while the pins match. A cache
# entry is made in a scratch folder and moved into place whole, with a checksum list; an entry
# whose files do not match their checksums is thrown away and built again.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
mode=${1:-serve}
case "$mode" in build | serve) ;; *) echo "usage: scripts/web.sh [build|serve]" >&2; exit 2 ;; esac

# Debian source packages (name=version) the web build is made from.
pins=(libsdl2=2.26.5+dfsg-1 libsdl2-ttf=2.20.1+dfsg-2
  freetype=2.12.1+dfsg-5+deb12u4 box2d=2.4.1-3 bullet=3.24+dfsg-2 sqlite3=3.40.1-2+deb12u2)
# Bump when the recipe below changes, so that old cache entries are not used.
recipe=7
jobs=${QL_WEB_JOBS:-6}
cache=${QL_WEB_CACHE:-$HOME/.cache/quillop-web}
export NODE_PATH=/usr/share/nodejs  # emcc's own node modules (acorn) live there
node_emulator="/usr/bin/node;--no-experimental-fetch"

fail() { echo "web: $*" >&2; exit 1; }

# --- tools ----------------------------------------------------------------------------------
need=()
for p in emscripten chromium dpkg-dev nodejs cmake ninja-build nlohmann-json3-dev libstb-dev python3 fonts-dejavu-core; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  [ "$(id -u)" -eq 0 ] || fail "missing packages: ${need[*]}; run as root (or sudo apt-get install ${need[*]})"
  echo "web: installing ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  { apt-get update -qq && apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null; } ||
    fail "cannot install ${need[*]} with apt-get (is the Debian package registry reachable?)"
fi

# --- libraries -------------------------------------------------------------------------------
key=$(printf '%s\n' "${pins[@]}" "recipe=$recipe" "$(emcc --version | head -1)" | sha256sum | cut -c1-16)
libs=$cache/libs-$key

cache_ok() { [ -f "$libs/SHA256SUMS" ] && (cd "$libs" && sha256sum --quiet -c SHA256SUMS >/dev/null 2>&1); }

fetch_sources() {  # $1: folder to unpack into
  local apt=$cache/apt dl=$1/dl
  mkdir -p "$apt/sources" "$apt/lists/partial" "$dl"
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$apt/sources/debian-src.sources"
  local opts=(-o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$apt/sources" -o "Dir::State::Lists=$apt/lists"
    -o APT::Sandbox::User=root)
  apt-get -qq "${opts[@]}" update >"$cache/fetch.log" 2>&1 &&
    (cd "$dl" && apt-get -qq "${opts[@]}" source --download-only "${pins[@]}" >>"$cache/fetch.log" 2>&1) ||
    fail "cannot fetch the Debian source packages ${pins[*]} (see $cache/fetch.log; is the Debian package registry reachable?)"
  mkdir -p "$1/src"
  for f in "$dl"/*.orig.tar.*; do
    case "$f" in *.asc | *-www.* | *-ft2demos.* | *-ft2docs.*) continue ;; esac
    tar -xf "$f" -C "$1/src"
  done
}

# Compiles C files in parallel into one static library: $1 library, $2 flags file, rest sources.
compile_lib() {
  local lib=$1 flags=$2
  shift 2
  local objs=$work/obj/$(basename "$lib" .a)
  mkdir -p "$objs"
  # Each file's messages go to its log; a failure shows the first lines of the log.
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c 'o="$0/$(basename "{}").o"; emcc @"$1" -c "{}" -o "$o" >"$o.log" 2>&1 ||
    { echo "web: cannot compile {}:" >&2; grep -m5 error "$o.log" >&2; exit 255; }' "$objs" "$flags"
  emar rcs "$lib" "$objs"/*.o
}

# (Libraries by path: emcc reads -lSDL2 and its kin as requests for its own downloaded ports.)
pcfile() {  # name, version, libs, [requires]
  cat >"$out/lib/pkgconfig/$1.pc" <<EOF
prefix=$libs
includedir=\${prefix}/include
libdir=\${prefix}/lib
Name: $1
Description: $1 for the web build
Version: $2
Requires: ${4:-}
Libs: $3
Cflags: -I\${includedir} -I\${includedir}/SDL2
EOF
}

build_libs() {
  work=$cache/building-$key-$$
  out=$work/out
  rm -rf "$work"
  mkdir -p "$out/include/SDL2" "$out/lib/pkgconfig"
  trap 'rm -rf "$work"' EXIT
  echo "web: building the libraries into $libs (once per set of pinned versions)"
  fetch_sources "$work"
  local s=$work/src common=(-O2 -pthread -w -fexceptions)
  local t0=$SECONDS

  # SDL2 from its own emscripten configuration header (no configure checks): the emscripten
  # video, audio, timer and file-system drivers, the software and GLES2 renderers, pthreads.
  local sdl=$s/SDL2-2.26.5
  cp "$sdl"/include/*.h "$out/include/SDL2/"
  printf '%s\n' "${common[@]}" -I"$sdl/include" >"$work/sdl.flags"
  local sdl_src=()
  for d in . atomic audio audio/emscripten audio/dummy audio/disk cpuinfo dynapi events file filesystem/emscripten \
    haptic haptic/dummy joystick joystick/emscripten joystick/virtual hidapi loadso/dlopen locale locale/emscripten \
    main/dummy misc misc/emscripten power power/emscripten render render/software render/opengles2 sensor sensor/dummy \
    stdlib thread thread/pthread timer timer/unix video video/emscripten video/dummy video/yuv2rgb libm; do
    for f in "$sdl/src/$d"/*.c; do [ -e "$f" ] && sdl_src+=("$f"); done
  done
  compile_lib "$out/lib/libSDL2.a" "$work/sdl.flags" "${sdl_src[@]}"
  pcfile sdl2 2.26.5 "\${libdir}/libSDL2.a"
  echo "web: SDL2 built ($((SECONDS - t0)) s)"

  # FreeType, the modules a TrueType font needs.
  local ft=$s/freetype-2.12.1
  # Only the modules compiled here are registered (the default list names every driver).
  mkdir -p "$work/ftconf"
  printf 'FT_USE_MODULE( %s )\n' "FT_Module_Class, autofit_module_class" "FT_Driver_ClassRec, tt_driver_class" \
    "FT_Module_Class, psnames_module_class" "FT_Module_Class, pshinter_module_class" "FT_Module_Class, sfnt_module_class" \
    "FT_Renderer_Class, ft_smooth_renderer_class" "FT_Renderer_Class, ft_raster1_renderer_class" >"$work/ftconf/ftmodule_web.h"
  printf '%s\n' "${common[@]}" -I"$ft/include" -I"$work/ftconf" -DFT2_BUILD_LIBRARY "-DFT_CONFIG_MODULES_H=<ftmodule_web.h>" >"$work/ft.flags"
  compile_lib "$out/lib/libfreetype.a" "$work/ft.flags" \
    "$ft"/src/base/{ftbase,ftinit,ftsystem,ftdebug,ftbitmap,ftglyph,ftstroke,ftsynth,ftmm}.c \
    "$ft"/src/{truetype/truetype,sfnt/sfnt,smooth/smooth,raster/raster,autofit/autofit,psnames/psnames,pshinter/pshinter,gzip/ftgzip}.c
  cp -r "$ft/include/freetype" "$ft/include/ft2build.h" "$out/include/"

  # SDL2_ttf without HarfBuzz.
  local ttf=$s/SDL2_ttf-2.20.1
  printf '%s\n' "${common[@]}" -I"$out/include" -I"$out/include/SDL2" -DTTF_USE_HARFBUZZ=0 >"$work/ttf.flags"
  compile_lib "$out/lib/libSDL2_ttf.a" "$work/ttf.flags" "$ttf/SDL_ttf.c"
  cp "$ttf/SDL_ttf.h" "$out/include/SDL2/"
  pcfile SDL2_ttf 2.20.1 "\${libdir}/libSDL2_ttf.a \${libdir}/libfreetype.a" sdl2

  # SQLite: the amalgamation is made natively, then compiled once.
  local sq=$s/sqlite3-3.40.1
  (cd "$sq" && ./configure -q >/dev/null && make -s sqlite3.c >/dev/null 2>&1) || fail "cannot make the SQLite amalgamation"
  printf '%s\n' "${common[@]}" -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=1 >"$work/sq.flags"
  compile_lib "$out/lib/libsqlite3.a" "$work/sq.flags" "$sq/sqlite3.c"
  cp "$sq/sqlite3.h" "$out/include/"
  pcfile sqlite3 3.40.1 "\${libdir}/libsqlite3.a"

  # Box2D and Bullet with their own CMake files.
  local cm=(-G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$out" "-DCMAKE_CROSSCOMPILING_EMULATOR=$node_emulator"
    "-DCMAKE_C_FLAGS=${common[*]}" "-DCMAKE_CXX_FLAGS=${common[*]}")
  emcmake cmake -S "$s/box2d-2.4.1" -B "$work/box2d" "${cm[@]}" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF >"$work/box2d.log" 2>&1 && cmake --build "$work/box2d" -j "$jobs" >>"$work/box2d.log" 2>&1 &&
    cmake --install "$work/box2d" >>"$work/box2d.log" 2>&1 || fail "Box2D did not build (see $work/box2d.log)"
  emcmake cmake -S "$s/bullet3-3.24" -B "$work/bullet" "${cm[@]}" -DBUILD_BULLET3=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DINSTALL_LIBS=ON \
    -DBUILD_PYBULLET=OFF -DUSE_GLUT=OFF -DBUILD_SHARED_LIBS=OFF >"$work/bullet.log" 2>&1 &&
    cmake --build "$work/bullet" -j "$jobs" >>"$work/bullet.log" 2>&1 &&
    cmake --install "$work/bullet" >>"$work/bullet.log" 2>&1 || fail "Bullet did not build (see $work/bullet.log)"
  [ -f "$out/lib/libBulletDynamics.a" ] || fail "Bullet installed no libraries (see $work/bullet.log)"
  pcfile bullet 3.24 "$(printf '${libdir}/lib%s.a ' BulletSoftBody BulletDynamics BulletCollision LinearMath)"
  sed -i 's|^Cflags: .*|Cflags: -I${includedir}/bullet -I${includedir}|' "$out/lib/pkgconfig/bullet.pc"

  (cd "$out" && find . -type f ! -name SHA256SUMS -print0 | sort -z | xargs -0 sha256sum >SHA256SUMS)
  # The finished entry's prefix is its final place.
  grep -rl "$out" "$out/lib" | xargs -r sed -i "s|$out|$libs|g"
  (cd "$out" && find . -type f ! -name SHA256SUMS -print0 | sort -z | xargs -0 sha256sum >SHA256SUMS)
  rm -rf "$libs"
  mv "$out" "$libs"
  rm -rf "$work"
  trap - EXIT
  echo "web: libraries built in $((SECONDS - t0)) s"
}

mkdir -p "$cache"
if ! cache_ok; then
  # One builder at a time; scratch folders of builds that were killed are cleared.
  exec 9>"$cache/lock"
  flock 9
  if ! cache_ok; then
    rm -rf "$cache"/building-*
    [ -d "$libs" ] && echo "web: the cached libraries in $libs are incomplete or damaged; building them again"
    build_libs
  fi
  flock -u 9
fi
[ "${QL_WEB_LIBS_ONLY:-0}" = 1 ] && exit 0

# --- the app ---------------------------------------------------------------------------------
build=$root/build/web
site=$build/site
mkdir -p "$build/hdr/nlohmann" "$build/hdr/cmake/nlohmann_json" "$site"
# Header-only libraries from the installed Debian packages (the host's /usr/include stays out).
# (-p: a copy made again keeps its time, so a second build recompiles nothing for it.)
cp -rp /usr/include/nlohmann/. "$build/hdr/nlohmann/"
cp -rp /usr/include/stb "$build/hdr/"
cat >"$build/hdr/cmake/nlohmann_json/nlohmann_jsonConfig.cmake" <<CMAKE
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$build/hdr")
CMAKE
fonts=/usr/share/fonts/truetype/dejavu
# SDL's audio needs these from emscripten's JS library (a file: the shell would eat the '$').
echo '["$autoResumeAudioContext", "$dynCall"]' >"$build/library-funcs.json"
exports=_main,_malloc,_free,_htons,_ntohs,_ql_web_query,_ql_web_control,_ql_web_visibility,_ql_web_back,_ql_web_pagehide
# The app's optimisation: CMake's Release (-O3) to compile, -O2 to link. QL_WEB_OPT=-Os (or -Oz,
# -O2 ...) sets both; -Os and -Oz shrink the compressed download by about 3 % but slow the frame's
# update down (docs/web.md), so they are not the default.
opt=${QL_WEB_OPT:-}
compile_opt=()
if [ -n "$opt" ]; then
  case "$opt" in -O[0-3s] | -Oz) ;; *) fail "QL_WEB_OPT must be one of -O0 .. -O3, -Os, -Oz" ;; esac
  compile_opt=("-DCMAKE_CXX_FLAGS_RELEASE=$opt -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=$opt -DNDEBUG")
else
  opt=-O2
  compile_opt=("-DCMAKE_CXX_FLAGS_RELEASE=-O3 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O3 -DNDEBUG")
fi
link=($opt -pthread -fexceptions -sPTHREAD_POOL_SIZE=4 -sINITIAL_MEMORY=268435456 -sALLOW_MEMORY_GROWTH=1
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@$build/library-funcs.json" "-sEXPORTED_FUNCTIONS=$exports"
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,stringToUTF8,lengthBytesUTF8,addRunDependency,removeRunDependency -lidbfs.js -sFORCE_FILESYSTEM=1
  --preload-file "$build/preload@/")
# The same app for node, on the real file system (the script tests run in it too).
node_link=($opt -pthread -fexceptions -sPTHREAD_POOL_SIZE=4 -sNODERAWFS=1 -sINITIAL_MEMORY=268435456 -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1 -sEXPORTED_FUNCTIONS=_main,_htons,_ntohs "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@$build/library-funcs.json")
# What the player downloads besides the code: the assets and the two fonts, where the app looks.
rm -rf "$build/preload"
mkdir -p "$build/preload$fonts"
cp -r "$root/assets" "$build/preload/assets"
cp "$fonts/DejaVuSans.ttf" "$fonts/DejaVuSans-Bold.ttf" "$build/preload$fonts/"
t0=$SECONDS
# The link packs the preloaded files, which CMake does not see: a change to them links again.
preload_key=$(cd "$build/preload" && find . -type f -print0 | sort -z | xargs -0 sha256sum | sha256sum | cut -c1-16)
[ "$(cat "$build/app/preload-key" 2>/dev/null)" = "$preload_key" ] || rm -f "$build/app/app/quillop.js"
# A build tree made against other libraries starts again.
[ "$(cat "$build/app/libs-key" 2>/dev/null)" = "$key" ] || rm -rf "$build/app"
mkdir -p "$build/app"
echo "$key" >"$build/app/libs-key"
PKG_CONFIG_LIBDIR=$libs/lib/pkgconfig PKG_CONFIG_PATH= emcmake cmake -S "$root" -B "$build/app" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release "${compile_opt[@]}" -DQL_TESTS=OFF -DQL_BENCH=OFF "-DCMAKE_CROSSCOMPILING_EMULATOR=$node_emulator" \
  "-Dnlohmann_json_DIR=$build/hdr/cmake/nlohmann_json" "-Dbox2d_DIR=$libs/lib/cmake/box2d" \
  "-DCMAKE_CXX_FLAGS=-pthread -fexceptions -Uunix -Wno-deprecated-experimental-coroutine" "-DCMAKE_C_FLAGS=-pthread" \
  "-DCMAKE_EXE_LINKER_FLAGS=-pthread" "-DQL_WEB_LINK_OPTIONS=$(IFS=';'; echo "${link[*]}")" \
  "-DQL_WEB_NODE_LINK_OPTIONS=$(IFS=';'; echo "${node_link[*]}")" >"$build/configure.log" 2>&1 || { tail -20 "$build/configure.log" >&2; fail "cannot configure the web build (see $build/configure.log)"; }
cmake --build "$build/app" -j "$jobs" --target quillop quillop_node || fail "the web build failed"
echo "$preload_key" >"$build/app/preload-key"
rm -rf "$site"
mkdir -p "$site"
cp "$build/app/app/quillop.js" "$build/app/app/quillop.wasm" "$build/app/app/quillop.data" "$build/app/app/quillop.worker.js" "$site/"
page_files=(index.html boot.js store.js manifest.webmanifest icon.svg icon-192.png icon-512.png icon-maskable-512.png)
cp "${page_files[@]/#/$root/web/}" "$site/"
# The service worker keeps this build's files under a name made from their contents, so that
# a new build is a new cache; each entry is [file, bytes] for the loading bar.
files=(index.html "${page_files[@]:1}" quillop.js quillop.wasm quillop.data quillop.worker.js)
build_id=$(cd "$site" && sha256sum "${files[@]}" | sha256sum | cut -c1-12)
list="['./', $(stat -c %s "$site/index.html")]"
for f in "${files[@]}"; do list+=", ['$f', $(stat -c %s "$site/$f")]"; done
sed -e "s|@BUILD@|$build_id|" -e "s|@FILES@|$list|" "$root/web/sw.js" >"$site/sw.js"
# Compressed copies beside the files, for servers that send them (web/serve.mjs does).
node "$root/web/compress.mjs" "$site" || fail "cannot compress the page's files"
echo "web: app built in $((SECONDS - t0)) s; the page is in $site (build $build_id)"

[ "$mode" = serve ] || exit 0
exec node "$root/web/serve.mjs" "$site" "${QL_WEB_PORT:-8080}"
