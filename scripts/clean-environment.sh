# Sourced by run.sh and test.sh when they run as root, after PATH is set: su -c keeps the caller's
# whole environment, whose variables could change what root runs and where it writes. restartClean
# PATTERN SCRIPT [ARGUMENT...] starts SCRIPT again, once, with of that environment only the
# variables whose names match PATTERN (an extended regular expression), and root's own PATH and HOME;
# when the environment the script was started with held nothing else, it returns. It reads that
# environment whole (/proc), entries whose names bash takes for no variable as well. An
# administrator's login shell (su -) starts clean itself.
restartClean() {
  local pattern=$1 script=$2 entry name home=~root own=() kept=() foreign=
  shift 2
  own=(PATH=/usr/sbin:/usr/bin:/sbin:/bin "HOME=$home")
  while IFS= read -r -d '' entry; do
    name=${entry%%=*}
    case $name in
      PWD | OLDPWD | SHLVL | _) ;;
      PATH | HOME) [[ " ${own[*]} " == *" $entry "* ]] || foreign=1 ;;
      *) if [[ $name =~ ^($pattern)$ ]]; then kept+=("$entry"); else foreign=1; fi ;;
    esac
  done </proc/$$/environ
  [ -z "$foreign" ] || exec env -i "${own[@]}" "${kept[@]}" /bin/bash -p "$script" "$@"
}
