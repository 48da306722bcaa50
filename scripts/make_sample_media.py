#!/usr/bin/env python3
"""Makes the media files of the sample diary: a short GPX jogging track and two small JPEG
photos carrying Exif shooting date, orientation and GPS position.

Run from anywhere; writes into examples/. Needs ImageMagick's `convert` for the pictures.
"""
import datetime
import math
import os
import struct
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "examples")

# Centre of the jogging loop (a park loop of about 2 km).
CENTRE_LAT, CENTRE_LON = 35.6717, 139.6949


def write_gpx(path, date="2024-05-12", start_h=6, start_m=30):
    points = []
    n = 60
    for i in range(n + 1):
        a = 2 * math.pi * i / n
        lat = CENTRE_LAT + 0.0030 * math.sin(a)
        lon = CENTRE_LON + 0.0038 * math.cos(a) - 0.0038
        ele = 38 + 6 * math.sin(2 * a)
        # A point every 12 s, 12 minutes in all. GPX times are UTC; Japan is nine hours ahead,
        # so a morning run in Japan is on the day before in UTC.
        local = datetime.datetime.fromisoformat(date) + datetime.timedelta(hours=start_h, minutes=start_m, seconds=i * 12)
        points.append((lat, lon, ele, (local - datetime.timedelta(hours=9)).strftime("%Y-%m-%dT%H:%M:%SZ")))
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write('<gpx version="1.1" creator="Nuvik sample" xmlns="http://www.topografix.com/GPX/1/1">\n')
        f.write("<trk><name>Morning run</name><trkseg>\n")
        for lat, lon, ele, t in points:
            f.write('<trkpt lat="%.6f" lon="%.6f"><ele>%.1f</ele><time>%s</time></trkpt>\n' % (lat, lon, ele, t))
        f.write("</trkseg></trk>\n</gpx>\n")


def rational(value):
    return struct.pack(">II", int(round(value * 10000)), 10000)


def dms(value):
    value = abs(value)
    d = int(value)
    m = int((value - d) * 60)
    s = (value - d - m / 60) * 3600
    return struct.pack(">II", d, 1) + struct.pack(">II", m, 1) + struct.pack(">II", int(round(s * 100)), 100)


def ifd(entries, offset, next_ifd=0):
    """Packs one big-endian IFD placed at offset; entries are (tag, type, count, bytes)."""
    size = 2 + 12 * len(entries) + 4
    data_at = offset + size
    head = struct.pack(">H", len(entries))
    tail = b""
    for tag, typ, count, raw in sorted(entries):
        if len(raw) <= 4:
            head += struct.pack(">HHI", tag, typ, count) + raw.ljust(4, b"\0")
        else:
            head += struct.pack(">HHII", tag, typ, count, data_at + len(tail))
            tail += raw
            if len(tail) % 2:
                tail += b"\0"
    head += struct.pack(">I", next_ifd)
    return head + tail


def exif_segment(when, lat, lon, orientation=1):
    ascii_when = when.encode("ascii") + b"\0"
    # Layout: header(8) | IFD0 | Exif IFD | GPS IFD; offsets are from the TIFF header.
    def build(exif_off, gps_off):
        ifd0 = ifd([(0x0112, 3, 1, struct.pack(">H", orientation)),
                    (0x0132, 2, len(ascii_when), ascii_when),
                    (0x8769, 4, 1, struct.pack(">I", exif_off)),
                    (0x8825, 4, 1, struct.pack(">I", gps_off))], 8)
        return ifd0
    ifd0 = build(0, 0)
    exif_off = 8 + len(ifd0)
    exif = ifd([(0x9003, 2, len(ascii_when), ascii_when)], exif_off)
    gps_off = exif_off + len(exif)
    gps = ifd([(0x0000, 1, 4, bytes([2, 3, 0, 0])),
               (0x0001, 2, 2, (b"N" if lat >= 0 else b"S") + b"\0"),
               (0x0002, 5, 3, dms(lat)),
               (0x0003, 2, 2, (b"E" if lon >= 0 else b"W") + b"\0"),
               (0x0004, 5, 3, dms(lon))], gps_off)
    tiff = b"MM\0\x2a" + struct.pack(">I", 8) + build(exif_off, gps_off) + exif + gps
    body = b"Exif\0\0" + tiff
    return b"\xff\xe1" + struct.pack(">H", len(body) + 2) + body


def write_jpeg(path, colours, label, when, lat, lon):
    tmp = path + ".tmp.jpg"
    subprocess.run(["convert", "-size", "320x240", "gradient:" + colours, "-gravity", "center",
                    "-pointsize", "28", "-fill", "white", "-annotate", "0", label,
                    "-strip", "-quality", "85", tmp], check=True)
    with open(tmp, "rb") as f:
        data = f.read()
    os.remove(tmp)
    assert data[:2] == b"\xff\xd8"
    with open(path, "wb") as f:
        f.write(data[:2] + exif_segment(when, lat, lon) + data[2:])


def main():
    os.makedirs(OUT, exist_ok=True)
    write_gpx(os.path.join(OUT, "run_2024-05-12.gpx"))
    write_jpeg(os.path.join(OUT, "park.jpg"), "skyblue-seagreen", "Park",
               "2024:05:12 06:45:10", CENTRE_LAT + 0.0025, CENTRE_LON - 0.0030)
    write_jpeg(os.path.join(OUT, "lunch.jpg"), "orange-brown", "Lunch",
               "2024:05:18 12:20:00", 35.6586, 139.7016)
    return 0


if __name__ == "__main__":
    sys.exit(main())
