# Shared by scripts/check-fresh and scripts/check-package (sourced, not run): a fresh minimal
# Debian system made by debootstrap, reaching the same package registries as this machine.

# The code name of a Debian release number: 12 bookworm, 13 trixie.
debian_suite() {
    case "$1" in
        12) echo bookworm ;;
        13) echo trixie ;;
        *) return 1 ;;
    esac
}

# The release number of the running system, from its os-release.
this_debian_release() {
    sed -n 's/^VERSION_ID="\{0,1\}\([0-9]*\)"\{0,1\}$/\1/p' /etc/os-release 2>/dev/null
}

# The mirror this machine takes its Debian packages from (the first archive in its sources
# that is not the security archive); Debian's own otherwise. PATHDEMO_DEBIAN_MIRROR overrides.
debian_mirror() {
    if [ -n "${PATHDEMO_DEBIAN_MIRROR:-}" ]; then
        echo "$PATHDEMO_DEBIAN_MIRROR"
        return
    fi
    found=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
            sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\).*/\1/p' | grep -v -e security -e '^$' |
            head -1)
    [ -n "$found" ] || found=$(sed -n 's/^deb[[:space:]]\{1,\}\(\[[^]]*\][[:space:]]*\)\{0,1\}\([^[:space:]]*\).*/\2/p' \
                              /etc/apt/sources.list 2>/dev/null | grep -v security | head -1)
    echo "${found:-http://deb.debian.org/debian}"
}

debian_security_mirror() {
    found=$(cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
            grep -o '[a-z]*://[^[:space:]]*security[^[:space:]]*' | head -1)
    echo "${found:-http://deb.debian.org/debian-security}"
}

# Makes a minimal system of release $2 in folder $1 (which must not exist yet) with the point
# releases and security updates in its sources, as an installed system has them, and this
# machine's certificate authorities, apt settings and name resolution. Log on $3.
make_fresh_root() {
    root=$1
    suite=$(debian_suite "$2")
    mirror=$(debian_mirror)
    mkdir -p "$root"
    chmod 755 "$root"
    debootstrap --variant=minbase "$suite" "$root" "$mirror" >>"$3" 2>&1 || return 1
    rm -f "$root/etc/apt/sources.list"
    cat >"$root/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $mirror
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: $(debian_security_mirror)
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    # Apt's own settings of this machine (a proxy, how old a mirror's lists may be), not the
    # settings that Debian's packages bring.
    for file in /etc/apt/apt.conf /etc/apt/apt.conf.d/*; do
        [ -f "$file" ] || continue
        if grep -qi -e '^[[:space:]]*Acquire' "$file" &&
           ! dpkg -S "$file" >/dev/null 2>&1; then
            cp "$file" "$root$file"
        fi
    done
    # The certificate authorities: the bundle as it is, and this machine's own authorities
    # where Debian's ca-certificates adds them again when it makes the bundle anew.
    mkdir -p "$root/etc/ssl/certs" "$root/usr/local/share/ca-certificates"
    [ -f /etc/ssl/certs/ca-certificates.crt ] &&
        cp /etc/ssl/certs/ca-certificates.crt "$root/etc/ssl/certs/"
    for file in /usr/local/share/ca-certificates/*; do
        [ -e "$file" ] && cp -r "$file" "$root/usr/local/share/ca-certificates/"
    done
    cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
    [ -s "$root/etc/hosts" ] || cp /etc/hosts "$root/etc/hosts"
}

# Every mount point at or below folder $1, deepest first.
mounts_below() {
    awk -v root="$1" '$2 == root || index($2, root "/") == 1 { print $2 }' /proc/self/mounts |
        sort -r
}

# Removes a system made by make_fresh_root; refuses while anything is mounted inside it.
remove_fresh_root() {
    [ -d "$1" ] || return 0
    for point in $(mounts_below "$1"); do
        umount "$point" 2>/dev/null || umount -l "$point" 2>/dev/null || true
    done
    if [ -n "$(mounts_below "$1")" ]; then
        echo "still mounted in $1: $(mounts_below "$1" | tr '\n' ' ')" >&2
        return 1
    fi
    rm -rf "$1"
}
