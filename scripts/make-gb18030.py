#!/usr/bin/env python3
"""Writes src/page/gb18030tables.inc, the tables of the GB18030 codec that pages use where Qt has
no GB18030 of its own (its Windows build, made without ICU): the code point of every two-byte code,
and the runs of consecutive code points that the four-byte codes of the Basic Multilingual Plane
give. Python's own GB18030 codec is the source, with the one change of GB18030-2005 that it lacks
and Qt's (ICU's) has: A8BC is U+1E3F and 8135F437 is U+E7C7, the other way round in the 2000
edition. tst_gb18030 checks the tables against Qt's codec."""
import pathlib

edition_2005 = {b'\xa8\xbc': 0x1E3F, b'\x81\x35\xf4\x37': 0xE7C7}


def code_point(code):
    return edition_2005.get(code) or ord(code.decode('gb18030'))


trails = list(range(0x40, 0x7F)) + list(range(0x80, 0xFF))
two_byte = [code_point(bytes([lead, trail])) for lead in range(0x81, 0xFF) for trail in trails]

runs = []  # (four-byte index, first code point) wherever the code points stop being consecutive
previous = None
for index in range(39420):  # the four-byte codes 81308130 to 8439FE39 that the BMP uses
    code = bytes([0x81 + index // 12600, 0x30 + index // 1260 % 10, 0x81 + index // 10 % 126, 0x30 + index % 10])
    point = code_point(code)
    if previous is None or point != previous + 1:
        runs.append((index, point))
    previous = point


def rows(values, per_row):
    return ',\n'.join('    ' + ', '.join(values[i:i + per_row]) for i in range(0, len(values), per_row))


text = ('// Written by scripts/make-gb18030.py; not to be edited by hand.\n\n'
        '// The code point of each two-byte code, lead byte 0x81 to 0xFE, trail byte 0x40 to 0xFE but 0x7F.\n'
        f'constexpr char16_t twoByteCodePoints[{len(two_byte)}] = {{\n'
        + rows([f'0x{p:04X}' for p in two_byte], 12) + '\n};\n\n'
        '// Each run of four-byte codes whose code points follow each other: its first code, counted\n'
        '// from 81308130, and its first code point.\n'
        f'constexpr FourByteRun fourByteRuns[{len(runs)}] = {{\n'
        + rows([f'{{{i}, 0x{p:04X}}}' for i, p in runs], 6) + '\n};\n')
out = pathlib.Path(__file__).resolve().parent.parent / 'src' / 'page' / 'gb18030tables.inc'
out.write_text(text)
