#!/usr/bin/env python3
"""Writes the player-visible texts of content/ as a gettext template (.pot).

Which fields a player sees is decided by each file's loader in src/; the table below names them,
with a note for translators saying where the text appears and how much room it has. Keys, ids,
sprite names and web addresses are not shown as words (or must stay as written) and are left out.

A text holding a count ({total}, {heard}, {crowd}) gets plural forms: its msgid_plural repeats the
English, so each language can give as many forms as its grammar needs.

Usage: content_pot.py CONTENT_DIR OUT.pot
"""
import json
import pathlib
import re
import sys

PLACEHOLDER = re.compile(r"\{([a-zA-Z]+)\}")
ADDRESS = re.compile(r"^[a-z0-9.-]+\.[a-z]{2,}$")
COUNTS = {"total", "heard", "crowd"}

MINIGAME_NOTES = {
    "instruction": "the round's instruction caption, an order of at most five words; 1 line, about 30 characters",
    "lesson": "results card lesson, one sentence; 2 lines, about 60 characters",
    "reasons": "results card reason the round was lost; 1 line, about 45 characters",
    "answers": "results card line saying what the right move was; 2 lines, about 80 characters",
}


def strings(value):
    """Every string inside value (a string, a list or an object's values), in file order."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings(v)


def skins(data):
    for skin in data:
        yield skin["name"], "shop skin name on the shop card; 1 line, about 22 characters"


def plain_list(note):
    def read(data):
        for text in strings(data):
            yield text, note
    return read


def questions(data):
    for q in data:
        yield q["sentence"], ("Biases quiz sentence; it ends where the player's answer would go, so it must "
                              "still lead into each answer; 3 lines, about 100 characters")
        yield q["right"], "Biases answer button (the sensible one), in capitals; 2 lines, about 40 characters"
        for w in q["wrong"]:
            yield w, "Biases answer button (a wrong one), in capitals; 2 lines, about 40 characters"


def achievements(data):
    yield data["leaderboard"], "title of the leaderboard screen; 1 line, about 20 characters"
    for a in data["achievements"]:
        yield a["title"], "achievement title; 1 line, about 22 characters"
        yield a["description"], "achievement description; 1 line, about 45 characters"


def minigame(data):
    for field, note in MINIGAME_NOTES.items():
        value = data.get(field)
        for text in strings(value) if value is not None else []:
            yield text, note


def check_forms(data):
    for technique in data["techniques"].values():
        yield technique["name"], "headline check, name of a trick in the missed-posts list; 1 line, about 45 characters"
    for form in data["forms"].values():
        for post in form:
            source = post["source"]
            if not ADDRESS.match(source):
                yield source, "headline check, who posted it (a made-up name); 1 line, about 25 characters"
            yield post["date"], "headline check, the post's date; keep the date style of your language; 1 line, about 16 characters"
            yield post["headline"], "headline check, the post's headline; 3 lines, about 90 characters"
            yield post["explain"], "headline check, why the post is real or fake; 3 lines, about 110 characters"
            for field in ("post", "story"):
                if field in post:
                    yield post[field], "headline check, the words above a shared post; 1 line, about 45 characters"


def pages(data):
    notes = {
        "section": "newspaper page section name, in capitals; 1 line, about 14 characters",
        "headline": "newspaper page headline; 2 lines, about 40 characters",
        "story": "newspaper page story; 3 lines, about 90 characters",
        "clue": "results card, what gave a false page away; 1 line, about 50 characters",
    }
    for page in data:
        for field, note in notes.items():
            if page.get(field):
                yield page[field], note


TABLE = [
    ("skins.json", skins),
    ("tips.json", plain_list("menu's Quick tip card; 3 lines, about 80 characters")),
    ("headlines.json", plain_list("Don't share, a shocking false headline on a phone post; 3 lines, about 70 characters")),
    ("news_cast/ticker.json", plain_list("News cast, the news ticker scrolling under the studio desk; 1 line, any length")),
    ("satire/phrases.json", plain_list("Satire and sarcasm, a line on a speech-bubble strip (a joke or plain talk); 1 line, about 28 characters")),
    ("menu/minigames.json", plain_list("mini-game title (practice list, results card); 1 line, about 25 characters")),
    ("biases/questions.json", questions),
    ("game_service/achievements.json", achievements),
    ("check/forms.json", check_forms),
    ("read_beyond/pages.json", pages),
]


def collect(content):
    entries = {}  # msgid -> (references, notes), in first-seen order
    files = [(name, read) for name, read in TABLE]
    files += [(p.relative_to(content).as_posix(), minigame) for p in sorted((content / "minigames").glob("*.json"))]
    for name, read in files:
        data = json.loads((content / name).read_text(encoding="utf-8"))
        for text, note in read(data):
            if not text.strip():
                continue
            refs, notes = entries.setdefault(text, ([], []))
            ref = "content/" + name
            if ref not in refs:
                refs.append(ref)
            if note not in notes:
                notes.append(note)
    return entries


def quote(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t")
    return '"' + escaped + '"'


def render(entries):
    out = ['msgid ""', 'msgstr ""', '"Content-Type: text/plain; charset=UTF-8\\n"', ""]
    for text, (refs, notes) in entries.items():
        names = PLACEHOLDER.findall(text)
        for note in notes:
            out.append("#. " + note)
        if names:
            out.append("#. Keep " + ", ".join("{" + n + "}" for n in dict.fromkeys(names)) +
                       " as written: the game puts the value there.")
        out.append("#: " + " ".join(refs))
        out.append("msgid " + quote(text))
        if COUNTS.intersection(names):
            out.append("msgid_plural " + quote(text))
            out.append('msgstr[0] ""')
            out.append('msgstr[1] ""')
        else:
            out.append('msgstr ""')
        out.append("")
    return "\n".join(out)


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    content, target = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    try:
        entries = collect(content)
    except (OSError, ValueError, KeyError, TypeError) as error:
        print(f"content_pot.py: cannot read the content in {content}: {error!r}", file=sys.stderr)
        return 1
    target.write_text(render(entries), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
