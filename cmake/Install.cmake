# Installing and packaging the desktop program: `cmake --install` lays out the program, its
# content, the desktop entry, the AppStream metainfo, the icons, the man page, the copyright
# and the changelog, and `cpack` turns that tree into a .deb and a .tar.gz (packaging/Package.cmake).
# A cross build (the browser's) has nothing to install here.
if(CMAKE_CROSSCOMPILING)
  return()
endif()

include(GNUInstallDirs)

# Two layouts, chosen when installing, since `cmake --install --prefix` may change the prefix:
# under /usr, where a distribution's package goes (the .deb's), the program in games/ and the
# content in share/games/farmrace, as Debian lays out games; under any other prefix, bin/ and
# share/farmrace/content. The content has a folder of its own there, so that with a prefix of
# ~/.local it never shares one with the player's data in ~/.local/share/farmrace.
set(plain_content_dir "${CMAKE_INSTALL_DATADIR}/farmrace/content")
install(CODE "
  if(CMAKE_INSTALL_PREFIX MATCHES \"^/usr/*$\")
    set(farmrace_bindir games)
    set(farmrace_contentdir share/games/farmrace)
  else()
    set(farmrace_bindir \"${CMAKE_INSTALL_BINDIR}\")
    set(farmrace_contentdir \"${plain_content_dir}\")
  endif()")

# The program looks for either layout relative to its own folder, so the tree works wherever it
# is installed or unpacked, with no variable set and no build path kept.
cmake_path(RELATIVE_PATH CMAKE_INSTALL_FULL_DATADIR BASE_DIRECTORY "${CMAKE_INSTALL_FULL_BINDIR}"
           OUTPUT_VARIABLE data_from_bin)
set(content_from_bin "${data_from_bin}/farmrace/content")
target_compile_definitions(farmrace_app PRIVATE FARMRACE_CONTENT_FROM_BIN="${content_from_bin}"
                                                FARMRACE_CONTENT_FROM_GAMES="../share/games/farmrace")
# The program in the build folder finds the source tree's content the same way, through a link
# where the plain layout would put it.
set(build_content_link "$<TARGET_FILE_DIR:farmrace>/${content_from_bin}")
add_custom_target(farmrace_build_content
  COMMAND "${CMAKE_COMMAND}" -E make_directory "$<PATH:GET_PARENT_PATH,${build_content_link}>"
  COMMAND "${CMAKE_COMMAND}" -E create_symlink "${PROJECT_SOURCE_DIR}/content" "${build_content_link}"
  VERBATIM)
add_dependencies(farmrace farmrace_build_content)

install(TARGETS farmrace RUNTIME DESTINATION "\${farmrace_bindir}")
# As Debian's own strip step does: the compiler's name and notes are no use in a shipped program.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${farmrace_bindir}/farmrace\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/content/" DESTINATION "\${farmrace_contentdir}")

configure_file("${PROJECT_SOURCE_DIR}/packaging/farmrace.desktop.in" "${PROJECT_BINARY_DIR}/farmrace.desktop" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/farmrace.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
# The hicolor theme's sizes, drawn by tools/make_icons.py.
install(DIRECTORY "${PROJECT_SOURCE_DIR}/packaging/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")

# The date of the newest changelog entry stands for this release wherever a date is written
# (the man page, the package's files), as Debian's tools take it, unless SOURCE_DATE_EPOCH says.
set(changelog "${PROJECT_SOURCE_DIR}/packaging/changelog")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(FARMRACE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  file(STRINGS "${changelog}" release_line REGEX "^ -- " LIMIT_COUNT 1)
  string(REGEX REPLACE "^ -- .*>  " "" release_date "${release_line}")
  execute_process(COMMAND date -u -d "${release_date}" +%s OUTPUT_VARIABLE FARMRACE_SOURCE_DATE_EPOCH
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  # string(TIMESTAMP) below reads it from the environment.
  set(ENV{SOURCE_DATE_EPOCH} "${FARMRACE_SOURCE_DATE_EPOCH}")
endif()

# What software centres list: name, summary, description, screenshots, content rating, release.
string(TIMESTAMP FARMRACE_RELEASE_DATE "%Y-%m-%d" UTC)
configure_file("${PROJECT_SOURCE_DIR}/packaging/org.example.farmrace.metainfo.xml.in"
               "${PROJECT_BINARY_DIR}/org.example.farmrace.metainfo.xml" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/org.example.farmrace.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# Debian's changelog format, gzipped as Debian ships it, and the machine-readable copyright.
set(changelog_gz "${PROJECT_BINARY_DIR}/changelog.gz")
add_custom_command(OUTPUT "${changelog_gz}"
  COMMAND gzip -9n --stdout "${changelog}" > "${changelog_gz}"
  DEPENDS "${changelog}" VERBATIM)
add_custom_target(farmrace_changelog ALL DEPENDS "${changelog_gz}")
install(FILES "${changelog_gz}" "${PROJECT_SOURCE_DIR}/packaging/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# The man page is the program's own --help, so the two never disagree. Games go in section 6.
find_program(FARMRACE_HELP2MAN help2man)
if(FARMRACE_HELP2MAN)
  set(man_page "${PROJECT_BINARY_DIR}/farmrace.6.gz")
  set(man_include "${PROJECT_SOURCE_DIR}/packaging/farmrace.h2m")
  add_custom_command(
    OUTPUT "${man_page}"
    COMMAND "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${FARMRACE_SOURCE_DATE_EPOCH}"
            "${FARMRACE_HELP2MAN}" --no-info --section 6 --name "a 3D farm race against three bots"
            --include "${man_include}" --output "${PROJECT_BINARY_DIR}/farmrace.6" "$<TARGET_FILE:farmrace>"
    COMMAND gzip -9nf "${PROJECT_BINARY_DIR}/farmrace.6"
    DEPENDS farmrace "${man_include}"
    COMMENT "Writing the man page from farmrace --help"
    VERBATIM)
  add_custom_target(farmrace_man ALL DEPENDS "${man_page}")
  install(FILES "${man_page}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
else()
  message(STATUS "help2man not found: the install has no man page")
endif()

include("${PROJECT_SOURCE_DIR}/packaging/Package.cmake")
