#!/bin/sh
# Writes the program's icon group: the images of an ICO file followed by 32-bit PNG images,
# each stored whole as an ICO entry (as Windows reads them since Vista).
#   icon-group.sh OUT.ico IN.ico [SIZE IMAGE.png]...
set -eu
out=$1
ico=$2
shift 2

u16() { od -An -tu2 -j "$2" -N 2 "$1" | tr -d ' \n'; }
u32() { od -An -tu4 -j "$2" -N 4 "$1" | tr -d ' \n'; }
byte() { printf "\\$(printf %03o "$1")"; }
le16() { byte $(($1 & 255)); byte $(($1 >> 8 & 255)); }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }

[ "$(u16 "$ico" 0)" = 0 ] && [ "$(u16 "$ico" 2)" = 1 ] || {
    echo "icon-group.sh: $ico is not an ICO file" >&2
    exit 1
}
kept=$(u16 "$ico" 4)
added=$(($# / 2))
tmp=$out.tmp
{
    le16 0
    le16 1
    le16 $((kept + added))
    offset=$((6 + 16 * (kept + added)))
    # The entries: those of the ICO file as they stand, then one for each PNG.
    i=0
    while [ $i -lt "$kept" ]; do
        head -c $((6 + 16 * i + 12)) "$ico" | tail -c 12
        le32 "$offset"
        offset=$((offset + $(u32 "$ico" $((6 + 16 * i + 8)))))
        i=$((i + 1))
    done
    n=$#
    j=1
    while [ $j -lt $n ]; do
        eval "size=\${$j} png=\${$((j + 1))}"
        bytes=$(wc -c <"$png" | tr -d ' ')
        byte $((size % 256))  # 256 is written 0
        byte $((size % 256))
        byte 0
        byte 0
        le16 1
        le16 32
        le32 "$bytes"
        le32 "$offset"
        offset=$((offset + bytes))
        j=$((j + 2))
    done
    # The images, in the same order.
    i=0
    while [ $i -lt "$kept" ]; do
        tail -c +$(($(u32 "$ico" $((6 + 16 * i + 12))) + 1)) "$ico" |
            head -c "$(u32 "$ico" $((6 + 16 * i + 8)))"
        i=$((i + 1))
    done
    j=2
    while [ $j -le $n ]; do
        eval "cat \"\${$j}\""
        j=$((j + 2))
    done
} >"$tmp"
mv "$tmp" "$out"
