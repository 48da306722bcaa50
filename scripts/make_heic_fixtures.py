#!/usr/bin/env python3
"""Writes the HEIC test photos of tests/data/heic/ (committed; run again only to change them).

Needs ImageMagick (convert), heif-enc (Debian libheif-examples) and exiftool (Debian
libimage-exiftool-perl). Each photo is a few KB: a picture of four coloured quarters (red top
left, green top right, blue bottom left, white bottom right) so a test can tell how it was
turned, encoded with heif-enc; the turn ("irot") and mirroring ("imir") that a phone declares
in the file are added here (heif-enc writes none), and the Exif block with exiftool.

  rotated.heic    turned a quarter clockwise by "irot", with the Exif orientation 6 a phone
                  writes beside it; shooting time 2024:05:03 07:08:09, GPS 35.5 N, 139.75 E
  mirrored.heic   mirrored by "imir" (axis 0); Exif time 2023:11:20 18:30:00, GPS 33.25 S,
                  70.5 W
  plain.heic      no Exif block, no turn
  thumbnail.heic  640 x 480 with a 160 x 120 thumbnail
  cut.heic        rotated.heic cut off in the middle of its picture data
"""
import os
import struct
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "tests", "data", "heic")


def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)


def quarters(path, width, height):
    w, h = width // 2, height // 2
    run("convert", "(", "-size", f"{w}x{h}", "xc:red", "xc:lime", "+append", ")",
        "(", "-size", f"{w}x{h}", "xc:blue", "xc:white", "+append", ")", "-append", "+repage",
        # 24-bit colour: heif-enc misreads the small palettes ImageMagick writes otherwise.
        "PNG24:" + path)


def boxes(data, start, end):
    """(type, header start, content start, end) of the boxes in data[start:end]."""
    out = []
    at = start
    while at < end:
        size, kind = struct.unpack_from(">I4s", data, at)
        content = at + 8
        if size == 1:
            size = struct.unpack_from(">Q", data, at + 8)[0]
            content = at + 16
        elif size == 0:
            size = end - at
        out.append((kind, at, content, at + size))
        at += size
    return out


def box(kind, payload):
    return struct.pack(">I4s", 8 + len(payload), kind) + payload


def add_property(data, prop):
    """Adds a transformative property box to the primary item, keeping every item's data in place."""
    top = boxes(data, 0, len(data))
    meta = next(b for b in top if b[0] == b"meta")
    children = boxes(data, meta[2] + 4, meta[3])
    pitm = next(b for b in children if b[0] == b"pitm")
    version = data[pitm[2]]
    primary = struct.unpack_from(">H" if version == 0 else ">I", data, pitm[2] + 4)[0]

    new_children = []
    for kind, start, content, end in children:
        payload = bytearray(data[content:end])
        if kind == b"iprp":
            parts = []
            for k, s, c, e in boxes(data, content, end):
                body = bytearray(data[c:e])
                if k == b"ipco":
                    index = len(boxes(data, c, e)) + 1
                    body += prop
                elif k == b"ipma":
                    body = rewrite_ipma(body, primary, index)
                parts.append(box(k, bytes(body)))
            payload = bytearray(b"".join(parts))
        new_children.append((kind, payload))
    new_meta = box(b"meta", data[meta[2]:meta[2] + 4] + b"".join(box(k, bytes(p)) for k, p in new_children))
    delta = len(new_meta) - (meta[3] - meta[1])

    # Items stored after the meta box move by delta: their offsets in "iloc" follow.
    fixed = []
    for kind, payload in new_children:
        if kind == b"iloc":
            payload = shift_iloc(payload, meta[3], delta)
        fixed.append((kind, payload))
    new_meta = box(b"meta", data[meta[2]:meta[2] + 4] + b"".join(box(k, bytes(p)) for k, p in fixed))
    return data[:meta[1]] + new_meta + data[meta[3]:]


