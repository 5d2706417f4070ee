#!/usr/bin/env python3
"""Makes settings history files (.dat) from readable JSON descriptions, and dumps the
registration table of an existing history for people.

    mkhistory.py DESCRIPTION.json -o OUT.dat [--encipher [--app-id ID]]
    mkhistory.py --dump FILE.dat

Python 3 standard library only. The description format is explained in tools/README.md.
"""

import argparse
import base64
import json
import math
import re
import struct
import sys
import xml.dom.minidom
import xml.parsers.expat
import zlib
from xml.sax.saxutils import escape, quoteattr

# Enciphered container: magic, application identifier, length of the plain XML, zlib stream.
CONTAINER_MAGIC = b"VNTHIST1"
DEFAULT_APP_ID = "VonnetHistory01"
APP_ID_LENGTH = 15
CONTAINER_HEADER = len(CONTAINER_MAGIC) + APP_ID_LENGTH + 4

BASE_MODELS = {41: "LX-900DC", 42: "LX-900DC", 77: "LX-900C", 78: "LX-900NW",
               79: "LX-900GSM", 80: "LX-900AW", 81: "LX-900MBS"}
REMOTE_TYPES = {"LX-961": 63, "LX-911": 92, "LX-912": 93, "LX-913": 94, "LX-934": 96,
                "LX-915-TC": 97, "LX-915-Pt": 97, "LX-915-mA": 97, "LX-915-V": 97,
                "LX-915-P": 97, "LX-936": 98, "LX-917": 99}
REMOTE_NAMES = {63: "LX-961", 92: "LX-911", 93: "LX-912", 94: "LX-913", 96: "LX-934",
                98: "LX-936", 99: "LX-917"}
LX915_VARIANTS = {"LX-915-TC": 0xA1, "LX-915-Pt": 0xA2, "LX-915-mA": 0xA3,
                  "LX-915-V": 0xA4, "LX-915-P": 0xA5}
LX915_BY_BYTE = {v: k for k, v in LX915_VARIANTS.items()}

# Record layout families: the remote models that share one record layout.
FAMILY = {"LX-911": "911", "LX-912": "911", "LX-913": "913", "LX-917": "913",
          "LX-961": "961", "LX-934": "934", "LX-936": "936"}
FAMILY.update({m: "915" for m in LX915_VARIANTS})
# Record kind and length the samples use per family; the system carries both unchanged.
DEFAULT_KIND = {"911": 0xFE, "913": 0xFE, "961": 0xF7, "915": 0xFA, "934": 0xF9, "936": 0xF8}
DEFAULT_LENGTH = {"911": 48, "913": 48, "961": 48, "915": 128, "934": 64, "936": 64}
REMOTE_KINDS = (0xF7, 0xF8, 0xF9, 0xFA, 0xFE)

HEADER_LENGTH = 16
GROUP_LENGTH = 32
REPEATER_LENGTH = 16

# Per base model: most groups, remote numbers per group, repeaters per group, and the
# numbers each remote device type takes (0: not accepted).
MODEL_LIMITS = {
    "W": (10, 100, 10, {63: 1, 92: 1, 93: 1, 94: 1, 96: 2, 97: 1, 98: 2, 99: 1}),
    "DC": (7, 32, 15, {63: 0, 92: 1, 93: 1, 94: 1, 96: 2, 97: 2, 98: 2, 99: 1}),
    "MBS": (4, 20, 5, {63: 0, 92: 1, 93: 1, 94: 1, 96: 2, 97: 1, 98: 2, 99: 1}),
}
LIMITS_OF_BASE = {78: "W", 80: "W", 81: "MBS", 41: "DC", 42: "DC"}

# Channel type code -> (encoding, integer units per display unit, display unit).
CHANNEL_TYPES = {
    13: ("offset", 10, "°C"), 14: ("fahrenheit", 10, "°F"),
    208: ("offset", 10, "%"), 209: ("offset", 10, "%"),
    65: ("plain", 10, "hPa"), 73: ("uexp", 100, "lx"), 85: ("uexp", 1000, "mW/cm2"),
    329: ("uexp", 1, "lxh"), 341: ("uexp", 10 ** 6, "W/cm2h"),
    77: ("plain", 1, "pulse"), 78: ("plain", 1, "pulse"),
    66: ("sexp", 1, "ppm"), 129: ("sexp", 100, "mA"), 146: ("sexp", 10, "mV"),
}

SECTION_ORDER = ["UINF", "DTIM", "NETP", "NSRV", "WLAN", "CURP", "WARP", "SUCP", "SETF",
                 "GSMP", "ENCD"]

