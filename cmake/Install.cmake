# Installing and packaging the desktop program: `cmake --install` lays out the usual tree
# (bin/, share/farmrace/, the desktop entry, the icons, the man page) and `cpack` turns that tree
# into a .deb and a .tar.gz. A cross build (the browser's) has nothing to install here.
if(CMAKE_CROSSCOMPILING)
  return()
endif()

include(GNUInstallDirs)

# The installed program looks for its content relative to its own folder, so the tree works
# wherever it is installed or unpacked, with no variable set.
set(FARMRACE_INSTALLED_CONTENT_DIR "${CMAKE_INSTALL_DATADIR}/farmrace")
cmake_path(RELATIVE_PATH CMAKE_INSTALL_FULL_DATADIR BASE_DIRECTORY "${CMAKE_INSTALL_FULL_BINDIR}"
           OUTPUT_VARIABLE content_from_bin)
target_compile_definitions(farmrace_app PRIVATE FARMRACE_INSTALLED_CONTENT="${content_from_bin}/farmrace")

install(TARGETS farmrace RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/content/" DESTINATION "${FARMRACE_INSTALLED_CONTENT_DIR}")

configure_file("${PROJECT_SOURCE_DIR}/packaging/farmrace.desktop.in" "${PROJECT_BINARY_DIR}/farmrace.desktop" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/farmrace.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
# The hicolor theme's sizes, drawn by tools/make_icons.py.
install(DIRECTORY "${PROJECT_SOURCE_DIR}/packaging/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")

# The man page is the program's own --help, so the two never disagree. Games go in section 6.
find_program(FARMRACE_HELP2MAN help2man)
set(FARMRACE_MAN_PAGE "")
if(FARMRACE_HELP2MAN)
  set(FARMRACE_MAN_PAGE "${PROJECT_BINARY_DIR}/farmrace.6.gz")
  set(man_include "${PROJECT_SOURCE_DIR}/packaging/farmrace.h2m")
  add_custom_command(
    OUTPUT "${FARMRACE_MAN_PAGE}"
    COMMAND "${FARMRACE_HELP2MAN}" --no-info --section 6 --name "a 3D farm race against three bots"
            --include "${man_include}" --output "${PROJECT_BINARY_DIR}/farmrace.6" "$<TARGET_FILE:farmrace>"
    COMMAND gzip -9nf "${PROJECT_BINARY_DIR}/farmrace.6"
    DEPENDS farmrace "${man_include}"
    COMMENT "Writing the man page from farmrace --help"
    VERBATIM)
  add_custom_target(farmrace_man ALL DEPENDS "${FARMRACE_MAN_PAGE}")
  install(FILES "${FARMRACE_MAN_PAGE}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
else()
  message(STATUS "help2man not found: the install has no man page")
endif()

set(CPACK_PACKAGE_NAME farmrace)
set(CPACK_PACKAGE_VENDOR Tamwick)
set(CPACK_PACKAGE_CONTACT Tamwick)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D farm race against three bots")
set(CPACK_PACKAGE_DESCRIPTION "Steer a farmer and race three bots through four steps: fruit shaken from trees, vegetables mown in fields, milk, eggs and meat from animals, then the finish.")
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps names the packages of the libraries the program links (SDL2, Bullet, FreeType,
# GLES, stb, the C and C++ runtimes) with their lowest versions. SDL2 opens EGL and the font is
# read from its file at run time, so those two are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, fonts-dejavu-core")
# Mesa's drivers draw the window where no other GL driver is installed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
