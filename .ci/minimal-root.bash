# Minimal Debian root file systems for CI's whole-system runs (sourced by
# .ci/fresh-machine and .ci/package-check; needs root and mmdebstrap):
#   make_root DIR [PACKAGE,...]  mmdebstrap --variant=minbase of this machine's
#                                suite, from this machine's Debian sources
#   in_root DIR COMMAND...       runs COMMAND as root inside DIR with a clean
#                                environment (PATH and HOME only)
#   drop_root DIR                unmounts whatever is left and removes DIR

make_root() {
  local root=$1 include=${2:-}
  local suite sources=() file
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  # The Debian ones among the files apt itself reads: signed by Debian's
  # archive keyring, or without a key of their own and from a Debian archive.
  # Others trust keys that the new root does not have.
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [[ -f $file ]] && grep -Eq '^[[:space:]]*(deb|Types:)' "$file" || continue
    if is_debian_source "$file"; then
      sources+=("$file")
    else
      echo "minimal root: leaving out $file (not a Debian archive signed by Debian's key)"
    fi
  done
  ((${#sources[@]})) || { echo "minimal root: no Debian sources in /etc/apt" >&2; return 1; }
  echo "minimal root: mmdebstrap --variant=minbase $suite from ${sources[*]}${include:+, with $include}"
  mmdebstrap --quiet --variant=minbase ${include:+--include="$include"} "$suite" "$root" "${sources[@]}"
}

is_debian_source() {
  local signers
  signers=$(grep -Eio 'signed-by[=:][[:space:]]*[^] ]+' "$1" || true)
  if [[ -n $signers ]]; then
    ! grep -Eiqv 'signed-by[=:][[:space:]]*/usr/share/keyrings/debian-archive' <<<"$signers"
  else
    grep -Eq '^[^#]*://[^ ]*/debian(-security)?/?( |$)' "$1"
  fi
}

# /proc, /sys and /dev are mounted in a mount namespace of the command's own,
# so they vanish with it whatever happens.
in_root() {
  local root=$1
  shift
  unshare --mount --propagation private --pid --fork -- bash -euc '
    root=$1
    shift
    mount --rbind /dev "$root/dev"
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    exec chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      HOME=/root "$@"
  ' in_root "$root" "$@"
}

drop_root() {
  local root=$1 mounts
  [[ -d $root ]] || return 0
  root=$(realpath "$root")
  # Nothing should be mounted here (see in_root); should anything be, it is
  # unmounted rather than removed through.
  mounts=$(awk -v root="$root" '$5 == root || index($5, root "/") == 1 { print $5 }' /proc/self/mountinfo | sort -r)
  [[ -z $mounts ]] || umount -R $mounts || true
  rm -rf --one-file-system "$root"
}