# Value rules of the keys, as the base units accept them: ("text", min, max) in code page
# 932 bytes, ("exact", n), ("int", min, max), ("any",) for unchecked texts.
T64 = ("text", 0, 64)
NUM = ("int", None, None)
YESNO = ("int", 0, 1)
KEY_RULES = {
    "UINF": {"SER": ("serial",), "NAME": ("text", 1, 32), "DESC": T64, "UNITS": YESNO,
             "SMSEN": YESNO},
    "DTIM": {"ZONE": T64, "DST": ("exact", 26), "FORM": ("text", 0, 31),
             "DIFF": ("exact", 5), "SYNC": ("int", 0, 2), "DTIME": ("exact", 14)},
    "NETP": {"DHCP": YESNO, "IP": ("text", 1, 15), "MASK": ("text", 1, 15),
             "GW": ("text", 1, 15), "DNS1": ("text", 1, 15), "DNS2": ("text", 1, 15),
             "PW": ("text", 6, 64)},
    "WLAN": {"CH": ("int", 0, 13), "SSID": ("text", 0, 32), "SEC": ("int", 0, 4),
             "WEP": ("text", 0, 26), "PSK": ("text", 0, 64)},
    "NSRV": {"SMTPSV": T64, "SMTPPT": NUM, "FROM": T64, "DESCF": T64, "AUTHEN": YESNO,
             "AUTHID": T64, "AUTHPW": T64, "BEFORE": YESNO, "POPSV": T64, "POPID": T64,
             "POPPW": T64, "POPPT": NUM, "FTPSV": T64, "FTPID": T64, "FTPPW": T64,
             "FTPPT": NUM, "PASV": YESNO, "SNTP1": T64, "SNTP2": T64, "SOCPT": NUM,
             "UDPPT": NUM, "RESPT": NUM},
    "ENCD": {"MAIL": ("int", 0, 1), "FTP": ("int", 0, 2)},
    "CURP": {"ENABLE": YESNO, "INT": ("int", 1, 1440), "ROUTE": ("int", 0, 2), "TO1": T64,
             "SBJ": T64, "ATTACH": T64, "BIND": YESNO, "FNAME": T64,
             "DIR": ("text", 0, 192)},
    "WARP": {"ENABLE": YESNO, "INT": ("int", 0, 1440), "ROUTE": ("int", 0, 2),
             "TO1": T64, "TO2": T64, "TO3": T64, "TO4": T64, "FN1": ("int", 0, 31),
             "FN2": ("int", 0, 31), "FN3": ("int", 0, 31), "FN4": ("int", 0, 31),
             "SBJ": T64, "BODY": T64, "EXT": ("int", 0, 31)},
    "SUCP": {"ENABLE": YESNO, "ROUTE": ("int", 0, 1), "TO1": T64, "SBJ": T64,
             "ATTACH": T64, "FNAME": T64, "DIR": ("text", 0, 192), "EVT0": ("sendmode",),
             "DRNG": YESNO, **{f"EVT{n}": ("sendtime",) for n in range(1, 9)}},
    "SETF": {"DATA": ("any",)},
    "GSMP": {"SMS1": ("text", 0, 16), "SMS2": ("text", 0, 16), "SMSEN": YESNO,
             "SMSPW": ("smspw",), "GPS": YESNO, "APNAME": ("text", 0, 32),
             "APID": ("text", 0, 32), "APPW": ("text", 0, 32), "AUTH": ("int", 0, 2)},
}

# The keys a history of each model carries, so that a description that forgets one is noticed.
_W_KEYS = {
    "UINF": ["SER", "NAME", "DESC", "UNITS"],
    "DTIM": ["ZONE", "DST", "FORM", "DIFF", "SYNC"],
    "NETP": ["DHCP", "IP", "MASK", "GW", "DNS1", "DNS2", "PW"],
    "NSRV": list(KEY_RULES["NSRV"]),
    "CURP": list(KEY_RULES["CURP"]),
    "WARP": list(KEY_RULES["WARP"]),
    "SUCP": ["ENABLE", "ROUTE", "TO1", "SBJ", "ATTACH", "FNAME", "DIR", "EVT0"]
            + [f"EVT{n}" for n in range(1, 9)] + ["DRNG"],
    "SETF": ["DATA"],
    "ENCD": ["MAIL", "FTP"],
}
EXPECTED_KEYS = {
    "LX-900NW": _W_KEYS,
    "LX-900AW": {**_W_KEYS, "WLAN": ["CH", "SSID", "SEC", "WEP", "PSK"]},
    "LX-900MBS": {
        "UINF": ["SER", "NAME", "DESC", "UNITS", "SMSEN"],
        "DTIM": _W_KEYS["DTIM"],
        "NSRV": [k for k in KEY_RULES["NSRV"]
                 if k not in ("SNTP1", "SNTP2", "SOCPT", "UDPPT", "RESPT")],
        "CURP": _W_KEYS["CURP"], "WARP": _W_KEYS["WARP"], "SUCP": _W_KEYS["SUCP"],
        "SETF": ["DATA"],
        "GSMP": ["SMS1", "SMS2", "SMSEN", "SMSPW", "GPS", "APNAME", "APID", "APPW", "AUTH"],
    },
    "LX-900DC": {"UINF": ["SER", "NAME", "DESC", "UNITS"], "DTIM": ["DIFF"],
                 "SETF": ["DATA"]},
}


class DescriptionError(Exception):
    pass


def fail(where, message):
    raise DescriptionError(f"{where}: {message}")


def device_type(serial):
    return (serial >> 17) & 0x7F


def parse_serial(text, where):
    if not isinstance(text, str) or not re.fullmatch(r"[0-9A-Fa-f]{8}", text):
        fail(where, f"serial must be 8 hexadecimal digits, not {text!r}")
    return int(text, 16)


def cp932(text, where):
    """Bytes of a text as the base units store it; refuses characters that Shift_JIS
    readers decode differently from code page 932 (so the declared encoding is honest)."""
    if "\\" in text or "~" in text:
        fail(where, f"{text!r}: backslash and tilde read differently under Shift_JIS")
    try:
        data = text.encode("cp932")
    except UnicodeEncodeError as e:
        fail(where, f"{text!r} is not in code page 932 ({e})")
    if data.decode("shift_jis", errors="replace") != text:
        fail(where, f"{text!r} decodes differently as Shift_JIS")
    return data


# ---------------------------------------------------------------------------------------
# Channel values


def _uexp_from_integer(v):
    v = max(v, 0)
    e = 0
    while v > 4095:
        v >>= 1
        e += 1
    return min(e, 15) * 4096 + v


def _sexp_from_integer(v):
    sign = 0x8000 if v < 0 else 0
    a = abs(v)
    e = 0
    while a > 4095:
        a >>= 1
        e += 1
    if e > 7:
        return 0xF000
    return ((-a if v < 0 else a) & 0xFFF) | (e << 12) | sign


