# Sourced by run.sh and install-values.sh, which start the program as the account that called sudo
# and put that account in the group "dulvemo".
#
# startedBySudo LEVELS succeeds when sudo is the parent of this script, or, with 2, the parent of the
# script of root's that runs it: only then does SUDO_USER name the account that called sudo. sudo
# runs its command as its child (or as the child of its monitor process, also sudo), a process of
# root's running the system's sudo, root's file; su -c keeps an account's SUDO_USER, which may name
# any account, and a link named sudo to su gives a process of root's the name sudo.
startedBySudo() {
  local pid=$PPID level
  for ((level = 0; level < $1; level++)); do
    [ -O /proc/"$pid" ] || return 1
    [ "$(readlink /proc/"$pid"/exe)" != /usr/bin/sudo ] || ! [ -O /proc/"$pid"/exe ] || return 0
    pid=$(awk '$1 == "PPid:" { print $2 }' /proc/"$pid"/status)
  done
  return 1
}

# notProgramAccount NAME prints why NAME may not run
# the program and succeeds, or prints nothing and fails when it may: only an existing account of
# a person, neither root, nor the database server's account, nor a system account (one outside
# UID_MIN to UID_MAX of /etc/login.defs, 1000 to 60000 when it names none, as nobody is).
notProgramAccount() {
  local entry uid first last
  # getent takes a number for a user ID: the name found must be the name asked for.
  if [ -z "$1" ] || ! entry=$(getent passwd -- "$1") || [ "${entry%%:*}" != "$1" ]; then
    printf '%s, which is no account of this computer\n' "$1"
    return 0
  fi
  uid=$(cut -d: -f3 <<<"$entry")
  first=$(awk '$1 == "UID_MIN" { v = $2 } END { print v }' /etc/login.defs 2>/dev/null)
  last=$(awk '$1 == "UID_MAX" { v = $2 } END { print v }' /etc/login.defs 2>/dev/null)
  [[ $first =~ ^[0-9]+$ ]] || first=1000
  [[ $last =~ ^[0-9]+$ ]] || last=60000
  if [ "$uid" -eq 0 ]; then
    echo root
  elif [ "$1" = dulvemo-server ]; then
    echo "dulvemo-server, the database server's account"
  elif [ "$uid" -lt "$first" ] || [ "$uid" -gt "$last" ]; then
    printf '%s, a system account\n' "$1"
  else
    return 1
  fi
}
