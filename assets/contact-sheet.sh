#!/bin/sh
# Makes contact sheets of the generated pictures with ImageMagick, to look at the art:
#   contact-sheet.sh <generated dir> [output dir]
# writes contact-1x.png (every picture at real size), contact-4x-pond.png, contact-4x-shot.png,
# contact-4x-figure.png and contact-4x-icon.png (enlarged without smoothing), and
# figure-in-game.png (the figure scaled to 201 x 233 with white keyed out onto the window blue)
# and contact-scales.png (a slot frame, the gun and the figure in its box at 1x, 2x and 3x, each
# at its own pixel size on the window blue, as a screen of that scale shows them).
set -eu
src=${1:?usage: contact-sheet.sh <generated dir> [output dir]}
out=${2:-.}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# frames <stem>: the 1x frames <stem>1.bmp, <stem>2.bmp, ... that the generator drew, in order,
# so that the sheets follow game/FrameCounts.h.
frames() {
    find "$src" -maxdepth 1 -name "$1*.bmp" | grep -E "/$1[0-9]+\.bmp\$" | sort -V | tr '\n' ' '
}
pond=$(frames Image)
shot=$(frames Bax)
figure="$src/Zorp1.bmp $src/Zorp2.bmp"

sheet() {  # sheet <output> <columns> <files...>
    target=$1 columns=$2
    shift 2
    # shellcheck disable=SC2068
    montage -label '%t' -font DejaVu-Sans -pointsize 11 -background '#808080' \
        -geometry +4+4 -tile "${columns}x" "$@" "$target"
}

enlarge() {  # enlarge <files...>: 4x copies in $tmp, listed on stdout
    for f in "$@"; do
        name=$(basename "$f" | sed 's/\.[^.]*$//')
        convert "$f[0]" -filter point -resize 400% "$tmp/$name.png"
        echo "$tmp/$name.png"
    done
}

# shellcheck disable=SC2086
sheet "$tmp/row-pond.png" 9 $pond
# shellcheck disable=SC2086
sheet "$tmp/row-shot.png" 5 $shot
# shellcheck disable=SC2086
sheet "$tmp/row-figure.png" 4 $figure "$src/MAINICON.ico[0]" "$src/MAINICON.ico[1]"
convert -background '#808080' "$tmp/row-pond.png" "$tmp/row-shot.png" "$tmp/row-figure.png" \
    -append "$out/contact-1x.png"
# shellcheck disable=SC2046,SC2086
sheet "$out/contact-4x-pond.png" 4 $(enlarge $pond)
# shellcheck disable=SC2046,SC2086
sheet "$out/contact-4x-shot.png" 3 $(enlarge $shot)
# shellcheck disable=SC2046,SC2086
sheet "$out/contact-4x-figure.png" 2 $(enlarge $figure)
convert "$src/MAINICON.ico[0]" -filter point -resize 400% "$tmp/icon32.png"
convert "$src/MAINICON.ico[1]" -filter point -resize 800% "$tmp/icon16.png"
sheet "$out/contact-4x-icon.png" 2 "$tmp/icon32.png" "$tmp/icon16.png"

for i in 1 2; do
    convert "$src/Zorp$i.bmp" -resize '201x233!' -transparent white \
        -background '#0000ff' -flatten "$tmp/ingame$i.png"
done
sheet "$out/figure-in-game.png" 2 "$tmp/ingame1.png" "$tmp/ingame2.png"

rows=""
for scale in 1 2 3; do
    suffix=$([ "$scale" = 1 ] || echo "@${scale}x")
    box="$((201 * scale))x$((233 * scale))!"
    convert "$src/Zorp1$suffix.bmp" -resize "$box" -transparent white \
        -background '#0000ff' -flatten "$tmp/figure$scale.png"
    montage -font DejaVu-Sans -pointsize 11 -background '#0000ff' -fill white \
        -geometry +6+6 -tile 3x1 -gravity north \
        -label "Image8$suffix" "$src/Image8$suffix.bmp" -label "Bax2$suffix" "$src/Bax2$suffix.bmp" \
        -label "Zorp1$suffix in its ${box%!} box" "$tmp/figure$scale.png" "$tmp/scale$scale.png"
    rows="$rows $tmp/scale$scale.png"
done
# shellcheck disable=SC2086
convert -background '#0000ff' $rows -gravity west -append "$out/contact-scales.png"
echo "contact sheets written to $out"
