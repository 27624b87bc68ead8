# Recast/Detour ship no CMake or pkg-config files: finds the headers and the four libraries the
# navigation area links, as Recast::Recast, Recast::Detour, Recast::DetourCrowd and
# Recast::DetourTileCache. The build and the installed package both use this module.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
set(_recast_libs Recast Detour DetourCrowd DetourTileCache)
set(_recast_vars RECAST_INCLUDE_DIR)
foreach(lib ${_recast_libs})
  find_library(RECAST_${lib}_LIBRARY NAMES ${lib})
  list(APPEND _recast_vars RECAST_${lib}_LIBRARY)
endforeach()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Recast REQUIRED_VARS ${_recast_vars})

if(Recast_FOUND)
  foreach(lib ${_recast_libs})
    if(NOT TARGET Recast::${lib})
      add_library(Recast::${lib} UNKNOWN IMPORTED)
      set_target_properties(Recast::${lib} PROPERTIES
        IMPORTED_LOCATION "${RECAST_${lib}_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
    endif()
  endforeach()
endif()
unset(_recast_libs)
unset(_recast_vars)
