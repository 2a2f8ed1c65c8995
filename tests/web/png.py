"""Reads 8-bit RGB and RGBA PNG files, enough to look at a screenshot's or an icon's pixels."""

import struct
import zlib


class PngError(Exception):
    pass


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


class Image:
    def __init__(self, data):
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise PngError("not a PNG file")
        at = 8
        compressed = b""
        header = None
        while at < len(data):
            (length,) = struct.unpack(">I", data[at:at + 4])
            kind = data[at + 4:at + 8]
            body = data[at + 8:at + 8 + length]
            (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
            if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
                raise PngError(f"chunk {kind.decode(errors='replace')}: bad CRC")
            if kind == b"IHDR":
                header = struct.unpack(">IIBBBBB", body)
            elif kind == b"IDAT":
                compressed += body
            elif kind == b"IEND":
                break
            at += 12 + length
        if header is None:
            raise PngError("no IHDR chunk")
        self.width, self.height, depth, colour, _, _, interlace = header
        if depth != 8 or colour not in (2, 6) or interlace:
            raise PngError(f"only 8-bit RGB or RGBA without interlacing, got depth {depth} type {colour}")
        self.channels = 3 if colour == 2 else 4
        self._compressed = compressed
        self._rows = None

    def _unfilter(self, raw):
        stride = self.width * self.channels
        rows = []
        previous = bytearray(stride)
        at = 0
        for _ in range(self.height):
            kind = raw[at]
            row = bytearray(raw[at + 1:at + 1 + stride])
            at += 1 + stride
            for i in range(stride):
                left = row[i - self.channels] if i >= self.channels else 0
                up = previous[i]
                corner = previous[i - self.channels] if i >= self.channels else 0
                if kind == 1:
                    row[i] = (row[i] + left) & 0xFF
                elif kind == 2:
                    row[i] = (row[i] + up) & 0xFF
                elif kind == 3:
                    row[i] = (row[i] + (left + up) // 2) & 0xFF
                elif kind == 4:
                    row[i] = (row[i] + _paeth(left, up, corner)) & 0xFF
                elif kind != 0:
                    raise PngError(f"unknown filter {kind}")
            rows.append(row)
            previous = row
        return rows

    def pixel(self, x, y):
        """(red, green, blue) at x, y from the top left."""
        if self._rows is None:
            # Decoded on the first look only: a phone's full screenshot is slow to unfilter here.
            self._rows = self._unfilter(zlib.decompress(self._compressed))
        start = x * self.channels
        return tuple(self._rows[y][start:start + 3])