def encode_channel(code, value, where):
    """Raw 16-bit limit word for a value in the channel's display unit, or {"raw": n}."""
    if isinstance(value, dict):
        raw = value.get("raw")
        if not isinstance(raw, int) or not 0 <= raw <= 0xFFFF or set(value) != {"raw"}:
            fail(where, f"a raw limit is {{\"raw\": 0..65535}}, not {value!r}")
        return raw
    if not isinstance(value, (int, float)) or isinstance(value, bool):
        fail(where, f"limit must be a number or {{\"raw\": n}}, not {value!r}")
    if code not in CHANNEL_TYPES:
        fail(where, f"channel type {code} has no value encoding; give the limit as raw")
    encoding, scale, _unit = CHANNEL_TYPES[code]
    if encoding == "fahrenheit":
        tenths = math.floor(10 * value + 0.1)
        return (math.ceil((tenths * 5 - 1600) / 9) + 1000) & 0xFFFF
    integer = math.floor(scale * value + 0.1)
    if encoding == "offset":
        raw = integer + 1000
        if not -1730 <= raw - 1000 <= 10000:
            fail(where, f"{value} is out of range for channel type {code}")
        return raw & 0xFFFF
    if encoding == "plain":
        if not 0 <= integer <= 0xEFFF:
            fail(where, f"{value} is out of range for channel type {code}")
        return integer
    if encoding == "uexp":
        return _uexp_from_integer(integer)
    return _sexp_from_integer(integer)


def channel_text(code, raw):
    """Value of a raw word for people (the dump); not the program's display rules."""
    if code not in CHANNEL_TYPES:
        return f"raw {raw}"
    encoding, scale, unit = CHANNEL_TYPES[code]
    if encoding in ("offset", "fahrenheit"):
        if raw == 0xEEEE:
            return "----"
        celsius_tenths = (raw - 0x10000 if raw & 0x8000 else raw) - 1000
        integer = (math.floor(celsius_tenths * 1.8) + 320 if encoding == "fahrenheit"
                   else celsius_tenths)
    elif encoding == "plain":
        integer = raw
    elif encoding == "uexp":
        integer = (raw & 0xFFF) << (raw >> 12)
    else:
        if 0xF000 <= raw <= 0xF00F:
            return "----"
        e = (raw >> 12) & 7
        if raw & 0x8000:
            integer = -((((~raw) & 0xFFF) + 1) << e)
        else:
            integer = (raw & 0xFFF) << e
    decimals = len(str(scale)) - 1
    return f"{integer / scale:.{decimals}f} {unit}"


# ---------------------------------------------------------------------------------------
# Registration table


def _check_fields(desc, allowed, where):
    unknown = set(desc) - set(allowed)
    if unknown:
        fail(where, f"unknown field(s) {sorted(unknown)}; known: {sorted(allowed)}")


def _byte(value, where, low=0, high=255):
    if not isinstance(value, int) or isinstance(value, bool) or not low <= value <= high:
        fail(where, f"expected an integer {low}..{high}, not {value!r}")
    return value


def _offset(key, where):
    try:
        return int(key, 0)
    except ValueError:
        fail(where, f"offset {key!r} is not a number")


def apply_overrides(block, desc, where):
    """'words' (16-bit little-endian) and then 'bytes' (a byte or a list of bytes) at
    explicit offsets; applied last, so they can also break the fields made before."""
    for key, value in desc.get("words", {}).items():
        at = _offset(key, where)
        if at + 2 > len(block):
            fail(where, f"word at {at} lies outside the {len(block)}-byte block")
        struct.pack_into("<H", block, at, _byte(value, where, 0, 0xFFFF))
    for key, value in desc.get("bytes", {}).items():
        at = _offset(key, where)
        values = value if isinstance(value, list) else [value]
        if at + len(values) > len(block):
            fail(where, f"bytes at {at} lie outside the {len(block)}-byte block")
        for i, v in enumerate(values):
            block[at + i] = _byte(v, where)


def put_text(block, at, size, text, where):
    data = cp932(text, where)
    if len(data) > size:
        fail(where, f"{text!r} takes {len(data)} bytes, at most {size} fit")
    block[at:at + size] = data.ljust(size, b"\0")


def new_block(desc, default_length, kind, where):
    length = desc.get("length", default_length)
    _byte(length, where, 3, 0xFFFF)
    block = bytearray(length)
    struct.pack_into("<H", block, 0, length)
    block[2] = _byte(desc.get("kind", kind), where)
    return block


def build_header(desc, group_count, base_serial, where):
    _check_fields(desc, {"length", "kind", "group_count", "base_serial", "bytes", "words"},
                  where)
    block = new_block(desc, HEADER_LENGTH, 0xFB, where)
    block[3] = _byte(desc.get("group_count", group_count), where)
    serial = parse_serial(desc["base_serial"], where) if "base_serial" in desc else base_serial
    struct.pack_into("<I", block, 4, serial)
    apply_overrides(block, desc, where)
    return block


def build_group(desc, where):
    _check_fields(desc, {"name", "channel", "band", "band_byte", "length", "kind",
                         "repeater_count", "remote_count", "repeaters", "remotes", "bytes",
                         "words"}, where)
    block = new_block(desc, GROUP_LENGTH, 0xFC, where)
    block[3] = _byte(desc.get("repeater_count", len(desc.get("repeaters", []))), where)
    block[4] = _byte(desc.get("remote_count", len(desc.get("remotes", []))), where)
    block[5] = _byte(desc.get("channel", 0), where, 0, 25)
    if "band_byte" in desc:
        block[6] = _byte(desc["band_byte"], where)
    else:
        block[6] = _byte(desc.get("band", 0), where, 0, 7)
    put_text(block, 16, 8, desc.get("name", ""), where)
    apply_overrides(block, desc, where)
    return block


def build_repeater(desc, where):
    _check_fields(desc, {"number", "serial", "length", "kind", "bytes", "words"}, where)
    block = new_block(desc, REPEATER_LENGTH, 0xFD, where)
    block[3] = _byte(desc["number"], where)
    struct.pack_into("<I", block, 6, parse_serial(desc["serial"], where))
    apply_overrides(block, desc, where)
    return block


COMMON_REMOTE_FIELDS = {"model", "number", "serial", "name", "kind", "length", "bytes",
                        "words", "flags4", "alarm", "download", "interval", "mode",
                        "judge_min", "judge_sec", "judge_raw", "limits"}
