#!/usr/bin/env bash
# package-deb.sh [BUILD_DIR] [OUT_DIR]: builds tunedeck_<version>_<arch>.deb from the installed
# layout of BUILD_DIR (default build): the programs under /usr/lib/tunedeck with links in
# /usr/bin, menu entries, icons and AppStream data under /usr/share, binaries stripped, the
# libraries they need found by dpkg-shlibdeps, and the GStreamer plug-ins and sound font the
# player needs at run time. Prints the package's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
out=$(realpath -m "${2:-$build}")
mkdir -p "$out"

# The version is the newest entry of the package's change log.
version=$(sed -n '1s/^tunedeck (\([^)]*\)).*/\1/p' "$root/packaging/changelog")
[ -n "$version" ] || { echo "package-deb: no version in packaging/changelog" >&2; exit 2; }
arch=$(dpkg --print-architecture)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/root
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null

# Files 0644, folders and programs 0755, whatever the umask of the build was.
find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f -exec chmod 0644 {} +
elves=()
while IFS= read -r -d '' file; do
  if [ "$(head -c 4 "$file" | od -An -tx1 | tr -d ' \n')" = 7f454c46 ]; then
    elves+=("$file")
  fi
done < <(find "$stage" -type f -print0)
for file in "${elves[@]}"; do
  strip --strip-unneeded --remove-section=.comment --remove-section=.note "$file"
  case "$(od -An -tx1 -j16 -N1 "$file" | tr -d ' ')" in
    02 | 03) [[ "$file" == *.so ]] || chmod 0755 "$file" ;; # executables (PIE ones are type 03)
  esac
done

doc=$stage/usr/share/doc/tunedeck
mkdir -p "$doc"
install -m 0644 "$root/packaging/copyright" "$doc/copyright"
gzip -9n <"$root/packaging/changelog" >"$doc/changelog.gz"
chmod 0644 "$doc/changelog.gz"

for page in "$root"/packaging/man/*.[16]; do
  section=${page##*.}
  mkdir -p "$stage/usr/share/man/man$section"
  gzip -9n <"$page" >"$stage/usr/share/man/man$section/$(basename "$page").gz"
  chmod 0644 "$stage/usr/share/man/man$section/$(basename "$page").gz"
done

# dpkg-shlibdeps reads the package's name from a control file of a source tree.
mkdir -p "$work/src/debian"
printf 'Source: tunedeck\n\nPackage: tunedeck\nArchitecture: any\n' >"$work/src/debian/control"
executables=()
for file in "${elves[@]}"; do executables+=("-e$file"); done
shlibs=$(cd "$work/src" && dpkg-shlibdeps -O "${executables[@]}" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
runtime="gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-ugly | gstreamer1.0-libav, gstreamer1.0-libav, gstreamer1.0-plugins-bad, timgm6mb-soundfont | fluid-soundfont-gm"

mkdir -p "$stage/DEBIAN"
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 0644 "$stage/DEBIAN/md5sums"
size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@SIZE@/$size/" \
  -e "s/@DEPENDS@/${shlibs:+$shlibs, }$runtime/" "$root/packaging/control.in" >"$stage/DEBIAN/control"

deb=$out/tunedeck_${version}_${arch}.deb
dpkg-deb --build --root-owner-group -Zxz "$stage" "$deb" >/dev/null
echo "$deb"
