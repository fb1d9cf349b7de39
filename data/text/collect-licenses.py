#!/usr/bin/env python3
"""Writes ThirdPartyLicenses.txt from the Debian copyright files of what Pelorin ships.

The list is what the built programs load: the libraries they link (their ELF NEEDED entries),
the libraries Pelorin opens itself at run time, and what those libraries load in turn, each
traced to the Debian package that holds it; Qt's own dependencies come with Qt and are not
followed. Artwork is added by hand. A library that the tables below do not know stops the
script, so nothing loaded is left out. Run on Debian 12 with the packages of scripts/setup.sh
installed, after a build:
    python3 data/text/collect-licenses.py build/pelorin build/pelorin-window > data/text/ThirdPartyLicenses.txt
Check that the text in the tree covers what the programs load (a test does this):
    python3 data/text/collect-licenses.py --check data/text/ThirdPartyLicenses.txt build/pelorin build/pelorin-window
For each component it keeps the main copyright notice and the full text of its licences.
"""
import os
import re
import subprocess
import sys

# Opened with dlopen() rather than linked (platform/imaging/codec/HeifLibrary.cpp).
OPENED = ["libheif.so.1"]

# Title, role, the Debian package whose copyright file is read, licences; keyed by the package
# that holds a loaded library, or by a package-name prefix ending in "*".
LOADED = {
    "libqt6*": ("Qt 6", "the application framework", "libqt6core6", ["LGPL-3", "GPL-2"]),
    "libqcoro6*": ("QCoro", "coroutines for Qt", "libqcoro6core0", ["MIT"]),
    "libjpeg62-turbo": ("libjpeg-turbo", "JPEG decoding and encoding", "libjpeg62-turbo",
                        ["BSD-BY-LC-NE", "BSD-3-clause", "Zlib"]),
    "libexif12": ("libexif", "reading photo dates and orientation", "libexif12", ["LGPL-2.1+"]),
    "libpng16-16": ("libpng", "reading and writing PNG thumbnails", "libpng16-16", ["libpng"]),
    "zlib1g": ("zlib", "compressed data in PNG and HEIF files", "zlib1g", ["Zlib"]),
    "libheif1": ("libheif", "HEIF and AVIF decoding", "libheif1", ["LGPL-3+"]),
    "libde265-0": ("libde265", "HEVC decoding for HEIF photos", "libde265-0", ["LGPL-3+"]),
    "libdav1d6": ("dav1d", "AV1 decoding for AVIF photos", "libdav1d6", ["BSD-2-clause"]),
    "libaom3": ("libaom", "AV1 coding, loaded by libheif", "libaom3", ["BSD-2-clause"]),
    "libx265-199": ("x265", "HEVC encoding, loaded by libheif; Pelorin never encodes HEIF", "libx265-199", ["GPL-2+"]),
    "libnuma1": ("libnuma", "loaded by x265", "libnuma1", ["LGPL-2.1+"]),
}
# The C and C++ run-time of the system: their licences carry exceptions for programs like this.
RUNTIME = ("libc6", "libstdc++6", "libgcc-s1")
ARTWORK = [
    ("Inter", "the application font", "fonts-inter", ["OFL-1.1", "Apache-2.0"]),
    ("Adwaita icon theme", "symbols", "adwaita-icon-theme", ["CC-BY-SA-3.0-Unported", "LGPL-3"]),
]


def needed(path):
    dynamic = subprocess.run(["readelf", "-d", path], check=True, capture_output=True, text=True).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", dynamic)


def library_paths():
    cache = subprocess.run(["/sbin/ldconfig", "-p"], check=True, capture_output=True, text=True).stdout
    paths = {}
    for name, path in re.findall(r"^\s*(\S+) \(libc6,x86-64[^)]*\) => (\S+)", cache, re.M):
        paths.setdefault(name, path)
    return paths


def package_of(path):
    path = os.path.realpath(path)
    for candidate in (path, path.removeprefix("/usr")):
        owner = subprocess.run(["dpkg", "-S", candidate], capture_output=True, text=True)
        if owner.returncode == 0:
            return owner.stdout.split(":")[0].strip()
    sys.exit(f"no Debian package holds {path}")


def entry_for(package):
    for key, entry in LOADED.items():
        if package == key or (key.endswith("*") and package.startswith(key[:-1])):
            return entry
    return None


def loaded_components(binaries):
    paths = library_paths()
    found, seen = [], set()
    todo = [name for binary in binaries for name in needed(binary)] + OPENED
    while todo:
        name = todo.pop(0)
        if name in seen or name.startswith("ld-linux"):
            continue
        seen.add(name)
        if name not in paths:
            sys.exit(f"cannot find {name}")
        package = package_of(paths[name])
        if package in RUNTIME:
            continue
        entry = entry_for(package)
        if entry is None:
            sys.exit(f"{name} (package {package}) is loaded but has no entry in LOADED: add its licences")
        if entry not in found:
            found.append(entry)
        if entry[0] != "Qt 6":
            todo.extend(needed(paths[name]))
    return found


def components(binaries):
    return loaded_components(binaries) + ARTWORK


def check(text_path, binaries):
    with open(text_path, encoding="utf-8") as f:
        text = f.read()
    missing = [f"{title} ({role})" for title, role, _, _ in components(binaries)
               if f"\n{title} ({role})\n" not in text]
    for entry in missing:
        print(f"missing from {text_path}: {entry}", file=sys.stderr)
    return 1 if missing else 0


# Licences whose text Debian keeps in /usr/share/common-licenses rather than in the file.
COMMON = {"LGPL-3": "LGPL-3", "LGPL-3+": "LGPL-3", "GPL-2": "GPL-2", "GPL-2+": "GPL-2", "LGPL-2.1+": "LGPL-2.1",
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


def write(binaries):
    out = ["Pelorin uses the following software and artwork. Their copyright notices and "
           "licences follow.\n"]
    needed_common = []
    for title, role, package, licences in components(binaries):
        paras = paragraphs(f"/usr/share/doc/{package}/copyright")
        # A copyright file in free form (not machine-readable) is kept whole.
        if not any(field(p, "Files") for p in paras):
            paras = [f"Files: *\nCopyright: {unfold(chr(10).join(' ' + l for l in chr(10).join(paras).splitlines()))}"]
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


def main(args):
    if len(args) >= 3 and args[0] == "--check":
        return check(args[1], args[2:])
    if args and not args[0].startswith("-"):
        write(args)
        return 0
    sys.exit(__doc__)


sys.exit(main(sys.argv[1:]))
