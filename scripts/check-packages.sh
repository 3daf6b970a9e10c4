#!/bin/bash -p
# Fails, naming the Debian package, when configuring, building or the tests used a file from a
# package that scripts/packages.sh neither lists nor installs through a hard dependency (Depends,
# PreDepends) of a listed one: a fresh machine would lack it. Reads what scripts/build.sh left in the
# build folder given (build/ unless told, build-asan/ for the sanitizer build).
# With --tests, it checks instead the files the test binaries had mapped when they ended (libraries,
# Qt plugins, fonts, translations) and the programs they started, themselves or through a shell's
# command line, which each binary lists in <build folder>/tests/<binary>.loaded.
set -euo pipefail
# Root runs no program before its PATH is the system's folders alone (su -c keeps the caller's).
[ "$EUID" -ne 0 ] || { export PATH=/usr/sbin:/usr/bin:/sbin:/bin && unset CDPATH; }
if [[ $BASH_SOURCE == */* ]]; then cd -- "${BASH_SOURCE%/*}/.."; else cd ..; fi
tests=false
if [ "${1:-}" = --tests ]; then
  tests=true
  shift
fi
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program looks for the database server's tools in PostgreSQL's own folder first.
PATH="$(printf '%s:' /usr/lib/postgresql/*/bin)$PATH:/usr/sbin:/sbin"
problems=()

# The first word of each command of a shell text, past variable assignments and words such as
# exec, if, !, $SUDO and command -v; here-documents, comments, single-quoted words (an awk program
# over several lines) and double-quoted ones without a command substitution are text, not commands.
commandWords() {
  sed -E "/<<-? *.?EOF/,/^EOF/{/<<-? *.?EOF/!d}" |
    awk '
      quoted { i = index($0, "\047"); if (!i) next; $0 = substr($0, i + 1); quoted = 0 }
      {
        sub(/(^|[[:space:]])#.*/, "")
        gsub(/"([^"\\$`]|\\.|\$[^(])*"/, "\"\"")
        gsub(/\047[^\047]*\047/, "")
        if ((i = index($0, "\047"))) { $0 = substr($0, 1, i - 1); quoted = 1 }
        print
      }' |
    sed -E "s/\\$\\(|[;|&(){}\`]/\\n/g" |
    sed -E 's/^[[:space:]]*((if|then|else|elif|do|while|until|exec|!|command -v|\$SUDO|asRoot|sudo|env|[A-Za-z_][A-Za-z0-9_]*=[^[:space:]]*)[[:space:]]+)*//' |
    awk '$1 ~ /^[A-Za-z][A-Za-z0-9_.+-]*$/ { print $1 }' | sort -u
}
# The installed programs among the names read, with their paths.
installedPrograms() {
  while read -r name; do
    path=$(command -v "$name") && [[ $path == /* ]] && echo "$path"
  done
  return 0
}

if $tests; then
  loaded=("$build"/tests/*.loaded)
  [ -e "${loaded[0]}" ] || { echo "No $build/tests/*.loaded: run the tests first." >&2; exit 1; }
  # What the run mapped or started from the installed system; caches, temporary files, the locale
  # archive and the icon themes' caches (made on the machine by the packages' triggers) belong to no
  # package. The account look-up modules (libnss_*) are those the computer's /etc/nsswitch.conf
  # names: a computer without one names none.
  # A shell's command line stands as "sh -c" and its text: the programs its commands start count.
  { grep -hE '^/(usr|opt)/' "${loaded[@]}"
    sed -n 's/^sh -c //p' "${loaded[@]}" | commandWords | installedPrograms
  } | grep -vE '^/usr/lib/locale/locale-archive$|^/usr/share/icons/.*/icon-theme\.cache$' | grep -vE '/libnss_[^/]*\.so[.0-9]*$' |
    xargs realpath -s -m | sort -u > "$work/files"
else
  # From the system: the CMake files configuring loaded, the headers the compiler read, the libraries
  # and tools on the link lines, and the programs the tests name where they start them.
  {
    grep -ho '"path" : "/[^"]*"' "$build"/.cmake/api/v1/reply/cmakeFiles-v1-*.json | cut -d'"' -f4
    find "$build" -name '*.d' -type f -exec cat {} + | tr -s ' \\' '\n\n' | grep '^/'
    find "$build" -name link.txt -type f -exec cat {} + | tr ' ' '\n' | grep '^/'
  } | xargs realpath -s -m | grep -v "^$PWD/" | sort -u > "$work/files"
  for program in $(grep -rhoE '(run|runTool|start)\(QStringLiteral\("[a-z_-]+"\)' tests platform | cut -d'"' -f2 | sort -u); do
    command -v "$program" >> "$work/files" || problems+=("program $program: not installed")
  done
  # Programs the scripts start, and those that the shell scripts of other packages which our scripts
  # run start (xvfb-run). What the program and the tests start in other ways is known once they ran:
  # the test binaries list it with the files they mapped (--tests).
  cat run.sh test.sh scripts/*.sh | commandWords | installedPrograms | sort -u > "$work/scripted"
  while read -r program; do
    if head -c 64 "$program" | grep -qE '^#! *(/usr)?/bin/(ba|da)?sh'; then
      commandWords < "$program" | installedPrograms
    fi
  done < "$work/scripted" > "$work/called"
  # The font files fontconfig picks for the families the code names (generic lower-case names such
  # as sans-serif are left to the fonts the tests draw with, in their mapped files), through each of
  # the tests' own configurations, which see only the fonts a run chooses whatever else this
  # computer has (tests/fixture/testrun.h).
  # A run chooses a configuration that names its sans-serif face; the others are parts of those.
  export FONTCONFIG_PATH=$PWD/tests/fixture/fontconfig
  mapfile -t configs < <(grep -l '<family>sans-serif</family>' "$FONTCONFIG_PATH"/*.conf)
  { for config in "${configs[@]}"; do FONTCONFIG_FILE=$config fc-list --format '%{family}\n'; done | tr ',' '\n'
    sed -nE 's|.*<include>(/[^<]+)</include>.*|\1|p' "$FONTCONFIG_PATH"/*.conf |
      xargs grep -hoE '<family>[^<]+</family>' "$FONTCONFIG_PATH"/*.conf | sed -E 's|</?family>||g'
  } | sort -u > "$work/fontnames"
  grep -rhoE '"[A-Z][^"]*"' --include='*.cpp' --include='*.h' platform core app products documents reports tests | tr -d '"' | sort -u |
    comm -12 - "$work/fontnames" | while read -r family; do
      for config in "${configs[@]}"; do FONTCONFIG_FILE=$config fc-match -f '%{file}\n' "$family"; done
    done > "$work/fonts"
  sort -u "$work/scripted" "$work/called" "$work/fonts" >> "$work/files"
fi

# "package[, package]: /path" for each file; a file dpkg does not know under its own name is tried
# under the other half of merged /usr and where its symbolic links lead.
owners() { { xargs dpkg -S 2>/dev/null || true; } | grep -v '^diversion by' || true; }
owners < "$work/files" > "$work/owned"
sed 's|^[^/]*: /|/|' "$work/owned" | sort -u | comm -23 <(sort -u "$work/files") - > "$work/unknown"
while read -r file; do
  found=$(printf '%s\n' "/usr$file" "${file#/usr}" "$(realpath "$file")" | owners | head -1)
  [ -n "$found" ] && echo "$found" >> "$work/owned" || problems+=("$file: in no package")
done < "$work/unknown"

# What a fresh machine gets: the listed packages, their hard dependencies, and the essential and
# required packages every Debian system has.
mapfile -t listed < <(scripts/packages.sh --list)
{
  apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "${listed[@]}" | grep -v '^ '
  dpkg-query -W -f='${Package} ${Essential} ${Priority}\n' | awk '$2 == "yes" || $3 == "required" { print $1 }'
} | sed 's/:.*//' > "$work/covered"
mapfile -t -O ${#problems[@]} problems < <(awk -F': /' '
  NR == FNR { covered[$1]; next }
  {
    n = split($1, names, ", ")
    for (i = 1; i <= n; i++) { sub(/:.*/, "", names[i]); if (names[i] in covered) next }
    if (!(names[1] in told)) { told[names[1]]; print names[1] " (/" $2 ")" }
  }' "$work/covered" "$work/owned")

if [ ${#problems[@]} -gt 0 ]; then
  echo "Used from this system, but scripts/packages.sh does not install it:" >&2
  printf '  %s\n' "${problems[@]}" >&2
  exit 1
fi
