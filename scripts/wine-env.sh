# Sourced by the scripts that run Wine: the project's own prefix (never the user's) unless
# one is set, no debug output, no .NET or Gecko install prompt, UTF-8 for the Russian texts.
export WINEPREFIX=${WINEPREFIX:-$here/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
export LC_ALL=${LC_ALL:-C.UTF-8}
