#!/bin/bash
# Fails, naming the Debian package, when configuring, building or the tests used a file from a
# package that scripts/packages.sh neither lists nor installs through a hard dependency (Depends,
# PreDepends) of a listed one: a fresh machine would lack it. Reads what scripts/build.sh left in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program looks for the database server's tools in PostgreSQL's own folder first.
PATH="$(printf '%s:' /usr/lib/postgresql/*/bin)$PATH:/usr/sbin:/sbin"
problems=()

# From the system: the CMake files configuring loaded, the headers the compiler read, the libraries
# and tools on the link lines, and the programs the tests and the program start.
{
  grep -ho '"path" : "/[^"]*"' build/.cmake/api/v1/reply/cmakeFiles-v1-*.json | cut -d'"' -f4
  find build -name '*.d' -type f -exec cat {} + | tr -s ' \\' '\n\n' | grep '^/'
  find build -name link.txt -type f -exec cat {} + | tr ' ' '\n' | grep '^/'
} | xargs realpath -s -m | grep -v "^$PWD/" | sort -u > "$work/files"
for program in $(grep -rhoE '(run|runTool|start)\(QStringLiteral\("[a-z_-]+"\)' tests platform | cut -d'"' -f2 | sort -u); do
  command -v "$program" >> "$work/files" || problems+=("program $program: not installed")
done

# "package[, package]: /path" for each file; a file dpkg does not know under its own name is tried
# under the other half of merged /usr and where its symbolic links lead.
owners() { { xargs dpkg -S 2>/dev/null || true; } | grep -v '^diversion by' || true; }
owners < "$work/files" > "$work/owned"
sed 's|^[^/]*: /|/|' "$work/owned" | sort -u | comm -23 <(sort -u "$work/files") - > "$work/unknown"
while read -r file; do
  found=$(printf '%s\n' "/usr$file" "${file#/usr}" "$(realpath "$file")" | owners | head -1)
  [ -n "$found" ] && echo "$found" >> "$work/owned" || problems+=("$file: in no package")
done < "$work/unknown"

# What a fresh machine gets: the listed packages, their hard dependencies, and the essential packages
# every Debian system has.
mapfile -t listed < <(scripts/packages.sh --list)
{
  apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "${listed[@]}" | grep -v '^ '
  dpkg-query -W -f='${Package} ${Essential}\n' | awk '$2 == "yes" { print $1 }'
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
