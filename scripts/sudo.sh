# Sourced by the scripts that change the system: SUDO is the prefix that runs a command as root,
# empty for root and sudo for anyone else; without sudo, a user is told how to go on.
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "This needs root: run as root (su -c ./test.sh, su -c ./run.sh) or install sudo." >&2
    exit 1
  fi
  SUDO="sudo"
fi
