#!/bin/sh
# Times the modern page's thumbnails of photo-like JPEGs, made by the command line as a user makes
# the page, against vipsthumbnail making the same size from the same files (as many processes as
# cores, each taking its share), and compares the cache's PNGs with those gdk-pixbuf-thumbnailer
# writes for the same pictures. The photos (12 megapixels, gradients under grain at several
# scales, as coarse as a thumbnail's pixels and as fine as the sensor's) are made once with ffmpeg
# and kept in the system's temporary folder for later runs.
# Wall-clock and processor time are both given: the second tells more on a busy machine.
# Usage: sh bench/thumbphotos.sh [BUILD_DIR] [PHOTOS] [RUNS]
set -eu
build="${1:-build}"
count="${2:-100}"
runs="${3:-3}"
program="$build/src/listweave"
[ -x "$program" ] || { echo "no $program: build the program first" >&2; exit 1; }
photos="${TMPDIR:-/tmp}/listweave-thumbphotos-$count"
mkdir -p "$photos"
# Ten pictures are made, each taking seconds; the other photos are copies of them under names of
# their own, which cost the same to make thumbnails of.
unique=10
i=0
while [ "$i" -lt "$count" ]; do
    photo="$photos/photo-$(printf %03d "$i").jpg"
    if [ ! -s "$photo" ] && [ "$i" -ge "$unique" ]; then
        cp "$photos/photo-$(printf %03d $((i % unique))).jpg" "$photo"
    elif [ ! -s "$photo" ]; then
        ffmpeg -v error -y -f lavfi -i "gradients=s=500x375:n=5:seed=$i,scale=4000:3000:flags=bicubic" \
            -f lavfi -i "color=c=gray:s=250x188,noise=c0s=45:c0f=u:all_seed=$i,scale=4000:3000:flags=bicubic" \
            -f lavfi -i "color=c=gray:s=1000x750,noise=c0s=35:c0f=u:all_seed=$((i + 1)),scale=4000:3000:flags=bicubic" \
            -filter_complex "[0][1]blend=all_mode=overlay[a];[a][2]blend=all_mode=softlight,format=yuvj420p,noise=c0s=14:c0f=u:all_seed=$((i + 2))" \
            -frames:v 1 -q:v 2 -f image2 -c:v mjpeg "$photo.part"
        mv "$photo.part" "$photo"
    fi
    i=$((i + 1))
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Runs a command, adding its wall-clock seconds to $1.wall and its processor seconds to $1.cpu.
timed() {
    name="$1"
    shift
    /usr/bin/time -f "%e %U %S" -o "$work/time" "$@"
    awk '{ print $1 }' "$work/time" >>"$work/$name.wall"
    awk '{ print $2 + $3 }' "$work/time" >>"$work/$name.cpu"
}
cores=$(nproc)
export photos work cores
run=0
while [ "$run" -lt "$runs" ]; do
    rm -rf "$work/out" "$work/cache" && mkdir "$work/out"
    timed vips sh -c 'ls "$photos"/*.jpg | xargs -P "$cores" -n $(( ('"$count"' + cores - 1) / cores )) \
                      vipsthumbnail --size=256 --output="$work/out/%s.png"'
    timed page env XDG_CACHE_HOME="$work/cache" "$program" -o "$work/page.html" --format modern "$photos"
    run=$((run + 1))
done
for what in wall cpu; do
    page=$(median <"$work/page.$what")
    vips=$(median <"$work/vips.$what")
    echo "$what: page_s=$page vips_s=$vips ratio=$(echo "scale=2; $page / $vips" | bc)"
done
echo "photos=$count cores=$cores runs=$runs (medians)"
# The cache's PNGs against gdk-pixbuf-thumbnailer's, of the same ten pictures, at each size: the
# files, and their pixels alone (the IDAT chunks), as the cache's files add the tags it requires.
pixelBytes() {
    od -An -tu1 -v "$1" | awk '{ for (i = 1; i <= NF; ++i) b[n++] = $i }
        END { for (p = 8; p + 8 <= n; p += 12 + len) {
                  len = ((b[p] * 256 + b[p + 1]) * 256 + b[p + 2]) * 256 + b[p + 3]
                  if (b[p + 4] == 73 && b[p + 5] == 68 && b[p + 6] == 65 && b[p + 7] == 84) sum += len
              }
              print sum + 0 }'
}
for size in 256 128; do
    folder=$([ "$size" = 256 ] && echo large || echo normal)
    ours=0 theirs=0 oursPixels=0 theirsPixels=0
    for photo in $(ls "$photos"/*.jpg | head -10); do
        uri="file://$(realpath "$photo")"
        cached="$work/cache/thumbnails/$folder/$(printf %s "$uri" | md5sum | cut -d' ' -f1).png"
        gdk-pixbuf-thumbnailer -s "$size" "$photo" "$work/gdk.png"
        ours=$((ours + $(stat -c %s "$cached")))
        theirs=$((theirs + $(stat -c %s "$work/gdk.png")))
        oursPixels=$((oursPixels + $(pixelBytes "$cached")))
        theirsPixels=$((theirsPixels + $(pixelBytes "$work/gdk.png")))
    done
    echo "png_$size mean bytes of 10: listweave=$((ours / 10)) gdk_pixbuf=$((theirs / 10))" \
         "pixels: listweave=$((oursPixels / 10)) gdk_pixbuf=$((theirsPixels / 10))"
done