FAMILY_FIELDS = {
    "911": {"ch1_type"},
    "913": {"ch1_type", "ch2_type"},
    "961": set(),
    "915": {"sensor", "method", "chatter", "preheat", "preheat_time", "range", "display",
            "pulse_edge", "alarm_target", "formula", "ch1_type"},
    "934": {"types", "lock", "rotation"},
    "936": {"types", "lock", "rotation"},
}
LX915_SENSORS = {"LX-915-TC": {"K": 0, "J": 2, "T": 4, "S": 6},
                 "LX-915-Pt": {"Pt100": 0, "Pt1000": 2}}
LX915_DEFAULT_TYPE = {"LX-915-TC": 13, "LX-915-Pt": 13, "LX-915-mA": 129, "LX-915-V": 146}
ALARM_TARGETS = {"pulse": 0, "rising_event": 1, "falling_event": 17}

# LX-934/LX-936 channels: (channel, type byte offset or fixed code, lower word, lower off-bit
# (byte, bit), upper word, upper off-bit). A set off-bit means the limit is not used.
CHANNELS_934 = [
    ("ch1", 20, 28, (44, 0), 30, (44, 1)), ("ch2", 21, 32, (44, 2), 34, (44, 3)),
    ("ch3", 22, 36, (44, 4), 38, (44, 5)), ("ch4", 23, 40, (44, 6), 42, (44, 7)),
    ("ch5", 329, None, None, 48, (56, 1)), ("ch6", 341, None, None, 50, (56, 3)),
]
CHANNELS_936 = [
    ("ch1", 20, 28, (44, 0), 30, (44, 1)), ("ch2", 22, 36, (44, 4), 38, (44, 5)),
    ("ch3", 23, 40, (44, 6), 42, (44, 7)),
]
DEFAULT_TYPES = {"934": [73, 85, 13, 208], "936": [66, 0, 13, 209]}


def _flag(desc, key, where):
    value = desc.get(key, False)
    if not isinstance(value, bool):
        fail(where, f"{key} must be true or false")
    return value


def _judge_byte(desc, family, where):
    given = [k for k in ("judge_min", "judge_sec", "judge_raw") if k in desc]
    if len(given) > 1:
        fail(where, "give one of judge_min, judge_sec, judge_raw")
    if not given:
        return 0
    key = given[0]
    value = desc[key]
    if key == "judge_raw":
        return _byte(value, where)
    if key == "judge_min":
        return _byte(value, where, 1, 255 if family != "915" else 127)
    if value == 30:
        return 0  # the units store 30 seconds as 0
    if family != "915":
        fail(where, "only the LX-915 takes a judgement time in seconds other than 30")
    return 0x80 | _byte(value, where, 1, 127)


def _limits_911(block, desc, types, channels, where):
    """LX-911/913/915 limits: words 24/26 (ch1 lower/upper), 28/30 (ch2); a set bit of
    byte 32 marks a limit that is used."""
    limits = desc.get("limits", {})
    _check_fields(limits, channels, where + ".limits")
    bits = 0
    for index, ch in enumerate(("ch1", "ch2")):
        if ch not in channels:
            continue
        given = limits.get(ch, {})
        _check_fields(given, {"upper", "lower"}, f"{where}.limits.{ch}")
        for bound, word, bit in (("lower", 24 + 4 * index, 2 * index),
                                 ("upper", 26 + 4 * index, 2 * index + 1)):
            if given.get(bound) is not None:
                struct.pack_into("<H", block, word,
                                 encode_channel(types[index], given[bound],
                                                f"{where}.limits.{ch}.{bound}"))
                bits |= 1 << bit
    block[32] = bits


def _limits_934(block, desc, layout, where):
    limits = desc.get("limits", {})
    _check_fields(limits, {c[0] for c in layout}, where + ".limits")
    for ch, type_at, lower_word, lower_bit, upper_word, upper_bit in layout:
        code = block[type_at] if type_at < 64 else type_at
        given = limits.get(ch, {})
        _check_fields(given, {"upper", "lower"} if lower_word else {"upper"},
                      f"{where}.limits.{ch}")
        for bound, word, (at, bit) in (("lower", lower_word, lower_bit or (0, 0)),
                                       ("upper", upper_word, upper_bit)):
            if word is None:
                continue
            if given.get(bound) is None:
                block[at] |= 1 << bit
            else:
                struct.pack_into("<H", block, word,
                                 encode_channel(code, given[bound],
                                                f"{where}.limits.{ch}.{bound}"))


def build_remote(desc, where):
    model = desc.get("model")
    if model not in REMOTE_TYPES:
        fail(where, f"unknown remote model {model!r}; known: {sorted(REMOTE_TYPES)}")
    family = FAMILY[model]
    _check_fields(desc, COMMON_REMOTE_FIELDS | FAMILY_FIELDS[family], where)
    where = f"{where} ({model})"
    block = new_block(desc, DEFAULT_LENGTH[family], DEFAULT_KIND[family], where)
    if len(block) < {"915": 128, "934": 59, "936": 59}.get(family, 35):
        fail(where, f"a {model} record needs more than {len(block)} bytes")
    block[3] = _byte(desc["number"], where)
    block[4] = _byte(desc.get("flags4", 0), where)
    block[5] = (1 if _flag(desc, "alarm", where) else 0) | \
               (4 if _flag(desc, "download", where) else 0)
    serial = parse_serial(desc["serial"], where)
    struct.pack_into("<I", block, 6, serial)
    struct.pack_into("<H", block, 10, _byte(desc.get("interval", 0), where, 0, 0xFFFF))
    mode = desc.get("mode", "endless")
    if mode not in ("endless", "onetime"):
        fail(where, "mode is endless or onetime")
    mode_byte = 0 if mode == "endless" else 1
    judge = _judge_byte(desc, family, where)

    if family in ("911", "913", "961", "915"):
        put_text(block, 16, 8, desc.get("name", ""), where)
        block[14] = judge
        block[34] = mode_byte
    if family in ("911", "913"):
        types = [desc.get("ch1_type", 13), desc.get("ch2_type", 208)]
        block[12] = _byte(types[0], where)
        if family == "913":
            # The humidity type is kept beside the temperature type; the system reads
            # only byte 12, the type of channel 1.
            block[13] = _byte(types[1], where)
        _limits_911(block, desc, types,
                    {"ch1"} if family == "911" else {"ch1", "ch2"}, where)
    elif family == "961":
        if "limits" in desc:
            fail(where, "the LX-961 has no alarm limits")
    elif family == "915":
        _build_915(block, desc, model, mode_byte, where)
    else:
        put_text(block, 12, 8, desc.get("name", ""), where)
        types = desc.get("types", DEFAULT_TYPES[family])
        if not isinstance(types, list) or len(types) != 4:
            fail(where, "types is a list of the 4 type bytes 20..23")
        for i, code in enumerate(types):
            block[20 + i] = _byte(code, where)
        block[24] = judge
        block[46] = mode_byte
        if family == "936":
            block[44] |= 0x0C  # the unused channel slot's limits stay off
        _limits_934(block, desc, CHANNELS_934 if family == "934" else CHANNELS_936,
                    where)
        block[57] = 1 if _flag(desc, "lock", where) else 0
        mask = 0
        for ch in desc.get("rotation", []):
            mask |= 1 << (_byte(ch, where, 1, 6) - 1)
        block[58] = mask
    apply_overrides(block, desc, where)
    return block, serial, model


