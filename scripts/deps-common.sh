# Shared by scripts/build-web.sh and scripts/build-desktop-deps.sh (sourced, not run): fetching
# Debian source packages with apt through a sources list of our own, and the changes both
# builds make to Bullet.
#
#   deps_apt_setup CACHE_DIR      apt's lists and downloads under CACHE_DIR/apt
#   fetch_source PACKAGE          sets src_version and src_orig (the upstream tarball)
#   patch_bullet_math SRC_DIR     points btSin, btCos, ... at the game's math library

deps_releases=(bookworm trixie forky sid)

deps_apt_setup() {
  deps_apt_dir="$1/apt"
  mkdir -p "$deps_apt_dir/lists/partial" "$deps_apt_dir/archives/partial" "$deps_apt_dir/downloads"
  cat >"$deps_apt_dir/sources.sources" <<SOURCES
Types: deb deb-src
URIs: http://deb.debian.org/debian
Suites: ${deps_releases[*]}
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  deps_apt_opts=(-o "Dir::Etc::SourceList=$deps_apt_dir/sources.sources" -o "Dir::Etc::SourceParts=/dev/null"
                 -o "Dir::State::Lists=$deps_apt_dir/lists" -o "Dir::Cache=$deps_apt_dir" -o "APT::Sandbox::User=root"
                 -o "Debug::NoLocking=true")
  if ! compgen -G "$deps_apt_dir/lists/*Sources*" >/dev/null; then
    echo "deps: reading the Debian source lists (${deps_releases[*]})" >&2
    apt-get "${deps_apt_opts[@]}" -qq update
  fi
}

# Where a release's mirror lacks a source, the next release's is taken.
fetch_source() {
  local pkg="$1" release selected version orig
  for release in "${deps_releases[@]}"; do
    selected="$(cd "$deps_apt_dir/downloads" && apt-get "${deps_apt_opts[@]}" source --download-only "$pkg/$release" 2>&1 || true)"
    version="$(sed -n "s/^Selected version '\([^']*\)' ($release).*/\1/p" <<<"$selected")"
    [ -n "$version" ] || continue
    version="${version#*:}"
    orig="$(compgen -G "$deps_apt_dir/downloads/${pkg}_${version%-*}.orig.tar.*" | grep -v -- '-www' | grep -v '\.asc$' | head -n1 || true)"
    if [ -n "$orig" ]; then
      src_version="$version"
      src_orig="$orig"
      return 0
    fi
    echo "deps: $pkg $version is missing from the $release mirror; trying the next release" >&2
  done
  echo "deps: no Debian source of $pkg could be fetched" >&2
  exit 1
}

# Bullet's single-precision btSin, btCos, btTan, btAcos, btAsin, btAtan, btAtan2, btExp, btLog,
# btPow and btFmod call the platform's libm; pointed at the game's om_* functions (musl's, the
# same on every target: engine/core/MathLib.h) they give the desktop and the browser the same
# bits. The installed header carries the change, so the game's inline uses follow it.
patch_bullet_math() {
  local header="$1/src/LinearMath/btScalar.h"
  sed -i -E 's/return (cosf|sinf|tanf|acosf|asinf|atanf|atan2f|expf|logf|powf|fmodf)\(/return om_\1(/' "$header"
  sed -i '0,/#include <math.h>/s//#include <math.h>\
extern "C" {\
float om_sinf(float); float om_cosf(float); float om_tanf(float); float om_asinf(float);\
float om_acosf(float); float om_atanf(float); float om_atan2f(float, float); float om_expf(float);\
float om_logf(float); float om_powf(float, float); float om_fmodf(float, float);\
}/' "$header"
  [ "$(grep -c 'return om_' "$header")" -ge 11 ] || { echo "deps: btScalar.h did not take the math patch" >&2; exit 1; }
}

# The floating-point flags every build of Bullet uses: nothing fused into FMAs, nothing
# reassociated, so gcc on the desktop and clang for the browser round the same way.
deps_fp_flags="-ffp-contract=off -fno-fast-math"
