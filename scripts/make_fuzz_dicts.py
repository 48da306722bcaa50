#!/usr/bin/env python3
"""Writes the libFuzzer dictionaries of fuzz/dict/: the names and tokens of each format, so the
fuzzers try real element, attribute and key names instead of guessing them byte by byte.

Run from anywhere after a name is added to a reader; the dictionaries are committed.
"""
import os
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "fuzz", "dict")

XML = ['<?xml version="1.0" encoding="UTF-8"?>', '<?xml version="1.0" encoding="UTF-16"?>', "<!DOCTYPE x [",
       '<!ENTITY a "aaaa">', "&a;", "]>", "<![CDATA[", "]]>", "<!--", "-->", "&#xD;&#xA;", "&#10;", "&amp;",
       "&lt;", "&#x1F600;", "&#0;", "&#xD800;", '="', '" ', "/>", "</", "\xef\xbb\xbf"]
NUMBERS = ["0", "1", "-1", "0.5", "1E300", "-1E-300", "NAN", "INF", "-INF", "$7F", "0x10", "2147483647",
           "-2147483648", "4294967295", "1e4000", "42095", "0.375", "1,5", " 7 "]

CATEGORIES = ["ユーザー", "ジョギング", "ウォーキング", "水泳", "自転車", "釣り", "買い物", "体重", "ファイル",
              "カロリー", "交通機関", "旅館・ホテル", "観光", "飲食店", "スイーツ", "本", "血圧"]

DIARY = ["nuvik", "Ver", "0.1", "日リスト", "日データ", "日付", "天気", "メモ", "行動", "カテゴリ", "ユーザーカテゴリ",
         "タイトル", "タグ", "気温", "風向", "風速", "釣り-魚種", "出発地", "到着地", "URL", "著者", "釣り-水温", "場所",
         "名称", "住所", "緯度", "経度", "記録", "種類", "データ", "時刻", "時刻-終了時刻", "体重", "歩数", "大きさ",
         "水温", "最低血圧", "脈拍", "単位", "単位0", "単位4", "リンク", "ファイル", "人", "物", "コード", "パス",
         "カテゴリリスト", "カテゴリ0", "カテゴリ1", "カテゴリ2", "カテゴリ5", "カテゴリ16", "表示", "釣り-大きさ",
         "エネルギー消費量-体重", "ウォーキング-歩数", "評価-URL", "本-著者", "血圧-最低血圧", "血圧-脈拍", "計算",
         "計算0", "日グラフ", "月グラフ", "年グラフ", "速度グラフ", "地図", "Y軸時間", "棒グラフ", "色", "線幅", "棒幅",
         "時間軸", "期間", "開始日", "終了日", "記録軸自動", "記録軸最大値", "記録軸最小値", "記録軸タイトル", "軸0",
         "速度グラフ表示", "速度グラフ色", "速度グラフ幅", "高度グラフ表示", "高度グラフ色", "高度グラフ透明度",
         "速度軸自動", "速度軸最大", "速度軸最小", "高度軸自動", "高度軸最大", "高度軸最小", "速度移動平均",
         "高度移動平均", "限界速度", "X軸種類", "平均速度", "ライン色", "ライン幅", "ライン透明度", "ファイルリスト",
         "ファイル名", "Image", "GPS", "回転", "縮小", "開始", "終了", "物リスト", "写真ファイル名", "写真回転",
         "人リスト", "姓", "名", "メール", "メール2", "郵便番号", "電話", "FAX", "携帯", "会社名", "部署名", "会社メール",
         "会社住所", "会社緯度", "会社経度", "会社郵便番号", "会社電話番号", "会社FAX", "会社携帯", "グラフ",
         "日カテゴリ", "月カテゴリ", "年カテゴリ", "Channel2", "カテゴリ1", "カテゴリ2", "記録1", "記録2", "グラフ1",
         "グラフ2", "ウインドウ", "Window", "Left", "Top", "Width", "Height", "子ウインドウ", "RecordDialog",
         "LinkPanel", "LinkPanelWidth", "LinkPreviewPanelHeight", "ActForm", "ActList", "Title", "Data", "Time",
         "Category", "Tani", "LinkList", "Link", "Note", "Panel", "Right", "Bottom", "Memo", "Docking",
         "RightPanelDockInfo", "BottomPanelDockInfo", "RightPanelDock", "RightPanelDock0", "RightTabDock",
         "BottomPanelDock", "BottomTabDock", "Floating", "Floating0", "MapInfo", "MapType", "Zoom", "Latitude",
         "Longitude", "LinkViewInfo", "ViewStyle", "WidthBlank", "HeightBlank", "DropFileDialog", "Destination",
         "Jpeg", "Gps", "Date", "UserCategory", "OneAct", "FileLinkSearch", "SubFolder", "FolderList",
         "FileNameList", "FolderList0", "{12345678-1234-1234-1234-123456789ABC}", "photo.jpg", "track.gpx",
         "log.nmea", "a.kml"] + CATEGORIES

