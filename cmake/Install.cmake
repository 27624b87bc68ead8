# Install rules, the CMake package (find_package(Corvane CONFIG)) and the Debian package (cpack -G DEB).
#
# Exported: every corvane_* library corvane_game is built from, as Corvane::<name without the
# corvane_ prefix> (Corvane::platform, Corvane::platform_physics, Corvane::player, Corvane::game...).
# Headers go to one tree, include/corvane/{platform,player,...}; the runtime areas' internal
# headers (*Internal.h, internal/ folders) stay out, as only the areas' own sources include them.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(CORVANE_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/corvane)
set(CORVANE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Corvane)

# The corvane_* libraries `target` links, itself included, into the variable `out`.
function(corvane_library_closure target out)
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    set(deps "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(deps ${t} LINK_LIBRARIES)
    endif()
    get_target_property(ideps ${t} INTERFACE_LINK_LIBRARIES)
    foreach(d ${deps} ${ideps})
      if(d MATCHES "^corvane_" AND TARGET ${d})
        list(APPEND todo ${d})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

corvane_library_closure(corvane_game CORVANE_EXPORTED)
foreach(t ${CORVANE_EXPORTED})
  string(REGEX REPLACE "^corvane_" "" name ${t})
  set_target_properties(${t} PROPERTIES EXPORT_NAME ${name})
endforeach()
# Every library reaches the core, so the one installed include folder comes with each of them.
target_include_directories(corvane_platform_core INTERFACE $<INSTALL_INTERFACE:${CORVANE_INCLUDE_DIR}>)

install(TARGETS ${CORVANE_EXPORTED} EXPORT CorvaneTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
# A stripped install (cmake --install --strip, and the Debian package) strips only programs and
# shared libraries; the archives' debug sections are most of their size and name build paths.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB archives \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/libcorvane_*.a\")
    foreach(a \${archives})
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug \${a} COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()" COMPONENT dev)

set(CORVANE_HEADER_RULES FILES_MATCHING PATTERN "*.h" PATTERN "*Internal.h" EXCLUDE PATTERN "internal" EXCLUDE)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/platform DESTINATION ${CORVANE_INCLUDE_DIR}
  COMPONENT dev ${CORVANE_HEADER_RULES})
foreach(t ${CORVANE_EXPORTED})
  string(REGEX REPLACE "^corvane_" "" name ${t})
  if(NOT name MATCHES "^platform" AND IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${name})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/${name} DESTINATION ${CORVANE_INCLUDE_DIR}
      COMPONENT dev ${CORVANE_HEADER_RULES})
  endif()
endforeach()
file(GLOB CORVANE_TOP_HEADERS ${PROJECT_SOURCE_DIR}/src/*.h)
install(FILES ${CORVANE_TOP_HEADERS} DESTINATION ${CORVANE_INCLUDE_DIR} COMPONENT dev)

install(EXPORT CorvaneTargets NAMESPACE Corvane:: DESTINATION ${CORVANE_CMAKE_DIR} COMPONENT dev)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/CorvaneConfig.cmake.in
  ${PROJECT_BINARY_DIR}/CorvaneConfig.cmake INSTALL_DESTINATION ${CORVANE_CMAKE_DIR})
# 0.x: a new minor version may break users.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/CorvaneConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/CorvaneConfig.cmake ${PROJECT_BINARY_DIR}/CorvaneConfigVersion.cmake
  ${PROJECT_SOURCE_DIR}/cmake/FindRecast.cmake DESTINATION ${CORVANE_CMAKE_DIR} COMPONENT dev)

# The programs, the shipped levels (the installed runner's default levels folder) and the docs.
install(TARGETS corvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
if(TARGET corvane-view)
  install(TARGETS corvane-view RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/levels/ DESTINATION ${CMAKE_INSTALL_DATADIR}/corvane/levels
  COMPONENT runtime)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT runtime)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT runtime)

# One Debian package with everything above. Its dependencies come from the programs' shared
# libraries (dpkg-shlibdeps); building against the package also needs the -dev packages.
set(CPACK_PACKAGE_NAME corvane)
set(CPACK_PACKAGE_VENDOR "Corvane developers")
set(CPACK_PACKAGE_CONTACT "Corvane developers <corvane@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Headless first-person shooter gameplay library, its runner and levels")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS
  "libbullet-dev, librecast-dev, libsqlite3-dev, nlohmann-json3-dev, libfmt-dev, pkg-config, cmake")
include(CPack)
