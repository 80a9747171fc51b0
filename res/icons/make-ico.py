#!/usr/bin/env python3
"""Packs the PNG icon set into korvelctrl.ico for the Windows build: 16, 24, 32 and 48 pixels at
16 colours, 256 colours and 32-bit colour, and 256 pixels at 32-bit colour (as PNG). Run it after
make-pngs.sh and commit the .ico; the build only reads it."""
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
SMALL_SIZES = (16, 24, 32, 48)


def read_png_rgba(path):
    """Decodes an 8-bit RGBA, non-interlaced PNG into rows of (r, g, b, a)."""
    data = path.read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour, interlace) == (8, 6, 0), f"{path}: not 8-bit RGBA"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b, c = prev[i], prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        prev = line
    return rows


# The classic 16-colour palette, and for 256 colours a 6x6x6 cube plus greys.
PALETTE_16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
              (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
              (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
PALETTE_256 = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
PALETTE_256 += [(v, v, v) for v in range(8, 248, 6)][:256 - len(PALETTE_256)]


def nearest(palette, rgb):
    return min(range(len(palette)),
               key=lambda i: sum((palette[i][k] - rgb[k]) ** 2 for k in range(3)))


def padded(row_bytes):
    return row_bytes + b"\0" * (-len(row_bytes) % 4)


def and_mask(rows):
    out = b""
    for row in reversed(rows):
        bits = bytearray((len(row) + 7) // 8)
        for x, px in enumerate(row):
            if px[3] < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += padded(bytes(bits))
    return out


def bmp_entry(rows, bits):
    size = len(rows)
    if bits == 32:
        palette = b""
        pixels = b"".join(bytes(v for px in row for v in (px[2], px[1], px[0], px[3]))
                          for row in reversed(rows))
    else:
        colours = PALETTE_16 if bits == 4 else PALETTE_256
        palette = b"".join(bytes((b, g, r, 0)) for r, g, b in colours)
        pixels = b""
        for row in reversed(rows):
            # Transparent pixels are black in the colour plane, as the AND mask expects.
            idx = [nearest(colours, px) if px[3] >= 128 else 0 for px in row]
            if bits == 4:
                idx += [0] * (len(idx) % 2)
                line = bytes((idx[i] << 4) | idx[i + 1] for i in range(0, len(idx), 2))
            else:
                line = bytes(idx)
            pixels += padded(line)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, 0, 0, 0,
                         0 if bits == 32 else 1 << bits, 0)
    return header + palette + pixels + and_mask(rows)


def main():
    images = []  # (width, colours, bits, data)
    for bits in (4, 8, 32):
        for size in SMALL_SIZES:
            rows = read_png_rgba(HERE / f"korvelctrl-{size}.png")
            images.append((size, 16 if bits == 4 else 0, bits, bmp_entry(rows, bits)))
    images.append((256, 0, 32, (HERE / "korvelctrl-256.png").read_bytes()))
    offset = 6 + 16 * len(images)
    directory, blobs = struct.pack("<HHH", 0, 1, len(images)), b""
    for size, colours, bits, data in images:
        side = 0 if size == 256 else size
        directory += struct.pack("<BBBBHHII", side, side, colours, 0, 1, bits, len(data), offset)
        blobs += data
        offset += len(data)
    (HERE / "korvelctrl.ico").write_bytes(directory + blobs)


if __name__ == "__main__":
    main()
