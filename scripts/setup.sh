#!/usr/bin/env bash
# Installs what Pelorin needs to build, test and run on Debian 12; skips what is already there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config
    qt6-base-dev qt6-declarative-dev qt6-declarative-private-dev qt6-svg-dev qt6-image-formats-plugins
    qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
    qml6-module-qtquick-shapes qml6-module-qtquick-window qml6-module-qtquick-templates
    qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel   # the folder dialog is built on it
    qml6-module-qtqml-workerscript
    qml6-module-qttest libqt6svg6
    qcoro-qt6-dev libjpeg62-turbo-dev libjpeg-turbo-progs libheif-dev libheif-examples libexif-dev
    libpng-dev zlib1g-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libgl-dev libxkbcommon-dev
    fonts-inter adwaita-icon-theme xdg-utils
    xvfb xauth xdotool dbus-x11 at-spi2-core python3-pyatspi
    dpkg-dev desktop-file-utils appstream   # the package: its dependencies, its checks
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    echo "Installing: ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
