# The Debian package: `cpack -G DEB` in a build folder (scripts/package.sh) packs what
# `cmake --install` installs, under /usr.
set(CPACK_PACKAGE_NAME pelorin)
set(CPACK_PACKAGE_VENDOR "Pelorin")
set(CPACK_PACKAGE_CONTACT "Pelorin support <support@pelorin.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "make your photos smaller, on your own computer")
set(CPACK_PACKAGE_DESCRIPTION "Pelorin compresses photos from your photo library or from any folder into
smaller JPEGs, shows what each photo saved, compares the original and the copy side by side and
saves the copies back into the library. Photos never leave the computer. The pelorin command
compresses photo files without the window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_STRIP_FILES ON)
# The libraries the programs and modules link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the window loads at run time, which no program links: Qt Quick's QML modules, the image
# format and window-system plugins, the font and the symbols.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-templates, \
qml6-module-qtquick-layouts, qml6-module-qtquick-shapes, qml6-module-qtquick-window, \
qml6-module-qtquick-dialogs, qml6-module-qt-labs-folderlistmodel, qml6-module-qtqml-workerscript, \
qt6-image-formats-plugins, qt6-qpa-plugins, fonts-inter, adwaita-icon-theme")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_GENERATOR DEB)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