def _build_915(block, desc, model, mode_byte, where):
    block[36] = LX915_VARIANTS[model]
    method = desc.get("method", "instant")
    if method not in ("instant", "average"):
        fail(where, "method is instant or average")
    block[37] = (1 if method == "average" else 0) | (2 if _flag(desc, "chatter", where) else 0)
    if model in LX915_SENSORS:
        sensors = LX915_SENSORS[model]
        sensor = desc.get("sensor", next(iter(sensors)))
        if sensor not in sensors:
            fail(where, f"sensor is one of {list(sensors)}")
        block[38] = sensors[sensor]
    elif model == "LX-915-V":
        measuring = desc.get("range", "V")
        if measuring not in ("V", "mV"):
            fail(where, "range is V or mV")
        block[38] = 3 if measuring == "mV" else 0
        if _flag(desc, "preheat", where):
            block[39] = 1
            struct.pack_into("<H", block, 40,
                             _byte(desc.get("preheat_time", 0), where, 0, 0xFFFF))
    elif model == "LX-915-P":
        display = desc.get("display", "total")
        if display not in ("total", "rate"):
            fail(where, "display is total or rate")
        block[38] = 0 if display == "total" else 1
        target = desc.get("alarm_target", "pulse")
        if target not in ALARM_TARGETS:
            fail(where, f"alarm_target is one of {list(ALARM_TARGETS)}")
        block[42] = ALARM_TARGETS[target]
    if model == "LX-915-P":
        edge = desc.get("pulse_edge", "rising")
        if edge not in ("rising", "falling"):
            fail(where, "pulse_edge is rising or falling")
        code = 78 if edge == "rising" else 77
    else:
        code = desc.get("ch1_type", LX915_DEFAULT_TYPE[model])
    block[12] = _byte(code, where)
    _limits_911(block, desc, [code, code], {"ch1"}, where)
    if "formula" in desc:
        lines = desc["formula"]
        if model not in ("LX-915-mA", "LX-915-V", "LX-915-P") or not isinstance(lines, list):
            fail(where, "formula is a list of lines, for the mA, V and P variants")
        block[35] = 1
        put_text(block, 64, 64, "\n".join(str(line) for line in lines), where + ".formula")


def build_table(reg, base_serial, where="registration"):
    """The settings area bytes: header, then per group its block, repeaters and remote units;
    then the optional fill up to area_size. Returns (bytes, summary for the README)."""
    _check_fields(reg, {"header", "groups", "area_size", "fill"}, where)
    groups = reg.get("groups", [])
    out = bytearray(build_header(reg.get("header", {}), len(groups), base_serial,
                                 where + ".header"))
    summary = []
    for gi, group in enumerate(groups, 1):
        gwhere = f"{where}.groups[{gi}]"
        out += build_group(group, gwhere)
        for ri, rep in enumerate(group.get("repeaters", []), 1):
            out += build_repeater(rep, f"{gwhere}.repeaters[{ri}]")
        units = []
        for ui, remote in enumerate(group.get("remotes", []), 1):
            block, serial, model = build_remote(remote, f"{gwhere}.remotes[{ui}]")
            out += block
            units.append((model, remote["number"], serial))
        summary.append((group, units))
    blocks_end = len(out)
    if "area_size" in reg:
        size = _byte(reg["area_size"], where, 0, 0x10000)
        if size < len(out):
            fail(where, f"area_size {size} is smaller than the {len(out)}-byte table")
        out += bytes([_byte(reg.get("fill", 0), where)]) * (size - len(out))
    return bytes(out), blocks_end, summary