def rewrite_ipma(body, item, index):
    version, flags = body[0], int.from_bytes(body[1:4], "big")
    out = bytearray(body[:4])
    count = struct.unpack_from(">I", body, 4)[0]
    out += body[4:8]
    at = 8
    for _ in range(count):
        id_size = 2 if version < 1 else 4
        item_id = int.from_bytes(body[at:at + id_size], "big")
        n = body[at + id_size]
        entry_size = 2 if flags & 1 else 1
        associations = body[at + id_size + 1:at + id_size + 1 + n * entry_size]
        at += id_size + 1 + n * entry_size
        if item_id == item:
            n += 1
            associations += (0x8000 | index).to_bytes(2, "big") if flags & 1 else bytes([0x80 | index])
        out += item_id.to_bytes(id_size, "big") + bytes([n]) + associations
    return out


def shift_iloc(body, after, delta):
    body = bytearray(body)
    version = body[0]
    offset_size, length_size = body[4] >> 4, body[4] & 15
    base_size, index_size = body[5] >> 4, (body[5] & 15) if version else 0
    at = 6
    count_size = 2 if version < 2 else 4
    count = int.from_bytes(body[at:at + count_size], "big")
    at += count_size
    for _ in range(count):
        at += count_size
        method = 0
        if version:
            method = body[at + 1] & 15
            at += 2
        at += 2
        base = int.from_bytes(body[at:at + base_size], "big") if base_size else 0
        if method == 0 and base_size and base >= after:
            body[at:at + base_size] = (base + delta).to_bytes(base_size, "big")
        at += base_size
        extents = int.from_bytes(body[at:at + 2], "big")
        at += 2
        for _ in range(extents):
            at += index_size
            off = int.from_bytes(body[at:at + offset_size], "big") if offset_size else 0
            if method == 0 and not base_size and offset_size and off >= after:
                body[at:at + offset_size] = (off + delta).to_bytes(offset_size, "big")
            at += offset_size + length_size
    return body


def full_box(kind, version, flags, payload):
    return box(kind, bytes([version]) + flags.to_bytes(3, "big") + payload)


def encode(png, heic, *extra):
    run("heif-enc", "-q", "90", *extra, "-o", heic, png)


def exif(path, *tags):
    run("exiftool", "-q", "-overwrite_original", *tags, path)


def main():
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "q.png")
        quarters(png, 64, 48)

        rotated = os.path.join(OUT, "rotated.heic")
        encode(png, rotated)
        data = open(rotated, "rb").read()
        # irot turns anticlockwise by 90 degrees times its angle: 3 is a quarter clockwise.
        open(rotated, "wb").write(add_property(data, box(b"irot", bytes([3]))))
        exif(rotated, "-DateTimeOriginal=2024:05:03 07:08:09", "-Orientation#=6", "-GPSLatitude=35.5",
             "-GPSLatitudeRef=N", "-GPSLongitude=139.75", "-GPSLongitudeRef=E")

        mirrored = os.path.join(OUT, "mirrored.heic")
        encode(png, mirrored)
        data = open(mirrored, "rb").read()
        # imir with axis 0: a mirroring about one axis (libheif 1.15 flips top and bottom).
        open(mirrored, "wb").write(add_property(data, box(b"imir", bytes([0]))))
        exif(mirrored, "-DateTimeOriginal=2023:11:20 18:30:00", "-GPSLatitude=33.25", "-GPSLatitudeRef=S",
             "-GPSLongitude=70.5", "-GPSLongitudeRef=W")

        encode(png, os.path.join(OUT, "plain.heic"))

        big = os.path.join(tmp, "big.png")
        quarters(big, 640, 480)
        encode(big, os.path.join(OUT, "thumbnail.heic"), "-t", "160")

        data = open(rotated, "rb").read()
        mdat = next(b for b in boxes(data, 0, len(data)) if b[0] == b"mdat")
        open(os.path.join(OUT, "cut.heic"), "wb").write(data[:(mdat[2] + mdat[3]) // 2])


if __name__ == "__main__":
    main()
