# The Debian package, built by CPack from what cmake/Install.cmake installs:
#   cpack --config build-package/CPackConfig.cmake   (scripts/package does it all)
# It installs under /usr: /usr/bin/vonnet*, /usr/lib/vonnet/*.so, /usr/share/vonnet/...
# Dependencies come from dpkg-shlibdeps (Qt 6 Widgets, libxml2, zlib, the C++ runtime).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vonnet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vonnet")
set(CPACK_PACKAGE_CONTACT "Vonnet maintainers <vonnet@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "settings history viewer and copier for LX-900 data-logger base units")
set(CPACK_PACKAGE_DESCRIPTION
    "Vonnet reads the settings history files (*.dat) of the base units of the LX-900
wireless data-logger family, shows every setting, and copies the settings into a
base unit connected by USB. It also changes the frequency channels of the unit's
registration groups and of a remote unit in optical contact.
.
The package holds the desktop program vonnet (Japanese user interface, with an
English language module), the command line vonnet-cli, and the base unit
emulator vonnet-emu with its USB library, so that everything can be tried
without hardware.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # vonnet_1.0.3_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps names the libraries the programs link (the toolkit's X11 platform plugin
# comes with libqt6gui6). The windows are in Japanese: a font with its characters and the
# toolkit's translations (the buttons of its message boxes and its file dialog) are
# recommended, not required, as the command line does without.
if(TARGET vonnet)
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, qt6-translations-l10n")
endif()
# The bash completion in /usr/share/bash-completion/completions/ is loaded by bash-completion,
# which most systems have; the programs do without it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

include(CPack)