def check_table_fits(reg, base_type, base_serial, where="registration"):
    """A sample of a model holds only what that model's unit would hold itself."""
    limits = LIMITS_OF_BASE.get(base_type)
    if limits is None:
        return
    max_groups, per_group, repeaters_per_group, weights = MODEL_LIMITS[limits]
    header = reg.get("header", {})
    if "base_serial" in header and parse_serial(header["base_serial"], where) != base_serial:
        fail(where, "the table's base serial differs from UINF/SER")
    groups = reg.get("groups", [])
    serials = [u["serial"].upper() for g in groups
               for u in g.get("repeaters", []) + g.get("remotes", [])]
    doubles = sorted({x for x in serials if serials.count(x) > 1})
    if doubles:
        fail(where, f"serials used twice: {doubles}")
    if not 2 <= len(groups) <= max_groups:
        fail(where, f"{len(groups)} groups; a sample holds 2 to {max_groups}")
    for gi, group in enumerate(groups, 1):
        gwhere = f"{where}.groups[{gi}] {group.get('name', '')!r}"
        reps = group.get("repeaters", [])
        if len(reps) > repeaters_per_group:
            fail(gwhere, f"{len(reps)} repeaters, the model takes {repeaters_per_group}")
        if sorted(r["number"] for r in reps) != list(range(1, len(reps) + 1)):
            fail(gwhere, "repeater numbers are not 1..n")
        for rep in reps:
            dtype = device_type(parse_serial(rep["serial"], gwhere))
            if dtype not in set(REMOTE_TYPES.values()):
                fail(gwhere, f"repeater serial {rep['serial']} has device type {dtype}, "
                             "not one of the remote unit types")
        taken = set()
        total = 0
        for remote in group.get("remotes", []):
            serial = parse_serial(remote["serial"], gwhere)
            dtype = device_type(serial)
            if dtype != REMOTE_TYPES[remote["model"]]:
                fail(gwhere, f"{remote['model']} serial {remote['serial']} has device type "
                             f"{dtype}, not {REMOTE_TYPES[remote['model']]}")
            weight = weights.get(dtype, 0)
            if weight == 0:
                fail(gwhere, f"{remote['model']} is not accepted by this base model")
            total += weight
            numbers = {remote["number"]} | ({remote["number"] + 1} if dtype in (96, 98)
                                             else set())
            if taken & numbers or not all(1 <= n <= 250 for n in numbers):
                fail(gwhere, f"remote number {remote['number']} collides or is out of range")
            taken |= numbers
        if total > per_group:
            fail(gwhere, f"remotes take {total} numbers, the model has {per_group}")


# ---------------------------------------------------------------------------------------
# History XML


def check_key(section, key, text, where):
    rule = KEY_RULES.get(section, {}).get(key)
    if rule is None:
        print(f"warning: {where}: {section}/{key} is not a key the base units know",
              file=sys.stderr)
        return
    size = len(cp932(text, where))
    kind = rule[0]
    if kind == "text" and not rule[1] <= size <= rule[2]:
        fail(where, f"{size} bytes, allowed {rule[1]} to {rule[2]}")
    elif kind == "exact" and size != rule[1]:
        fail(where, f"{size} bytes, must be exactly {rule[1]}")
    elif kind == "int":
        if not re.fullmatch(r"-?[0-9]+", text):
            fail(where, f"{text!r} is not a decimal number")
        low, high = rule[1], rule[2]
        if low is not None and not low <= int(text) <= high:
            fail(where, f"{text} is outside {low} to {high}")
    elif kind == "serial":
        parse_serial(text, where)
    elif kind == "smspw" and not re.fullmatch(r"[A-Za-z0-9]{4}", text):
        fail(where, "the SMS password is 4 ASCII letters or digits")
    elif kind == "sendtime" and not re.fullmatch(r"[01][0-7]([01][0-9]|2[0-3])[0-5][0-9]",
                                                 text):
        fail(where, f"{text!r} is not a send time (enabled, day, hour, minute)")
    elif kind == "sendmode" and not re.fullmatch(r"[01][0-9]{5}", text):
        fail(where, f"{text!r} is not a send time mode")


def history_text(desc, data_text):
    """The document as text with CRLF line ends; data_text replaces "@registration"."""
    _check_fields(desc, {"comment", "root", "attributes", "indent", "doctype", "sections",
                         "registration", "base64_line", "strict"}, "description")
    nl = "\r\n"
    indent = desc.get("indent", "\t")
    lines = ['<?xml version="1.0" encoding="Shift_JIS"?>']
    if "doctype" in desc:
        lines += desc["doctype"]
    root = desc.get("root", "HISTORY")
    attrs = "".join(f" {k}={quoteattr(str(v))}" for k, v in desc.get("attributes", {}).items())
    lines.append(f"<{root}{attrs}>")
    for section in desc["sections"]:
        _check_fields(section, {"name", "keys"}, "section")
        name = section["name"]
        keys = section.get("keys", {})
        if not keys:
            lines.append(f"{indent}<{name}/>")
            continue
        lines.append(f"{indent}<{name}>")
        for key, value in keys.items():
            if isinstance(value, dict) and set(value) == {"xml"}:
                # Written as it stands: entity references, CDATA sections.
                lines.append(f"{indent * 2}<{key}>{value['xml']}</{key}>")
                continue
            if isinstance(value, bool) or not isinstance(value, (str, int)):
                fail(f"{name}/{key}", "values are texts, integers or {\"xml\": markup}")
            text = data_text if value == "@registration" else str(value)
            lines.append(f"{indent * 2}<{key}>{escape(text)}</{key}>")
        lines.append(f"{indent}</{name}>")
    lines.append(f"</{root}>")
    return nl.join(lines) + nl


def wrap_base64(data, line):
    text = base64.b64encode(data).decode("ascii")
    if not line:
        return text
    # As the Windows Base64 writer does: CRLF after every line, the last one included.
    return "".join(text[i:i + line] + "\r\n" for i in range(0, len(text), line))


