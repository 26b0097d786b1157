#!/usr/bin/env bash
# Installs, from Debian's packages, everything Veldoria needs to build, play
# and test.  Run as root (or with sudo) on Debian 12.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends \
    g++ cmake make pkg-config clang-format \
    libsdl2-dev libpng-dev libfreetype-dev zlib1g-dev \
    libgtest-dev libgmock-dev libbenchmark-dev \
    fonts-pc netpbm \
    clang libclang-rt-14-dev \
    xvfb xauth xdotool imagemagick
