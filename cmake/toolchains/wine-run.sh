#!/bin/sh
# Runs a Windows program under Wine, in the prefix of WINEPREFIX.
#
# Wine makes a prefix it has not seen on its first start, and goes on setting
# it up (its services, the registry) beside the program it was asked to run;
# a program started in the meantime may end at once with no word. So a new
# prefix is made whole first: by the first program to come, under a lock that
# tests started side by side share, the others waiting for it.
prefix=${WINEPREFIX:-$HOME/.wine}
if [ ! -e "$prefix/.made" ]; then
    mkdir -p "$(dirname -- "$prefix")"
    {
        flock 9
        if [ ! -e "$prefix/.made" ]; then
            wineboot --init >/dev/null 2>&1 || exit
            # Until Wine's own services have ended with their server (one
            # kept up on purpose is waited for a minute at most).
            timeout 60 wineserver -w
            : >"$prefix/.made"
        fi
    } 9>"$prefix.lock" || exit
fi
exec wine "$@"
