# The pictures, icon and bang that the asset generator draws, the font the game embeds, and the
# Windows program's pictures drawn ahead for a 96 DPI screen and its font, made on the build
# machine for the cross-built front ends (Windows, web). Sourced by their build scripts, after build.sh and
# packages.sh.

# host_assets HOST_BUILD : builds the generated files and the font copy in HOST_BUILD, a build
# of the Linux front end (configured there if it is not yet), and prints nothing else. The
# files lie in HOST_BUILD/assets/generated, HOST_BUILD/assets/font and
# HOST_BUILD/toolkit/win32/prepared.
host_assets() {
    local dir=$1
    ensure_packages "${BUILD_PACKAGES[@]}"
    if [[ ! -f $dir/CMakeCache.txt ]]; then
        configure_build "$dir"
    fi
    build_targets "$dir" kivo_asset_files kivo_font_file kivo_page_font \
        kivo_win32_prepared_pictures kivo_win32_font >/dev/null
}
