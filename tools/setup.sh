#!/usr/bin/env bash
# Shared set-up for ./run, ./test and .ci/run: installs missing Debian packages, then
# configures and builds into the given folder. Quick when nothing changed.
# usage: [QUORVEL_TARGETS="t1 t2"] tools/setup.sh BUILD_DIR [extra cmake arguments...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$1; shift

missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done < "$top/tools/debian-packages.txt"

if ((${#missing[@]})); then
  echo "Installing missing packages: ${missing[*]}" >&2
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi

# Extra arguments configure an existing folder again; the defaults are for a new one only,
# so a folder keeps the build type it was made with. A configure that failed leaves a
# cache but no build files: configure again then.
defaults=()
[[ -f "$build/CMakeCache.txt" ]] || defaults=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [[ ! -f "$build/build.ninja" ]] || (($#)); then
  cmake -S "$top" -B "$build" "${defaults[@]}" "$@" >/dev/null
fi
# QUORVEL_TARGETS, when set, names the only targets to build (space-separated).
targets=()
for target in ${QUORVEL_TARGETS:-}; do
  targets+=(--target "$target")
done
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
