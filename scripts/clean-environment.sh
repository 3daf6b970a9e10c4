# Sourced by run.sh and test.sh when they run as root, after PATH is set: su -c keeps the caller's
# whole environment, whose variables could change what root runs and where it writes. restartClean
# PATTERN SCRIPT [ARGUMENT...] starts SCRIPT again, once, with of that environment only the
# variables whose names match PATTERN (an extended regular expression), and root's own PATH and HOME;
# when nothing else is there it returns. An administrator's login shell (su -) starts clean itself.
restartClean() {
  local pattern=$1 script=$2 name home=~root own=() kept=() foreign=
  shift 2
  own=(PATH=/usr/sbin:/usr/bin:/sbin:/bin "HOME=$home")
  while IFS= read -r name; do
    case $name in
      PWD | OLDPWD | SHLVL | _) ;;
      PATH | HOME) [[ " ${own[*]} " == *" $name=${!name} "* ]] || foreign=1 ;;
      *) if [[ $name =~ ^($pattern)$ ]]; then kept+=("$name=${!name}"); else foreign=1; fi ;;
    esac
  done < <(compgen -e)
  [ -z "$foreign" ] || exec env -i "${own[@]}" "${kept[@]}" /bin/bash -p "$script" "$@"
}
