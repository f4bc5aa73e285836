#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt that are missing: those of no
# group, and those of the group named (scripts/install-packages.sh fuzz).
# Runs apt-get update only when something is missing, so a second run costs seconds.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
group=${1:-}

wanted=$(grep -v '^\s*#' "$here/packages.txt" | awk -v group="$group" 'NF == 1 || (NF > 1 && $2 == group) {print $1}')
missing=()
for package in $wanted; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