GPX = ["gpx", "version", "1.1", "creator", "trk", "trkseg", "trkpt", "lat", "lon", "ele", "time", "name",
       "number", "rte", "rtept", "wpt", "2024-05-12T06:30:00Z", "2024-05-12T06:30:00.123+09:00",
       "2024/05/12T06:30:00", "35.6717", "-139.6949"]
KML = ["kml", "Document", "Folder", "Placemark", "gx:Track", "gx:MultiTrack", "Track", "MultiTrack", "when",
       "gx:coord", "coord", "LineString", "MultiGeometry", "coordinates", "Point", "TimeStamp",
       "139.6949,35.6717,12", "139.6949 35.6717 12", "2024-05-12T06:30:00Z", "2024-05-12T06:30:00+09:00",
       "2024-05-12T06:30:00.5Z", "2024", "2024-05", "2024-05-12"]
NMEA = ["$GPRMC,", "$GNRMC,", "$GPGGA,", "$GNGGA,", "$PGRMC,", "$GPGSV,", ",A,", ",V,", ",N,", ",S,", ",E,",
        ",W,", ",M,", "*", "\r\n", "123519", "230394", "4807.038", "01131.000", "545.4", "*6A"]
TCX = ["TrainingCenterDatabase", "tcx:TrainingCenterDatabase", "Activities", "Activity", "Sport", "Running",
       "Id", "Lap", "StartTime", "Track", "Trackpoint", "tcx:Trackpoint", "Time", "Position", "LatitudeDegrees",
       "LongitudeDegrees", "AltitudeMeters", "DistanceMeters", "HeartRateBpm", "Value", "Extensions", "ns3:TPX",
       "ns3:Speed", "Courses", "Course", "CoursePoint", "Name", "2024-05-12T06:30:00Z",
       "2024-05-12T06:30:00.500+09:00", "35.6717", "-139.6949", "12.5"]
SETTINGS_KEYS = ["[", "]", "=", ";", "\r\n", "Program", "Left", "Top", "Width", "Height", "WindowState", "File",
                 "DataFilePath", "FileName", "HistoryFileNum", "HistoryFile0", "Combo", "Category", "Graph",
                 "DayCategory", "MonthCategory", "YearCategory", "Geocode", "Date", "Count", "ToolBar", "Icon",
                 "Thumbnail", "Folder", "Auto", "RecordDialog", "LinkPanel", "LinkPanelWidth",
                 "LinkPreviewPanelHeight", "ActForm", "ActList", "Title", "Data", "Time", "Tani", "LinkList",
                 "Link", "Note", "Window", "LeftPanelWidth", "RightPanelWidth", "BottomPanelHeight",
                 "MemoPanelHeight", "RightPanelDockCount", "RightPanelDock0", "RightTabDockCount",
                 "BottomPanelDockCount", "BottomTabDockCount", "RightPanelDockInfo", "BottomPanelDockInfo",
                 "FloatingCount", "Floating0", "DropFileDialog", "Destination", "Jpeg", "Gps", "UserCategory",
                 "OneAct", "FileLinkSearch", "FolderCount", "FolderList0", "FileNameCount", "FileNameList0",
                 "SubFolder", "Item0", "Map", "MapType", "Zoom", "Latitude", "Longitude", "ViewStyle",
                 "WidthBlank", "HeightBlank", "GraphForm\t150\t300", "9999", "0A1B"] + CATEGORIES
FORMULA = ["SIN", "COS", "TAN", "SINR", "COSR", "TANR", "SING", "COSG", "TANG", "ASIN", "ACOS", "ATAN", "ASINR",
           "ACOSR", "ATANR", "ASING", "ACOSG", "ATANG", "SINH", "COSH", "TANH", "ASINH", "ACOSH", "ATANH", "LOG",
           "LN", "SQRT", "EXP", "INT", "PI", "π", "%", "FACT", "DEGTORAD", "RADTODEG", "DEGTOGRAD", "GRADTODEG",
           "RADTOGRAD", "GRADTORAD", "TRUE", "FALSE", "E-", "E+", "1E308", " < ", " <= ", " > ", " >= ", " = ",
           " & ", " | ", "^", "(", ")", "$", "×", "÷", "ー", "―", "ｰ", "　", "（", "）", "＋", "１", "ｓｉｎ", "ガ",
           "[", "]", " AND ", " OR ", "NOT ", " && ", " || ", "!", " != ", " かつ ", " または "]
RECORD_TITLES = ["[回数]", "[記録]", "[距離]", "[速度]", "[体重]", "[カロリー]", "[歩数]", "[釣果]", "[大きさ]",
                 "[水温]", "[最大血圧]", "[最低血圧]", "[脈拍]"]
