#!/usr/bin/env bash
# wine-run.sh - runs a Windows program of the project under Wine with the project's prefix: Chinese
# locale (Wine takes ANSI code page 936 from the Unix locale), no Mono or Gecko downloads, quiet logs.
# It is the tests' cross-compiling emulator and the run command's launcher.
export WINEPREFIX=${WINEPREFIX:-${HX_CACHE:-$HOME/.cache/hx3720}/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export LC_ALL=zh_CN.UTF-8
exec wine "$@"
