#!/usr/bin/python3
# What the desktop shows of the game before it runs, in each language the
# game speaks: the desktop entry's Name, GenericName, Comment and Keywords,
# the AppStream summary, description and keywords, and the manual page's
# NAME line. Each must be there, differ from the English where a word is
# translated, and keep the English text's shape (as many paragraphs, as
# many amounts of money).
#
#   localized_metadata.py DESKTOP-ENTRY METAINFO MANUAL-DIR LANG...
import re
import subprocess
import sys
from xml.etree import ElementTree

XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"
faults = []


def fault(text):
    faults.append(text)


def desktop_entry(path, langs):
    keys = {}
    for line in open(path, encoding="utf-8"):
        if "=" in line and not line.startswith("#"):
            k, v = line.rstrip("\n").split("=", 1)
            keys[k] = v
    for key in ("Name", "GenericName", "Comment", "Keywords"):
        for lang in langs:
            value = keys.get("%s[%s]" % (key, lang))
            if not value:
                fault("desktop entry: no %s[%s]" % (key, lang))
            elif key in ("GenericName", "Comment", "Keywords") and value == keys.get(key):
                fault("desktop entry: %s[%s] is the English" % (key, lang))
            elif key == "Keywords" and value.count(";") != keys[key].count(";"):
                fault("desktop entry: Keywords[%s] has %d words, the English %d"
                      % (lang, value.count(";"), keys[key].count(";")))


def money(text):
    return sorted(re.findall(r"£\d+", text))


def metainfo(path, langs):
    root = ElementTree.parse(path).getroot()
    english = [e for e in root.findall("summary") if XML_LANG not in e.attrib]
    for lang in langs:
        if not [e for e in root.findall("summary") if e.get(XML_LANG) == lang]:
            fault("metainfo: no summary in %s" % lang)
    paragraphs = root.find("description").findall("p")
    plain = [p for p in paragraphs if XML_LANG not in p.attrib]
    for lang in langs:
        ours = [p for p in paragraphs if p.get(XML_LANG) == lang]
        if len(ours) != len(plain):
            fault("metainfo: %d paragraphs in %s, %d in English" % (len(ours), lang, len(plain)))
        for en, tr in zip(plain, ours):
            if money(tr.text or "") != money(en.text or ""):
                fault("metainfo: a %s paragraph's amounts %s, the English %s"
                      % (lang, money(tr.text or ""), money(en.text or "")))
        if not [k for k in root.find("keywords") if k.get(XML_LANG) == lang]:
            fault("metainfo: no keywords in %s" % lang)
    if len(english) != 1:
        fault("metainfo: %d English summaries" % len(english))


def manual_pages(folder, langs):
    english = subprocess.run(["lexgrog", folder + "/tavelin.6"], capture_output=True, text=True).stdout
    for lang in langs:
        page = "%s/tavelin.%s.6" % (folder, lang)
        try:
            out = subprocess.run(["lexgrog", page], capture_output=True, text=True)
        except FileNotFoundError:
            return  # no man-db here: the packaging check reports it
        line = out.stdout.strip()
        if out.returncode != 0 or ': "tavelin - ' not in line:
            fault("manual page %s: NAME line not read: %s%s" % (lang, line, out.stderr.strip()))
        elif line.split(": ", 1)[1] == english.strip().split(": ", 1)[1]:
            fault("manual page %s: NAME line is the English" % lang)
        groff = subprocess.run(["groff", "-man", "-ww", "-z", "-b", "-Tutf8", page],
                               capture_output=True, text=True)
        if groff.returncode != 0 or groff.stderr.strip():
            fault("manual page %s: groff: %s" % (lang, groff.stderr.strip()))


if __name__ == "__main__":
    entry, meta, manuals, *languages = sys.argv[1:]
    desktop_entry(entry, languages)
    metainfo(meta, languages)
    manual_pages(manuals, languages)
    for f in faults:
        print("FAIL: " + f)
    print("%d languages checked, %d faults" % (len(languages), len(faults)))
    sys.exit(1 if faults else 0)
