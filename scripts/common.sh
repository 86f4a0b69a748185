# What ./run, ./check and ./bench share. Sourced with the project's folder in $root.

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

packages_for() {
  local purpose
  for purpose in "$@"; do
    awk -v purpose="$purpose" '$1 == purpose { print $2 }' "$root/packages.txt"
  done
}

is_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'ok installed'
}

# install_packages PURPOSE...: installs what packages.txt lists for these purposes and is missing.
install_packages() {
  local package missing=()
  if ! command -v apt-get >/dev/null; then
    echo "This is not a Debian system. Make sure that it has the equivalents of:" \
      $(packages_for "$@") >&2
    return
  fi
  for package in $(packages_for "$@"); do
    is_installed "$package" || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing ${missing[*]}" >&2
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure FOLDER CMAKE-OPTION...
configure() {
  local folder=$1
  shift
  cmake -S "$root" -B "$root/$folder" -G Ninja --log-level=WARNING "$@" >/dev/null
}

# build_optimised TARGET [CMAKE-OPTION...]: builds in build/.
build_optimised() {
  local target=$1
  shift
  configure build -DCMAKE_BUILD_TYPE=Release "$@"
  cmake --build "$root/build" --target "$target"
}