def make_history(desc):
    """Returns (XML bytes, table bytes or None, table block end, summary, base serial)."""
    strict = desc.get("strict", True)
    sections = desc.get("sections")
    if not isinstance(sections, list):
        fail("description", "sections must be a list")
    by_name = {}
    for s in sections:
        by_name.setdefault(s.get("name"), s)
    serial_text = by_name.get("UINF", {}).get("keys", {}).get("SER")
    serial = parse_serial(serial_text, "UINF/SER") if serial_text else 0
    base_type = device_type(serial)
    model = BASE_MODELS.get(base_type)

    if strict:
        if model not in EXPECTED_KEYS:
            fail("UINF/SER", f"{serial_text} has device type {base_type}, not a base model "
                             "the samples cover")
        names = [s["name"] for s in sections]
        if names != sorted(names, key=lambda n: SECTION_ORDER.index(n)
                           if n in SECTION_ORDER else len(SECTION_ORDER)):
            print(f"warning: sections not in the usual order {SECTION_ORDER}", file=sys.stderr)
        for sec, keys in EXPECTED_KEYS[model].items():
            have = by_name.get(sec, {}).get("keys", {})
            missing = [k for k in keys if k not in have]
            if missing:
                print(f"warning: {model}: {sec} lacks {missing}", file=sys.stderr)
        extra = set(by_name) - set(EXPECTED_KEYS[model])
        if extra:
            print(f"warning: {model}: sections {sorted(extra)} are not read for this model",
                  file=sys.stderr)

    # Values are checked in every description, so that a broken sample is broken only
    # where it means to be.
    for s in sections:
        for key, value in s.get("keys", {}).items():
            if value != "@registration" and not isinstance(value, dict):
                check_key(s["name"], key, str(value), f"{s['name']}/{key}")

    table = None
    blocks_end = 0
    summary = []
    if "registration" in desc:
        if strict:
            check_table_fits(desc["registration"], base_type, serial)
        table, blocks_end, summary = build_table(desc["registration"], serial)
    data_text = wrap_base64(table, desc.get("base64_line", 0)) if table is not None else ""
    uses_table = any(v == "@registration" for s in sections for v in s.get("keys", {}).values())
    if uses_table and table is None:
        fail("SETF/DATA", "\"@registration\" without a registration description")
    text = history_text(desc, data_text)
    return cp932(text, "document"), table if uses_table else None, blocks_end, summary, serial


def parse_plain(data):
    """Document of a plain history, through the declared Shift_JIS (code page 932)."""
    text = data.decode("shift_jis")
    if text != data.decode("cp932"):
        raise ValueError("the text decodes differently as Shift_JIS and code page 932")
    text = re.sub(r'encoding="Shift_JIS"', 'encoding="UTF-8"', text, count=1)
    return xml.dom.minidom.parseString(text.encode("utf-8"))


def dom_key(doc, section, key):
    for sec in doc.documentElement.childNodes:
        if sec.nodeType == sec.ELEMENT_NODE and sec.localName == section:
            for k in sec.childNodes:
                if k.nodeType == k.ELEMENT_NODE and k.localName == key:
                    return "".join(t.data for t in k.childNodes if t.nodeType == t.TEXT_NODE)
            return None
    return None


def verify(xml_bytes, table, walk=True):
    """The written document is well-formed and its SETF/DATA decodes back to the table,
    which (unless it is meant to be broken) reads block by block to its end."""
    doc = parse_plain(xml_bytes)
    if table is not None:
        text = dom_key(doc, "SETF", "DATA")
        decoded = base64.b64decode("".join(text.split()), validate=True)
        if decoded != table:
            raise ValueError("SETF/DATA does not decode back to the table")
        if walk:
            walk_table(decoded, lambda *_: None)


def encipher(xml_bytes, app_id=DEFAULT_APP_ID):
    ident = app_id.encode("ascii")
    if len(ident) != APP_ID_LENGTH:
        raise ValueError(f"the application identifier has {APP_ID_LENGTH} characters")
    return CONTAINER_MAGIC + ident + struct.pack("<I", len(xml_bytes)) + \
        zlib.compress(xml_bytes)


def decipher(data):
    if len(data) < CONTAINER_HEADER or not data.startswith(CONTAINER_MAGIC):
        raise ValueError("not an enciphered history container")
    (length,) = struct.unpack_from("<I", data, CONTAINER_HEADER - 4)
    plain = zlib.decompress(data[CONTAINER_HEADER:])
    if len(plain) != length:
        raise ValueError(f"container says {length} bytes, the stream holds {len(plain)}")
    return plain


# ---------------------------------------------------------------------------------------
# Dump


def walk_table(data, emit):
    """Walks the blocks as the system reads them: emit(kind, depth, offset, block).
    Raises ValueError at the first block that cannot be read."""
    pos = 0

    def take(expected, minimum, what):
        nonlocal pos
        if len(data) - pos < 2:
            raise ValueError(f"{what} @{pos:04X}: fewer than 2 bytes left")
        (length,) = struct.unpack_from("<H", data, pos)
        if length < max(minimum, 3) or pos + length > len(data):
            raise ValueError(f"{what} @{pos:04X}: block length {length} "
                             f"({len(data) - pos} bytes left)")
        block = data[pos:pos + length]
        if block[2] not in expected:
            raise ValueError(f"{what} @{pos:04X}: kind {block[2]:02X}")
        start, pos = pos, pos + length
        return start, block

    start, header = take((0xFB, 0), 8, "header")
    emit("header", 0, start, header)
    if header[2] == 0:
        return pos
    for _ in range(header[3]):
        start, group = take((0xFC,), 22, "group")
        emit("group", 1, start, group)
        for _ in range(group[3]):
            emit("repeater", 2, *take((0xFD,), 10, "repeater"))
        for _ in range(group[4]):
            emit("remote", 2, *take(REMOTE_KINDS, 12, "remote"))
    return pos


def _text(block, at, size):
    return block[at:at + size].split(b"\0", 1)[0].decode("cp932", errors="replace")


def _hex(data):
    return " ".join(f"{b:02X}" for b in data)


def _u16(block, at):
    return struct.unpack_from("<H", block, at)[0] if at + 2 <= len(block) else None


def remote_model(block):
    dtype = device_type(struct.unpack_from("<I", block, 6)[0])
    if dtype == 97:
        return LX915_BY_BYTE.get(block[36] if len(block) > 36 else -1, "LX-915 (variant ?)")
    return REMOTE_NAMES.get(dtype, f"device type {dtype}")


