#!/usr/bin/env bash
# Builds the browser version into build/web/: installs emscripten and the source packages it
# needs, builds SDL2, SDL2_ttf, FreeType, Bullet's collision libraries and OpenSSL's libcrypto
# for wasm once (cached in build/web-deps/prefix), then the game.
#   bash scripts/build-web.sh            the game page
#   bash scripts/build-web.sh --tests    also the unit tests, to run under node
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=$root/build/web-deps
prefix=$deps/prefix
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; elif command -v sudo >/dev/null 2>&1; then sudo "$@"; else
    echo "error: '$*' needs root or sudo" >&2; exit 1; fi
}

# --- the toolchain --------------------------------------------------------------------------------
if ! command -v emcc >/dev/null 2>&1; then
  echo "+ installing emscripten"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends emscripten
fi

# --- source packages (Debian's own), built once -----------------------------------------------------
sources=(libsdl2 libsdl2-ttf freetype bullet openssl)
for package in libgtest-dev libgmock-dev; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$package"
done
if [ ! -f "$prefix/.complete" ]; then
  mkdir -p "$deps/download" "$deps/src" "$deps/build" "$prefix/include"
  if ! ls "$deps/download"/libsdl2_*.orig.tar.* >/dev/null 2>&1; then
    if ! apt-get source --download-only -q libsdl2 >/dev/null 2>&1 </dev/null; then
      # apt needs a deb-src line for the mirror it already uses.
      echo "+ adding Debian source lines for apt"
      as_root tee /etc/apt/sources.list.d/stormrunner-src.sources >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
      as_root apt-get update -q
    fi
    (cd "$deps/download" && apt-get source --download-only -q "${sources[@]}")
  fi
  for archive in "$deps/download"/*.orig.tar.*; do
    case "$archive" in *.asc|*ft2demos*|*ft2docs*) continue ;; esac
    tar -xf "$archive" -C "$deps/src"
  done
  src() { ls -d "$deps/src/$1"-* | head -n 1; }

  echo "+ SDL2 for wasm"
  emcmake cmake -S "$(src SDL2)" -B "$deps/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >/dev/null
  cmake --build "$deps/build/sdl2" -j "$jobs" >/dev/null
  cmake --install "$deps/build/sdl2" >/dev/null

  echo "+ FreeType for wasm"
  emcmake cmake -S "$(src freetype)" -B "$deps/build/freetype" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >/dev/null
  cmake --build "$deps/build/freetype" -j "$jobs" >/dev/null
  cmake --install "$deps/build/freetype" >/dev/null

  echo "+ SDL2_ttf for wasm"
  emcmake cmake -S "$(src SDL2_ttf)" -B "$deps/build/ttf" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF >/dev/null
  cmake --build "$deps/build/ttf" -j "$jobs" >/dev/null
  cmake --install "$deps/build/ttf" >/dev/null

  echo "+ Bullet collision for wasm"
  bullet=$(src bullet3)
  emcmake cmake -S "$bullet" -B "$deps/build/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF >/dev/null
  cmake --build "$deps/build/bullet" -j "$jobs" --target BulletCollision LinearMath >/dev/null
  cp "$deps/build/bullet/src/LinearMath/libLinearMath.a" \
     "$deps/build/bullet/src/BulletCollision/libBulletCollision.a" "$prefix/lib/"
  (cd "$bullet/src" && find LinearMath BulletCollision -name '*.h' -exec install -D -m 644 {} \
     "$prefix/include/bullet/{}" \; && install -m 644 btBulletCollisionCommon.h "$prefix/include/bullet/")

  echo "+ libcrypto for wasm"
  rm -rf "$deps/build/openssl"
  cp -r "$(src openssl)" "$deps/build/openssl"
  (cd "$deps/build/openssl" &&
    emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine no-sock \
      no-tests no-ui-console no-afalgeng no-async --prefix="$prefix" >/dev/null &&
    emmake make -j "$jobs" build_generated libcrypto.a CROSS_COMPILE= >/dev/null &&
    cp libcrypto.a "$prefix/lib/" && cp -r include/openssl "$prefix/include/")

  echo "+ GoogleTest for wasm"
  emcmake cmake -S /usr/src/googletest -B "$deps/build/gtest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS=-fexceptions >/dev/null
  cmake --build "$deps/build/gtest" -j "$jobs" >/dev/null
  cmake --install "$deps/build/gtest" >/dev/null

  # Header-only libraries come from Debian's headers as they are.
  for dir in fmt glm nlohmann CLI stb; do
    cp -r "/usr/include/$dir" "$prefix/include/"
  done
  touch "$prefix/.complete"
fi

# --- the game -------------------------------------------------------------------------------------
tests=OFF
[ "${1:-}" = "--tests" ] && tests=ON
cmake --preset web -DSTORMRUNNER_WEB_DEPS="$prefix" -DSTORMRUNNER_BUILD_TESTS="$tests" >/dev/null
cmake --build --preset web -j "$jobs"
echo "+ the page is in build/web/: serve that folder (python3 -m http.server -d build/web) and open it"
