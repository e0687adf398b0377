#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when
# any is missing, and those of the groups named: tools/install-deps.sh [fuzz].
# The fuzz group (clang and its libFuzzer runtime) serves fuzz/run.sh only.
# Uses sudo when not run as root.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libfreetype-dev zlib1g-dev libenet-dev fonts-liberation2
  googletest libgtest-dev libgmock-dev libbenchmark-dev
)
for group in "$@"; do
  case "$group" in
    fuzz) packages+=(clang libclang-rt-dev) ;;
    *) echo "install-deps.sh: no package group '$group' (known: fuzz)" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
