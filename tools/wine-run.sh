#!/usr/bin/env bash
# wine-run.sh - runs a Windows program of the project under Wine with the project's prefix: Chinese
# locale (Wine takes ANSI code page 936 from the Unix locale), no Mono or Gecko downloads, quiet logs, and
# no menu builder (it would write .desktop and .menu entries for the prefix's shortcuts into the host
# user's menus, left pointing at prefixes the tests delete). Overrides set by the caller are kept.
# It is the tests' cross-compiling emulator and the run command's launcher.
export WINEPREFIX=${WINEPREFIX:-${HX_CACHE:-$HOME/.cache/hx3720}/wine}
export WINEDEBUG=${WINEDEBUG:--all}
overrides=${WINEDLLOVERRIDES:-mscoree,mshtml=}
case "$overrides" in
    *winemenubuilder*) ;;
    *) overrides="$overrides;winemenubuilder.exe=d" ;;
esac
export WINEDLLOVERRIDES=$overrides
export LC_ALL=zh_CN.UTF-8
exec wine "$@"
