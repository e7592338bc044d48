# sila_optional_part(VAR PACKAGE WHAT DEBIAN_PACKAGE)
# Resolves an optional part of the build: VAR is AUTO, ON or OFF. AUTO builds
# the part where PACKAGE is found and otherwise leaves it out with a message
# that says how to get it; ON requires PACKAGE. Afterwards VAR is ON or OFF
# for the rest of the configuration.
function(sila_optional_part var package what debian_package)
  if("${${var}}" STREQUAL "AUTO")
    find_package(${package} QUIET)
    if(${package}_FOUND)
      set(${var} ON PARENT_SCOPE)
    else()
      message(NOTICE "-- ${package} not found: ${what} are left out (Debian: ${debian_package}; "
                     "-D${var}=ON makes this an error, -D${var}=OFF silences it)")
      set(${var} OFF PARENT_SCOPE)
    endif()
  elseif(${var})
    find_package(${package} REQUIRED)
  endif()
endfunction()
