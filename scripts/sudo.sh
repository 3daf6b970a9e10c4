# Sourced by the scripts that change the system: SUDO is the prefix that runs a command as root,
# empty for root and sudo for anyone else; without sudo, a user is told how to go on: as root in a
# login shell, which starts from root's own environment, not the user's (su -c keeps the user's
# PATH and variables, whose programs root would run).
SUDO=""
if [ "$EUID" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    # The tree's real folder, as one word of a shell command inside the single quotes of su's.
    tree=$(cd -- "${BASH_SOURCE%/*}/.." && pwd -P)
    [[ $tree =~ ^[A-Za-z0-9_./+:@%=-]+$ ]] || tree=$(printf %q "$tree")
    tree=${tree//\'/\'\\\'\'}
    echo "This needs root. Run it as root from a login shell, which starts from root's own environment, not yours: su - -c 'cd $tree && ./run.sh' (./test.sh likewise), or su - and then the command; or install sudo." >&2
    exit 1
  fi
  SUDO="sudo"
fi