ROUTE = ["\r\n駅探", "検索条件", "年", "月", "日", "●", "○", "｜　", "｜　　　　", "発", "着", "\r\n", "10:00",
         "[JR山手線]外回り", "2024年5月3日"]


def entry(token):
    data = token if isinstance(token, bytes) else token.encode("utf-8")
    text = "".join(chr(b) if 0x20 <= b < 0x7F and chr(b) not in '\\"' else "\\x%02X" % b for b in data)
    return '"%s"' % text


def write(name, tokens, comment):
    seen = []
    for t in tokens:
        if t not in seen:
            seen.append(t)
    with open(os.path.join(OUT, name + ".dict"), "w", encoding="ascii") as f:
        f.write("# %s\n# Made by scripts/make_fuzz_dicts.py.\n" % comment)
        for t in seen:
            f.write(entry(t) + "\n")


def exif_tokens():
    tags = [1, 2, 3, 4, 5, 6, 16, 17, 270, 271, 272, 274, 305, 306, 33432, 34665, 34853, 36867, 40962, 40963]
    tokens = [b"\xFF\xD8", b"\xFF\xD9", b"\xFF\xDA", b"\xFF\xE0", b"\xFF\xE1", b"\xFF\xFE", b"Exif\x00\x00",
              b"II*\x00", b"MM\x00*", b"\x08\x00\x00\x00", b"\x00\x00\x00\x08", b"JFIF\x00",
              b"2024:05:06 07:08:09\x00", b"N\x00", b"S\x00", b"E\x00", b"W\x00", b"\xFF\xFF\xFF\x7F",
              b"\x7F\xFF\xFF\xFF", b"\xFF\xFF"]
    for tag in tags:
        tokens.append(struct.pack("<H", tag))
        tokens.append(struct.pack(">H", tag))
    for typ in [1, 2, 3, 4, 5, 10]:
        tokens.append(struct.pack("<H", typ))
        tokens.append(struct.pack(">H", typ))
    return tokens


def fit_tokens():
    tokens = [b".FIT", b"\x0e\x20\x54\x08", b"\x0c\x10\x64\x00", b"\x00\x00\x00\x80", b"\xff\xff\xff\x7f",
              b"\xff\xff\xff\xff", b"\x00\x00\x00\x00", b"\x40", b"\x60", b"\x41", b"\x80", b"\xa0", b"\xff",
              b"\x00\x00\x14\x00", b"\x00\x01\x00\x14", b"\x00\x00\x15\x00", b"\x00\x00\x00\x00\x06"]
    # Field definitions of the record message: number, size, base type.
    for number, size, base in [(253, 4, 0x86), (0, 4, 0x85), (1, 4, 0x85), (2, 2, 0x84), (78, 4, 0x86), (5, 4, 0x86),
                               (6, 2, 0x84), (73, 4, 0x86), (3, 1, 0x02), (0, 255, 0x0D), (7, 0, 0x07)]:
        tokens.append(bytes([number, size, base]))
    return tokens


def heif_tokens():
    return [b"ftyp", b"heic", b"mif1", b"meta", b"hdlr", b"pict", b"iinf", b"infe", b"iloc", b"idat", b"iprp",
            b"mdat", b"Exif", b"\x00\x00\x00\x06Exif\x00\x00", b"\x00\x00\x00\x01", b"\x02\x00\x00\x00",
            b"\x44\x00", b"\x44\x40"]


def main():
    os.makedirs(OUT, exist_ok=True)
    write("diary", XML + NUMBERS + DIARY, "Diary file: XML names of the document and value forms.")
    write("gpx", XML + GPX, "GPX track files.")
    write("kml", XML + KML, "KML track files.")
    write("nmea", NMEA, "NMEA logs: sentence heads and field forms.")
    write("exif", exif_tokens() + heif_tokens(),
          "JPEG markers, HEIF boxes, TIFF headers, Exif tag and type numbers in both byte orders.")
    write("fit", fit_tokens(), "FIT files: headers, record headers, message numbers, field definitions, invalid values.")
    write("tcx", XML + TCX, "TCX track files.")
    settings = list(SETTINGS_KEYS) + NUMBERS
    settings += [t.encode("utf-16-le") for t in SETTINGS_KEYS] + [b"\xFF\xFE", b"\xFE\xFF"]
    write("settings", settings, "Settings file: sections and keys, as UTF-8 and as UTF-16 LE.")
    write("expression", FORMULA + NUMBERS, "Formulas: functions, constants, operators, full-width forms.")
    write("record_formula", FORMULA + NUMBERS + RECORD_TITLES, "Record formulas: as formulas, with record titles.")
    write("route_text", ROUTE, "Route text of the route-search service.")
    # The track summary is binary numbers only: no dictionary.


if __name__ == "__main__":
    main()
