#!/usr/bin/env python3
"""Draws the program's 32 x 32, 16-colour icon (resources/listweave.xpm): a page with an orange
title band over a small table of yellow, green-ruled cells holding blue links."""
import pathlib

palette = {
    ' ': 'None', '.': '#1B2B3A', 'w': '#FFFFFF', 'o': '#FFC080', 'O': '#E08A3C',
    'y': '#FFFF9A', 'g': '#2E9E4A', 'b': '#1F4FBF', 's': '#C8D2DC',
}
size = 32
pixels = [[' '] * size for _ in range(size)]

def fill(x0, y0, x1, y1, c):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            pixels[y][x] = c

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

lines = ['/* XPM */', 'static const char *listweave[] = {',
         f'"{size} {size} {len(palette)} 1",']
lines += [f'"{k} c {v}",' for k, v in palette.items()]
lines += [f'"{"".join(r)}",' for r in pixels]
lines[-1] = lines[-1].rstrip(',')
lines.append('};')
out = pathlib.Path(__file__).resolve().parent.parent / 'resources' / 'listweave.xpm'
out.write_text('\n'.join(lines) + '\n')
