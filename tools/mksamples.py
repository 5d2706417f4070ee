#!/usr/bin/env python3
"""Regenerates every file of samples/ and samples/broken/ (with their README.md) from the
descriptions in samples/src/. Run from anywhere: python3 tools/mksamples.py"""

import contextlib
import io
import json
import shutil
import subprocess
import sys
import xml.parsers.expat
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import mkhistory  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
SAMPLES = ROOT / "samples"
SRC = SAMPLES / "src"
BROKEN = SAMPLES / "broken"

ENCIPHERED_FROM = "LX-900NW"


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def make(desc_path):
    """History bytes of a description, checked; any warning of a strict description fails."""
    desc = load(desc_path)
    warnings = io.StringIO()
    with contextlib.redirect_stderr(warnings):
        xml_bytes, table, blocks_end, summary, serial = mkhistory.make_history(desc)
    if warnings.getvalue():
        sys.stderr.write(warnings.getvalue())
        if desc.get("strict", True):
            raise SystemExit(f"{desc_path}: warnings in a sample description")
    mkhistory.verify(xml_bytes, table, desc.get("strict", True))
    return desc, xml_bytes, table, blocks_end, summary, serial


def xmllint(path, expect_ok=True):
    tool = shutil.which("xmllint")
    if tool is None:
        return
    ok = subprocess.run([tool, "--noout", str(path)], capture_output=True).returncode == 0
    if ok != expect_ok:
        raise SystemExit(f"xmllint {'rejects' if expect_ok else 'accepts'} {path}")


def write(path, data):
    path.write_bytes(data)
    print(f"wrote {path.relative_to(ROOT)} ({len(data)} bytes)")


def count(models):
    parts = []
    for model in dict.fromkeys(models):
        n = models.count(model)
        parts.append(model if n == 1 else f"{model} ×{n}")
    return ", ".join(parts)


def table_summary(desc, summary, table, blocks_end):
    groups = []
    for group, units in summary:
        band = group.get("band_byte", group.get("band", 0)) & 7
        reps = len(group.get("repeaters", []))
        what = ([f"{reps} repeater{'s' if reps > 1 else ''}"] if reps else []) + \
            ([count([u[0] for u in units])] if units else [])
        groups.append(f"{group.get('name', '')} (ch {group.get('channel', 0)}, BAND {band}): "
                      + ", ".join(what))
    rest = len(table) - blocks_end
    area = (f"{blocks_end}-byte table in an {len(table)}-byte settings area" if rest
            else f"{blocks_end}-byte table")
    line = desc.get("base64_line", 0)
    wrap = f"Base64 in CRLF lines of {line}" if line else "Base64 on one line"
    return f"{area}, {wrap}. Groups: " + "; ".join(groups)


def plain_samples():
    lines = []
    for path in sorted(SRC.glob("*.json")):
        desc, xml_bytes, table, blocks_end, summary, serial = make(path)
        out = SAMPLES / f"{path.stem}.dat"
        write(out, xml_bytes)
        xmllint(out)
        model = mkhistory.BASE_MODELS[mkhistory.device_type(serial)]
        sections = " ".join(s["name"] for s in desc["sections"])
        lines.append(f"- `{out.name}`: {model}, serial {serial:08X}, plain XML; sections "
                     f"{sections}. {table_summary(desc, summary, table, blocks_end)}.")
        if path.stem == ENCIPHERED_FROM:
            enc = SAMPLES / f"{path.stem}-enciphered.dat"
            data = mkhistory.encipher(xml_bytes)
            if mkhistory.decipher(data) != xml_bytes:
                raise SystemExit("the container does not give back its XML")
            write(enc, data)
            lines.append(f"- `{enc.name}`: {model}, serial {serial:08X}: `{out.name}` in the "
                         "enciphered container (magic VNTHIST1, application identifier "
                         f"{mkhistory.DEFAULT_APP_ID}, zlib), made with `--encipher`.")
    return lines


# ---- broken files: (file, description or None, damage, what is wrong)

def cut_in_form(xml_bytes):
    marker = b"<FORM>*Y-*m-"
    at = xml_bytes.index(marker) + len(marker)
    data = xml_bytes[:at]
    try:
        mkhistory.parse_plain(data)
    except xml.parsers.expat.ExpatError:
        return data
    raise SystemExit("the truncated XML still parses")


