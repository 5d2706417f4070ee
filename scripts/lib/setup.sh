# Shared by the scripts: installs the Debian packages the build needs (only those missing),
# and configures and builds a tree. Sourced, not run.

VONNET_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    libxml2-dev zlib1g-dev nlohmann-json3-dev libcli11-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev clang-format
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n fonts-noto-cjk xvfb xauth
)

vonnet_install_packages() {
    local missing=()
    local package
    for package in "${VONNET_PACKAGES[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

vonnet_jobs() {
    nproc 2>/dev/null || echo 2
}

# vonnet_build DIR [cmake options...]
vonnet_build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVONNET_WERROR=ON "$@"
    cmake --build "$dir" -j"$(vonnet_jobs)"
}

# vonnet_build_targets DIR TARGET... : configures DIR with the usual options where it has no
# configuration yet, keeping whatever options it was given before, and builds the targets.
vonnet_build_targets() {
    local dir=$1
    shift
    if [[ ! -f $dir/CMakeCache.txt ]]; then
        cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVONNET_WERROR=ON
    fi
    cmake --build "$dir" -j"$(vonnet_jobs)" --target "$@"
}
