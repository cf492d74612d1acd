# Release builds are hardened as Debian builds its packages, with the flags dpkg-buildflags
# gives: fortified C library calls, the stack protector, and a relocation table made read-only
# and bound at start (relro, bindnow). The optimisation and debug levels stay CMake's own.
# The build's own folders are mapped out of what the compiler writes, so that two builds of
# one commit in different folders make the same program.
if(NOT CMAKE_BUILD_TYPE STREQUAL "Release" OR FARMRACE_SANITIZE OR FARMRACE_FUZZ)
  return()
endif()

find_program(FARMRACE_DPKG_BUILDFLAGS dpkg-buildflags)
if(FARMRACE_DPKG_BUILDFLAGS)
  # Every hardening feature, unless the packager's own options (read after ours) say otherwise.
  set(ENV{DEB_BUILD_MAINT_OPTIONS} "hardening=+all $ENV{DEB_BUILD_MAINT_OPTIONS}")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND "${FARMRACE_DPKG_BUILDFLAGS}" --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # dpkg's prefix map names the folder cmake ran in; the maps below name the real ones.
    list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|ffile-prefix-map=.*)$")
    set(hardening_${kind} ${flags})
  endforeach()
else()
  # The same features by hand where dpkg is not installed.
  set(hardening_CPPFLAGS -D_FORTIFY_SOURCE=2)
  set(hardening_CXXFLAGS -fstack-protector-strong -Wformat -Werror=format-security)
  set(hardening_LDFLAGS -Wl,-z,relro -Wl,-z,now)
endif()
message(STATUS "Hardening: ${hardening_CPPFLAGS} ${hardening_CXXFLAGS} ${hardening_LDFLAGS}")
add_compile_options(${hardening_CPPFLAGS} ${hardening_CXXFLAGS})
add_link_options(${hardening_LDFLAGS})

# The compiler tries the last map first, so a build folder inside the source tree maps as such.
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=." "-ffile-prefix-map=${PROJECT_BINARY_DIR}=build")