def describe_remote(block):
    model = remote_model(block)
    family = FAMILY.get(model, "")
    lines = []
    r5 = block[5]
    common = (f"interval {_u16(block, 10)} s, alarm {'on' if r5 & 1 else 'off'}, "
              f"download {'on' if r5 & 4 else 'off'}")
    if family in ("911", "913", "961", "915") and len(block) >= 35:
        j = block[14]
        judge = (f"{j & 0x7F} s" if family == "915" and j & 0x80 else
                 "30 s" if j == 0 else f"{j} min")
        lines.append(f'name "{_text(block, 16, 8)}", {common}, '
                     f"mode {'onetime' if block[34] else 'endless'}, judge {judge}")
        if family != "961":
            # Channel 2 is shown with its own type byte 13 here, for people; the system
            # formats both channels with byte 12.
            chans = [("ch1", 24, 0, block[12], "byte 12")]
            if family == "913":
                chans.append(("ch2", 28, 2, block[13], "byte 13"))
            for ch, word, bit, c, at in chans:
                lo = channel_text(c, _u16(block, word)) if block[32] >> bit & 1 else "-"
                hi = channel_text(c, _u16(block, word + 2)) if block[32] >> bit + 1 & 1 else "-"
                lines.append(f"{ch} (type {c}, {at}) upper {hi}, lower {lo}")
        if family == "915" and len(block) >= 128:
            lines.append(f"variant {block[36]:02X}, byte 37 {block[37]:02X}, byte 38 "
                         f"{block[38]}, preheat {block[39]} ({_u16(block, 40)} s), "
                         f"target {block[42]}")
            if block[35]:
                lines.append("formula " + repr(_text(block, 64, 64)))
    elif family in ("934", "936") and len(block) >= 59:
        j = block[24]
        lines.append(f'name "{_text(block, 12, 8)}", {common}, '
                     f"mode {'onetime' if block[46] else 'endless'}, "
                     f"judge {'30 s' if j == 0 else str(j) + ' min'}, lock {block[57]}, "
                     f"rotation mask {block[58]:02X}")
        for ch, type_at, lw, lb, uw, ub in CHANNELS_934 if family == "934" else CHANNELS_936:
            code = block[type_at] if type_at < 64 else type_at
            hi = "-" if block[ub[0]] >> ub[1] & 1 else channel_text(code, _u16(block, uw))
            lo = ("n/a" if lw is None else
                  "-" if block[lb[0]] >> lb[1] & 1 else channel_text(code, _u16(block, lw)))
            lines.append(f"{ch} (type {code}) upper {hi}, lower {lo}")
    return model, lines


def dump(path, out=sys.stdout):
    data = open(path, "rb").read()
    print(f"{path}: {len(data)} bytes", file=out)
    if data.startswith(CONTAINER_MAGIC):
        print(f"  enciphered container, application identifier "
              f"{data[8:23].decode('ascii', errors='replace')!r}", file=out)
        data = decipher(data)
    elif not data.lstrip(b" \t\r\n").startswith(b"<?xml"):
        raise ValueError("neither plain XML nor an enciphered container")
    doc = parse_plain(data)
    ser = dom_key(doc, "UINF", "SER")
    if ser is not None and re.fullmatch(r"[0-9A-Fa-f]{8}", ser):
        base = BASE_MODELS.get(device_type(int(ser, 16)), "unknown model")
        print(f"  UINF/SER {ser.upper()} ({base})", file=out)
    text = dom_key(doc, "SETF", "DATA")
    if text is None:
        raise ValueError("no SETF/DATA")
    table = base64.b64decode("".join(text.split()), validate=True)

    def emit(kind, depth, offset, block):
        pad = "  " * (depth + 1)
        head = f"{pad}{kind} @{offset:04X} len {len(block)} kind {block[2]:02X}"
        if kind == "header":
            serial = struct.unpack_from("<I", block, 4)[0]
            print(f"{head} groups {block[3]} base {serial:08X} "
                  f"({BASE_MODELS.get(device_type(serial), '?')})", file=out)
        elif kind == "group":
            name = _text(block, 16, 8) if len(block) >= 24 else "?"
            print(f"{head} repeaters {block[3]} remotes {block[4]} channel {block[5]} "
                  f"byte6 {block[6]:02X} (BAND {block[6] & 7}) name \"{name}\"", file=out)
        elif kind == "repeater":
            serial = struct.unpack_from("<I", block, 6)[0]
            print(f"{head} number {block[3]} serial {serial:08X} "
                  f"({REMOTE_NAMES.get(device_type(serial), device_type(serial))})", file=out)
        else:
            serial = struct.unpack_from("<I", block, 6)[0]
            model, lines = describe_remote(block)
            number = str(block[3]) + (f", {block[3] + 1}" if model in ("LX-934", "LX-936")
                                      else "")
            print(f"{head} number {number} serial {serial:08X} {model}", file=out)
            for line in lines:
                print(f"{pad}    {line}", file=out)
        print(f"{pad}    bytes: {_hex(block)}", file=out)

    end = walk_table(table, emit)
    rest = table[end:]
    fill = f", all {rest[0]:02X}" if rest and rest.count(rest[0]) == len(rest) else ""
    print(f"  blocks end at {end}; {len(rest)} bytes after them{fill}", file=out)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("description", nargs="?", help="JSON description of one history")
    parser.add_argument("-o", "--output", help="history file to write")
    parser.add_argument("--encipher", action="store_true",
                        help="write the enciphered container instead of plain XML")
    parser.add_argument("--app-id", default=DEFAULT_APP_ID,
                        help=f"application identifier of the container ({APP_ID_LENGTH} chars)")
    parser.add_argument("--dump", metavar="FILE", help="print the registration table of FILE")
    args = parser.parse_args(argv)
    try:
        if args.dump:
            dump(args.dump)
            return 0
        if not args.description or not args.output:
            parser.error("give a description and -o OUTPUT, or --dump FILE")
        with open(args.description, encoding="utf-8") as f:
            desc = json.load(f)
        xml_bytes, table, _end, _summary, _serial = make_history(desc)
        verify(xml_bytes, table, desc.get("strict", True))
        data = encipher(xml_bytes, args.app_id) if args.encipher else xml_bytes
        with open(args.output, "wb") as f:
            f.write(data)
    except (DescriptionError, ValueError, OSError, zlib.error, KeyError,
            xml.parsers.expat.ExpatError) as e:
        print(f"mkhistory: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