def corrupt_zlib(xml_bytes):
    data = bytearray(mkhistory.encipher(xml_bytes))
    start = mkhistory.CONTAINER_HEADER + 12
    for i in range(start, start + 16):
        data[i] ^= 0x5A
    try:
        mkhistory.decipher(bytes(data))
    except (zlib.error, ValueError):
        return bytes(data)
    raise SystemExit("the corrupted zlib stream still inflates")


NOT_A_HISTORY = (
    "日時,入口 温度(C),棚 温度(C),棚 湿度(%)\r\n"
    "2024/05/01 08:00:00,21.4,20.8,55\r\n"
    "2024/05/01 08:10:00,21.6,20.9,54\r\n"
    "2024/05/01 08:20:00,21.9,21.1,54\r\n").encode("cp932")

BROKEN_FILES = [
    ("no-setf.dat", "no-setf", None, "no `SETF` section (UINF and DTIM are sound)."),
    ("setf-without-data.dat", "setf-without-data", None,
     "`SETF` is present as an empty element `<SETF/>`, without the key `DATA`."),
    ("data-not-base64.dat", "data-not-base64", None,
     "`SETF`/`DATA` is `FADwAzQSnFA*not:base64#data!`: characters outside the Base64 alphabet."),
    ("table-truncated.dat", "table-truncated", None,
     "the table header counts 3 groups but the table ends after the second group's last "
     "block (no bytes follow it)."),
    ("group-wrong-kind.dat", "group-wrong-kind", None,
     "the second group block has blockKind 0xFD (a repeater's) instead of 0xFC."),
    ("block-length-zero.dat", "block-length-zero", None,
     "the remote unit block of the second group has blockLength 0 (its 48 bytes follow, "
     "and it is the table's last block)."),
    ("block-length-past-end.dat", "block-length-past-end", None,
     "the last remote unit block says blockLength 1024 while only its 48 bytes remain."),
    ("truncated-xml.dat", "small", cut_in_form,
     "a sound small history cut off in the middle of `DTIM`/`FORM` (after `<FORM>*Y-*m-`), "
     "so `SETF` never comes."),
    ("doctype.dat", "doctype", None,
     "a document type declaration with an internal entity `site` (\"本社\"), referenced in "
     "`UINF`/`NAME` as `&site;倉庫`; otherwise a sound history."),
    ("not-a-history.dat", None, lambda _: NOT_A_HISTORY,
     "a CSV export of recorded data (code page 932, CRLF): neither XML nor an enciphered "
     "container."),
    ("enciphered-bad-zlib.dat", "small", corrupt_zlib,
     "an enciphered container of a sound small history whose zlib stream has 16 bytes "
     "altered (at stream offset 12); magic, identifier and length are intact."),
    ("uinf-without-ser.dat", "uinf-without-ser", None,
     "`UINF` has no key `SER`; everything else, the table included, is sound."),
    ("empty.dat", None, lambda _: b"", "an empty file (0 bytes)."),
]


def broken_samples():
    BROKEN.mkdir(exist_ok=True)
    lines = []
    for name, source, damage, wrong in BROKEN_FILES:
        xml_bytes = make(SRC / "broken" / f"{source}.json")[1] if source else b""
        data = damage(xml_bytes) if damage else xml_bytes
        out = BROKEN / name
        write(out, data)
        if source and not damage:
            xmllint(out, expect_ok=True)
        lines.append(f"- `{name}`: {wrong}")
    return lines


SAMPLES_README = """# Sample settings histories

Realistic histories, one per base model, in Shift_JIS with CRLF line ends, Japanese names
and fake passwords (secret123 and the like). They are data for people and tests,
not expected results: read what a test needs from the file itself. Made by
`tools/mksamples.py` from the descriptions in `src/` (see `tools/README.md`); do not edit the
`.dat` files by hand. Bad input for tests is in `broken/`.

"""

BROKEN_README = """# Broken settings histories

Small files with one fault each, for the tests of loading and of the registration reader.
Unless said otherwise they are the history of an LX-900NW, serial 509C0B01 (UINF, DTIM,
SETF; groups 倉庫A and 冷蔵室). Made by `tools/mksamples.py` from `../src/broken/`.

"""


def main():
    plain = plain_samples()
    broken = broken_samples()
    (SAMPLES / "README.md").write_text(SAMPLES_README + "\n".join(plain) + "\n",
                                       encoding="utf-8", newline="\n")
    (BROKEN / "README.md").write_text(BROKEN_README + "\n".join(broken) + "\n",
                                      encoding="utf-8", newline="\n")
    print("wrote samples/README.md and samples/broken/README.md")


if __name__ == "__main__":
    main()
