# sila_optional_part(VAR PACKAGE TARGET WHAT DEBIAN_PACKAGE)
# Resolves an optional part of the build: VAR is AUTO, ON or OFF. AUTO builds
# the part where PACKAGE is found with its imported TARGET, and otherwise
# leaves it out with a message that says how to get it; ON requires them.
# Afterwards VAR is ON or OFF for the rest of the configuration. A macro: what
# find_package defines (imported targets, result variables) stays in the
# caller's scope.
macro(sila_optional_part var package target what debian_package)
  if("${${var}}" STREQUAL "AUTO")
    find_package(${package} QUIET)
    if(${package}_FOUND AND TARGET ${target})
      set(${var} ON)
    else()
      message(NOTICE "-- ${target} not found: ${what} are left out (Debian: ${debian_package}; "
                     "-D${var}=ON makes this an error, -D${var}=OFF silences it)")
      set(${var} OFF)
    endif()
  elseif(${var})
    find_package(${package} REQUIRED)
    if(NOT TARGET ${target})
      message(FATAL_ERROR "${target} not found: ${what} need it (Debian: ${debian_package})")
    endif()
  endif()
endmacro()
