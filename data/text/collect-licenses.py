#!/usr/bin/env python3
"""Writes ThirdPartyLicenses.txt from the Debian copyright files of what Pelorin ships.

Run on Debian 12 with the packages of scripts/setup.sh installed:
    python3 data/text/collect-licenses.py > data/text/ThirdPartyLicenses.txt
For each component it keeps the main copyright notice and the full text of its licences.
"""
import re
import sys

COMPONENTS = [
    ("Qt 6", "the application framework", "libqt6core6", ["LGPL-3", "GPL-2"]),
    ("QCoro", "coroutines for Qt", "libqcoro6core0", ["MIT"]),
    ("libjpeg-turbo", "JPEG decoding and encoding", "libjpeg62-turbo", ["BSD-BY-LC-NE", "BSD-3-clause", "Zlib"]),
    ("libheif", "HEIF and AVIF decoding", "libheif1", ["LGPL-3+"]),
    ("libde265", "HEVC decoding for HEIF photos", "libde265-0", ["LGPL-3+"]),
    ("dav1d", "AV1 decoding for AVIF photos", "libdav1d6", ["BSD-2-clause"]),
    ("libexif", "reading photo dates and orientation", "libexif12", ["LGPL-2.1+"]),
    ("Inter", "the application font", "fonts-inter", ["OFL-1.1", "Apache-2.0"]),
    ("Adwaita icon theme", "symbols", "adwaita-icon-theme", ["CC-BY-SA-3.0-Unported", "LGPL-3"]),
]

# Licences whose text Debian keeps in /usr/share/common-licenses rather than in the file.
COMMON = {"LGPL-3": "LGPL-3", "LGPL-3+": "LGPL-3", "GPL-2": "GPL-2", "LGPL-2.1+": "LGPL-2.1",
          "Apache-2.0": "Apache-2.0", "GPL-3": "GPL-3"}


def paragraphs(path):
    with open(path, encoding="utf-8") as f:
        return [p for p in re.split(r"\n\s*\n", f.read()) if p.strip()]


def field(paragraph, name):
    m = re.search(rf"^{name}:(.*(?:\n[ \t].*)*)", paragraph, re.M)
    return m.group(1).strip() if m else None


def unfold(text):
    lines = [line[1:] if line.startswith(" ") else line for line in text.splitlines()]
    return "\n".join("" if line.strip() == "." else line for line in lines)


def main_copyright(paras):
    for p in paras:
        files = field(p, "Files")
        if files is not None and (files.split() == ["*"] or "README.ijg" in files.split()):
            return unfold(field(p, "Copyright") or "")
    return ""


def licence_text(paras, name):
    for p in paras:
        if p.startswith("License: ") and field(p, "Files") is None:
            head, _, body = p.partition("\n")
            if head[len("License: "):].strip() == name and body.strip():
                return unfold(body)
    return None


def reflow(text):
    """Joins the hard-wrapped lines of plain paragraphs, so the screen can wrap them to its
    width; indented, listed or boxed paragraphs keep their lines."""
    out = []
    for para in re.split(r"\n[ \t]*\n", text):
        lines = para.split("\n")
        plain = all(line and not line[0].isspace() and not line.startswith(("==", "---"))
                    for line in lines) and not any(
            re.match(r"([-*•=]|\d+[.)]|\(\w\))\s", line) for line in lines[1:])
        out.append(" ".join(line.strip() for line in lines) if plain and len(lines) > 1 else para)
    return "\n\n".join(out)


def main():
    out = ["Pelorin uses the following software and artwork. Their copyright notices and "
           "licences follow.\n"]
    needed_common = []
    for title, role, package, licences in COMPONENTS:
        paras = paragraphs(f"/usr/share/doc/{package}/copyright")
        out.append("=" * 30)
        out.append(f"{title} ({role})")
        out.append("=" * 30 + "\n")
        copyright = main_copyright(paras)
        if copyright:
            out.append("Copyright " + "\n".join(l.rstrip() for l in copyright.splitlines()) + "\n")
        out.append("Licence: " + " / ".join(licences) + "\n")
        for name in licences:
            text = licence_text(paras, name)
            if text:
                out.append(f"--- {name} ---\n\n{text}\n")
            if name in COMMON:
                if COMMON[name] not in needed_common:
                    needed_common.append(COMMON[name])
                out.append(f"The full text of {name} is at the end of this notice.\n")
            elif not text:
                sys.exit(f"no text for licence {name} of {package}")
    if "LGPL-3" in needed_common and "GPL-3" not in needed_common:
        needed_common.append("GPL-3")  # the LGPL 3 is a set of additions to the GPL 3
    for name in needed_common:
        with open(f"/usr/share/common-licenses/{name}", encoding="utf-8") as f:
            out.append("=" * 30)
            out.append(name)
            out.append("=" * 30 + "\n")
            out.append(f.read())
    sys.stdout.write(reflow("\n".join(out)))


main()
