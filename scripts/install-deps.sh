#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
set -e
need=()
have() { dpkg -s "$1" >/dev/null 2>&1; }
for p in cmake make g++ ccache g++-mingw-w64-x86-64 mingw-w64-tools wine64 wine xvfb \
         imagemagick fonts-liberation fonts-wine googletest clang libclang-rt-14-dev msitools wixl zip x11-utils xdotool python3; do
  have "$p" || need+=("$p")
done
[ ${#need[@]} -eq 0 ] && exit 0
echo "Installing: ${need[*]}"
SUDO=; [ "$(id -u)" -ne 0 ] && SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}" >/dev/null
