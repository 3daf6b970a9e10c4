# Sourced by the scripts that root may start itself (run.sh, test.sh, .ci/run, server-service.sh,
# join-server.sh, install-values.sh), after PATH is set: su -c keeps the caller's whole environment,
# whose variables could change what root runs, where it writes and which files its programs read.
# Run as root, restartClean PATTERN SCRIPT [ARGUMENT...] starts SCRIPT again, once, with root's own
# PATH, HOME and locale (C.UTF-8), and of that environment only the variables whose names match
# PATTERN (an extended regular expression); when the environment the script was started with held
# nothing else, it returns. It reads that environment whole (/proc), entries whose names bash takes
# for no variable as well. An administrator's login shell (su -) starts clean itself.
# The caller's locale (LANG, LANGUAGE, LC_*) is for the program that runs as the caller's account
# alone: a LANGUAGE of the caller's leads gettext to message catalogs of its choosing, whose words
# and formats root's programs would print. Where PATTERN names a locale variable, its value goes on
# as ACCOUNT_<name>, and only when it is a plain locale name (for LANGUAGE a ":" list of them),
# which names a locale of the system's folders and no folder of its own.
restartClean() {
  [ "$EUID" -eq 0 ] || return 0
  local pattern=$1 script=$2 entry name value mine home=~root own=() kept=() found=0 foreign=
  local plain='[A-Za-z][A-Za-z0-9_.@-]*'
  shift 2
  own=(PATH=/usr/sbin:/usr/bin:/sbin:/bin "HOME=$home" LANG=C.UTF-8)
  while IFS= read -r -d '' entry; do
    name=${entry%%=*}
    value=${entry#*=}
    for mine in "${own[@]}"; do
      [ "$entry" != "$mine" ] || { found=$((found + 1)) && continue 2; }
    done
    if [[ ${name#ACCOUNT_} =~ ^(LANG|LANGUAGE|LC_[A-Z_]+)$ ]]; then
      [[ $name == ACCOUNT_* ]] || foreign=1
      name=${name#ACCOUNT_}
      if [[ $name =~ ^($pattern)$ && $value =~ ^$plain(:$plain)*$ && ($name == LANGUAGE || $value != *:*) ]]; then
        kept+=("ACCOUNT_$name=$value")
      else
        foreign=1
      fi
    else
      case $name in
        PWD | OLDPWD | SHLVL | _) ;;
        PATH | HOME) foreign=1 ;;
        *) if [[ $name =~ ^($pattern)$ ]]; then kept+=("$entry"); else foreign=1; fi ;;
      esac
    fi
  done </proc/$$/environ
  [ -z "$foreign" ] && [ "$found" -eq "${#own[@]}" ] || exec env -i "${own[@]}" "${kept[@]}" /bin/bash -p "$script" "$@"
}
