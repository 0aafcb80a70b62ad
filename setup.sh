#!/usr/bin/env bash
# One-stop set-up for Kestrum on Debian 12:
#   bash setup.sh play   install what is missing, build, make the content, start the game
#   bash setup.sh test   install what is missing, build, make the content, run every test
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  liballegro4-dev libjpgalleg4-dev libdumb1-dev allegro4-doc
  libfreetype-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  clang xvfb xauth xdotool imagemagick x11-utils procps
)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > /dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}

case "${1:-play}" in
  play)
    install_packages
    build build
    cd build/game && exec ./kestrum "${@:2}"
    ;;
  test)
    install_packages
    build build
    # The sanitizer build runs the headless tests only; the real program is tested above it.
    build build-asan -DKESTRUM_SANITIZE=ON -DKESTRUM_CONTENT=OFF -DKESTRUM_CONTENT_DIR="$PWD/build/game"
    echo "== headless tests under the address and undefined-behaviour sanitizers"
    (cd build-asan && ctest -L headless --output-on-failure -j "$(nproc)" --timeout 600)
    echo "== the level reader and the tile-map file reader under libFuzzer, for a bounded time each"
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DKESTRUM_FUZZ=ON -DKESTRUM_CONTENT=OFF > /dev/null
    cmake --build build-fuzz --target fuzz_level_reader fuzz_tile_map_file
    for target in level_reader tile_map_file; do
      rm -rf "build-fuzz/corpus_$target" && mkdir -p "build-fuzz/corpus_$target"
      (cd build-fuzz && KESTRUM_FUZZ_SEED_DIR="corpus_$target" "./fuzz_$target" -max_total_time=30 \
        -max_len=65536 -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 "corpus_$target" 2>&1 | tail -12)
    done
    echo "== every test"
    cd build
    ctest --output-on-failure -j "$(nproc)" --timeout 900 | tee ctest.log
    # The runner's own summary closes the output.
    grep -E '^[0-9]+% tests passed' ctest.log
    ;;
  *)
    echo "usage: bash setup.sh play|test" >&2
    exit 2
    ;;
esac
