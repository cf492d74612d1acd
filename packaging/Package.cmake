# What `cpack` makes of the install: a .deb (the layout under /usr that cmake/Install.cmake
# chooses there) and a .tar.gz to unpack anywhere.
set(CPACK_PACKAGE_NAME farmrace)
set(CPACK_PACKAGE_VENDOR "the Farm race authors")
set(CPACK_PACKAGE_CONTACT "Farm race maintainers <maintainers@farmrace.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D farm race against three bots")
# Debian's control file keeps the long description's lines as they are, so they are wrapped here.
set(CPACK_PACKAGE_DESCRIPTION [=[
Steer a farmer with an on-screen stick and race three bots through four
steps: fruit shaken from trees, vegetables mown in fields, milk, eggs and
meat from animals, then the finish. Sheep knock contestants over, a ranking
board shows who is ahead, and every race won raises the level.]=])
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)
# Modes of their own for the folders, not those of the packager's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The dates written into the packages, so that two builds of one commit give the same bytes.
configure_file("${CMAKE_CURRENT_LIST_DIR}/CPackOptions.cmake.in" "${PROJECT_BINARY_DIR}/CPackOptions.cmake" @ONLY)
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_BINARY_DIR}/CPackOptions.cmake")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# dpkg-shlibdeps names the packages of the libraries the program links (SDL2, Bullet, FreeType,
# GLES, stb, the C and C++ runtimes) with their lowest versions. SDL2 opens EGL and the font is
# read from its file at run time, so those two are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, fonts-dejavu-core")
# Mesa's drivers draw the window where no other GL driver is installed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
