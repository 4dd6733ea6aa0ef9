#!/usr/bin/env python3
"""Draws the program's icon from one design: a page with an orange title band over a small table
of yellow, green-ruled cells holding blue links, on a 32 x 32 grid.

Writes the 32 x 32, 16-colour window icon (resources/listweave.xpm) and, for the desktop, the
hicolor theme's icons (resources/icons/hicolor/): PNGs of 16 to 256 pixels, each cell of the grid
averaged over the pixels it covers, and a scalable SVG of the same rectangles; for Windows, the
program's icon (resources/listweave.ico) holding the same PNGs."""
import pathlib
import struct
import zlib

palette = {
    ' ': 'None', '.': '#1B2B3A', 'w': '#FFFFFF', 'o': '#FFC080', 'O': '#E08A3C',
    'y': '#FFFF9A', 'g': '#2E9E4A', 'b': '#1F4FBF', 's': '#C8D2DC',
}
size = 32
rects = []  # (x0, y0, x1, y1, colour key), inclusive grid cells, later ones on top


def fill(x0, y0, x1, y1, c):
    rects.append((x0, y0, x1, y1, c))


fill(4, 2, 28, 30, '.')           # page outline
fill(5, 3, 27, 29, 'w')           # paper
fill(28, 4, 29, 31, 's')          # shadow
fill(5, 30, 29, 31, 's')
fill(6, 4, 26, 9, 'o')            # title band
fill(9, 6, 23, 7, 'O')            # title text
for row in range(3):              # table: 3 x 3 cells
    for col in range(3):
        x0, y0 = 6 + col * 7, 12 + row * 6
        fill(x0, y0, x0 + 7, y0 + 6, 'g')
        fill(x0 + 1, y0 + 1, x0 + 6, y0 + 5, 'y')
        fill(x0 + 2, y0 + 3, x0 + 5, y0 + 3, 'b')

pixels = [[' '] * size for _ in range(size)]
for x0, y0, x1, y1, c in rects:
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            pixels[y][x] = c

resources = pathlib.Path(__file__).resolve().parent.parent / 'resources'


def write_xpm():
    lines = ['/* XPM */', 'static const char *listweave[] = {',
             f'"{size} {size} {len(palette)} 1",']
    lines += [f'"{k} c {v}",' for k, v in palette.items()]
    lines += [f'"{"".join(r)}",' for r in pixels]
    lines[-1] = lines[-1].rstrip(',')
    lines.append('};')
    (resources / 'listweave.xpm').write_text('\n'.join(lines) + '\n')


def rgba(key):
    value = palette[key]
    if value == 'None':
        return (0, 0, 0, 0)
    return (int(value[1:3], 16), int(value[3:5], 16), int(value[5:7], 16), 255)


def png(side):
    """The grid scaled to side x side pixels, each pixel the area-weighted mean of the cells it
    covers (colours weighted by their opacity)."""
    scale = size / side
    rows = []
    for py in range(side):
        row = bytearray([0])  # filter type: none
        for px in range(side):
            totals = [0.0, 0.0, 0.0, 0.0]
            gx0, gy0 = px * scale, py * scale
            gx1, gy1 = gx0 + scale, gy0 + scale
            for gy in range(int(gy0), min(size, int(-(-gy1 // 1)))):
                h = min(gy1, gy + 1) - max(gy0, gy)
                for gx in range(int(gx0), min(size, int(-(-gx1 // 1)))):
                    w = min(gx1, gx + 1) - max(gx0, gx)
                    r, g, b, a = rgba(pixels[gy][gx])
                    weight = w * h * a / 255
                    totals[0] += r * weight
                    totals[1] += g * weight
                    totals[2] += b * weight
                    totals[3] += weight
            area = scale * scale
            alpha = totals[3] / area
            colour = [round(t / totals[3]) if totals[3] else 0 for t in totals[:3]]
            row += bytes(colour + [round(alpha * 255)])
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    header = struct.pack('>IIBBBBB', side, side, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header)
            + chunk(b'IDAT', zlib.compress(b''.join(rows), 9)) + chunk(b'IEND', b''))


def svg():
    shapes = [f'  <rect x="{x0}" y="{y0}" width="{x1 - x0 + 1}" height="{y1 - y0 + 1}" fill="{palette[c]}"/>'
              for x0, y0, x1, y1, c in rects if palette[c] != 'None']
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="0 0 {size} {size}" shape-rendering="crispEdges">\n' + '\n'.join(shapes) + '\n</svg>\n')


def ico(sides):
    """An icon file whose images are PNGs, as Windows reads them since Vista."""
    images = [png(side) for side in sides]
    offset = 6 + 16 * len(images)
    directory = b''
    for side, image in zip(sides, images):
        directory += struct.pack('<BBBBHHII', side % 256, side % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return struct.pack('<HHH', 0, 1, len(images)) + directory + b''.join(images)


write_xpm()
hicolor = resources / 'icons' / 'hicolor'
for side in (16, 32, 48, 64, 128, 256):
    folder = hicolor / f'{side}x{side}' / 'apps'
    folder.mkdir(parents=True, exist_ok=True)
    (folder / 'listweave.png').write_bytes(png(side))
(hicolor / 'scalable' / 'apps').mkdir(parents=True, exist_ok=True)
(hicolor / 'scalable' / 'apps' / 'listweave.svg').write_text(svg())
(resources / 'listweave.ico').write_bytes(ico((16, 32, 48, 256)))
